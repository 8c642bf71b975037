#pragma once
// Turns a definition and its rows into lines: the device-free form of a
// report that the text writer and the page painter both take.
//
// A run is one walk over the statement's rows (`Layout::produce`): each row
// is counted into the totals of its group and of the report, and its detail
// lines are expanded and handed to a Sink at once; group footers and the
// summary come when their rows are through. Only when a band printed before
// its rows shows a total (a count in the report title or a group header, a
// type table above the rows) are the rows read once more beforehand, for
// those totals alone. A report that shows no row of its own (type tables,
// counts) only counts its rows: it reads them once, alike rows together
// when it is given a source of such (readAlikeRows).
#include "output/ReportData.h"
#include "output/ReportDefinition.h"
#include "output/ReportKeys.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <array>
#include <vector>

namespace Report {

// How a column's field prints its values, by the column's name: a letter
// column (isLetterColumn) in capitals, a date column (Schema::isDateColumn)
// as the program shows dates (DateText), any other as valueText gives it.
enum class FieldForm { Plain, Letters, Date };
FieldForm fieldFormOf(const ColumnRef& column);
QString formText(FieldForm form, const QVariant& v);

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
    // Bar: `text` holds the bar drawn in characters (a text file prints
    // it); pages draw it from the values below.
    enum class Kind { Text, TypeTable, PageBreak, Bar };
    Kind kind = Kind::Text;
    QString text;
    bool bold = false;
    bool large = false;
    bool center = false;
    bool right = false;
    QList<Span> highlights;
    std::array<int, 16> typeCounts{}; // TypeTable: per TypeIndex
    int typeBase = 0;                 // TypeTable: the rows in scope (its condition's), its percentages' base
    int typeIncomplete = 0;           // TypeTable: rows in scope of no complete type
    bool typeBlank = false;           // TypeTable: the names alone
    bool typePercentFirst = false;    // TypeTable: percentages above counts
    int typeMarked = -1;              // TypeTable: the TypeIndex marked, or -1
    QString barPoles;                 // Bar: the scale's two letters ("EI")
    int barSide = 0;                  // Bar: -1 toward the first pole, 1 the second, 0 none
    double barFill = 0;               // Bar: 0..1 of a half
    int barStart = 0;                 // Bar: where the bar's frame starts in `text`
    int barWidth = 0;                 // Bar: characters of the frame, both halves
    int keepWithNext = 0;             // pages: the lines after this one kept on its page (one row's lines)
};

// The totals of a scope (a group, or the whole report): what counts,
// percentages and type tables show.
struct Tally {
    int rows = 0;
    std::array<int, 16> types{}; // per TypeIndex
    std::vector<int> matches;    // per counted condition (Layout::conditionCount)
    // Per type table over a condition: its rows and their types.
    std::vector<int> whereRows;
    std::vector<std::array<int, 16>> whereTypes;
};

struct Context {
    const Definition* def = nullptr;
    const Statement* statement = nullptr; // the columns rows carry
    Flags flags;
    QMap<QString, QString> variables; // name in lower case -> value
    // The texts of DataFile and of files named by "datafile NAME" lines,
    // by the name as written (empty name: DataFile itself).
    QHash<QString, QString> dataTexts;
};

// Where a run's lines go, in the order they come.
class Sink {
public:
    virtual ~Sink() = default;
    // The report title, then the page header as page 1 of 1 (a text file
    // prints it once; pages draw their own headers later).
    virtual void title(const OutLine& line) = 0;
    virtual void pageHeader(const OutLine& line) = 0;
    // Group headers, details, group footers and the summary.
    virtual void body(const OutLine& line) = 0;
    // Label reports: one label per row, in place of the body.
    virtual void label(const QList<OutLine>& lines) = 0;
    // The report's totals, once every row is through (for page headers and
    // footers drawn afterwards).
    virtual void totals(const Tally& whole) = 0;
};

class Layout {
public:
    explicit Layout(const Context& ctx);

    // Walks the rows once (twice when totals are needed ahead, see above)
    // and hands every line to the sink. `alikeRows`, when given, gives the
    // same rows for counting alone. False, with *why set, when the rows
    // could not be read.
    bool produce(const RowSource& rows, Sink& sink, QString* why, const RowSource& alikeRows = {}) const;

    // An export run: the values of the definition's export fields, in
    // order, for each row the report shows. False, with *why set, when the
    // rows could not be read or `each` returned false.
    bool exportRows(const RowSource& rows, const std::function<bool(const QVariantList&)>& each, QString* why) const;

    // A page header or footer line set for one page.
    QList<OutLine> pageLines(Band band, int page, int pages, const Tally& whole) const;

    const Definition& definition() const { return *m_ctx.def; }
    const Flags& flags() const { return m_ctx.flags; }

    // The sixteen types in the order a type table shows them.
    static const std::array<int, 16>& typeTableOrder();
    static QString typeName(int typeIndex);
    static QString percentText(int count, int base);
    // A derived key's value for a TypeIndex (empty for -1); a row's own is
    // rowValue's, which also tells it from an incomplete type.
    static QString derivedText(Derived d, int typeIndex);
    // The text of a type table's line of its own for the rows in scope of
    // no complete type, with their percentage of the table's base.
    static QString incompleteText(int rows, int base);

private:
    struct Place {
        const Row* row = nullptr; // current row, or none
        const Tally* scope = nullptr;
        int rowInGroup = 0; // running number
        int page = 1;
        int pages = 1;
    };
    // A condition of {count:...} / {pct:...} / {typed:...} / {missing:...}
    // (and of the line condition missing:...), counted once per row.
    struct Counted {
        Derived derived = Derived::None;
        int column = -1;  // not derived
        QString value;
        bool typed = false; // only rows of a complete type
        bool missing = false; // the rows without the key
        // Derived or missing: whether each letter set matches, worked out
        // once rather than per row.
        bool byLetters = false;
        std::array<bool, kLetterSets> setMatches{};
    };
    // A condition with the place of its column in a row, and its value
    // read once (variables do not change during a run).
    struct Check {
        const Test* test = nullptr;
        int column = -1;
        QString value;
        std::optional<double> number; // the value, when it is a number
        int otherColumn = -1; // compared with this column of the row (col:)
        int counted = -1;     // Missing: its count in Tally::matches
    };
    // A line of a band with, per segment, its column in the row (a field
    // of a column) or its counted condition ({count:...}, {pct:...}).
    struct Line {
        const LineSpec* tmpl = nullptr;
        std::vector<int> at;
        std::vector<FieldForm> forms; // per segment: how a column's field prints
        Check condition;
        int where = -1;          // TypeTable over a condition: its place in Tally::where*
        int barScore = -1, barLetter = -1;
        double barMax = 0;
    };
    using Put = std::function<void(const OutLine&)>;

    Check checkOf(const Test& t) const;
    // `scope`: the rows counted so far, for a condition on a count.
    bool holds(const Check& c, const Row* row, const Tally* scope = nullptr) const;
    bool rowWanted(const Row& row) const; // the definition's "where:"
    bool bandShowsTotals(Band band) const;
    void emitBand(Band band, const Place& place, const Put& put) const;
    OutLine expandLine(const Line& line, const Place& place) const;
    QString fieldText(const Segment& s, int slot, FieldForm form, const Place& place, bool* highlighted) const;
    Tally emptyTally() const;
    // Counts the row (as many times as its weight) into `t` and, when
    // given, `also`.
    void count(const Row& row, Tally& t, Tally* also) const;
    bool bandShowsTypes() const; // a type table anywhere
    int lettersOf(const Row& row) const; // the letter set (ReportKeys)
    int typeOf(const Row& row) const; // TypeIndex or -1
    QString groupKey(const Row& row) const;
    QList<OutLine> labelOf(const Place& place) const;
    QString rowValue(const ColumnRef& c, int slot, const Row& row) const;
    // A derived key as a field (and the export) shows it: the type of an
    // incomplete row with its known letters (typeShown), the others as
    // the key.
    QString shownKey(Derived d, const Row& row) const;
    // The box layout ("boxes:"), in place of groups and details.
    bool produceBoxes(const RowSource& rows, Sink& sink, QString* why) const;

    Context m_ctx;
    std::array<int, 4> m_letters{-1, -1, -1, -1}; // columns EI SN TF JP, when read
    int m_groupColumn = -1;
    bool m_countTypes = false;
    std::optional<double> m_cutOff;
    std::vector<Counted> m_counted;
    std::vector<Check> m_where;
    std::vector<Check> m_typeWheres; // per type table over a condition
    std::array<std::vector<Line>, kBandCount> m_bands;
};

// The text of a value as a field prints it: whole numbers without
// decimals, nothing for an empty value.
QString valueText(const QVariant& v);

} // namespace Report
