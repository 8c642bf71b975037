#pragma once
// Turns a definition and its rows into lines: the device-free form of a
// report that the text writer and the page painter both draw.
#include "output/ReportData.h"
#include "output/ReportDefinition.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <array>
#include <vector>

namespace Report {

// The variants a report name asked for, and the run's values.
struct Flags {
    bool colour = false;
    bool formM = false;
    bool company = false;  // audience suffix " C"
    bool everyone = false; // audience suffix " E"
};

struct Span {
    int start = 0;
    int length = 0;
};

struct OutLine {
    enum class Kind { Text, TypeTable, PageBreak };
    Kind kind = Kind::Text;
    QString text;
    bool bold = false;
    bool large = false;
    bool center = false;
    bool right = false;
    QList<Span> highlights;
    std::array<int, 16> typeCounts{}; // TypeTable: per TypeIndex
    int typeBase = 0;                 // TypeTable: rows in scope
};

struct Context {
    const Definition* def = nullptr;
    const Rows* rows = nullptr;
    Flags flags;
    QMap<QString, QString> variables; // name in lower case -> value
    // The texts of DataFile and of files named by "datafile NAME" lines,
    // by the name as written (empty name: DataFile itself).
    QHash<QString, QString> dataTexts;
};

class Layout {
public:
    explicit Layout(const Context& ctx);

    // Report title, and the body: group headers, details, group footers and
    // the summary, in order. Not used for label reports.
    QList<OutLine> titleLines() const;
    QList<OutLine> bodyLines() const;
    // A page header or footer line set for one page.
    QList<OutLine> pageLines(Band band, int page, int pages) const;
    // Label reports: each label's lines, one label per row.
    QList<QStringList> labels() const;

    const Definition& definition() const { return *m_ctx.def; }
    const Flags& flags() const { return m_ctx.flags; }

    // The sixteen types in the order a type table shows them.
    static const std::array<int, 16>& typeTableOrder();
    static QString typeName(int typeIndex);
    static QString percentText(int count, int base);

private:
    struct Scope {
        int begin = 0;
        int end = 0;
    };
    struct Place {
        Scope scope;
        int row = -1;       // current row, or -1
        int rowInGroup = 0; // running number
        int page = 1;
        int pages = 1;
    };
    bool conditionHolds(const QString& cond) const;
    void emitBand(Band band, const Place& place, QList<OutLine>& out) const;
    OutLine expandLine(const LineSpec& lineSpec, const Place& place) const;
    QString fieldText(const Segment& s, const Place& place, bool* highlighted) const;
    int countIn(const Segment& s, const Scope& scope) const;
    QString valueText(const QVariant& v) const;
    int typeOf(int row) const; // TypeIndex or -1

    Context m_ctx;
    std::vector<signed char> m_types; // per row, when the report uses types
    QList<Scope> m_groups;
    std::optional<double> m_cutOff;
    mutable QHash<QString, int> m_countCache;
    QHash<const Segment*, int> m_segmentColumn; // column of each field
};

} // namespace Report
