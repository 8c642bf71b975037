#pragma once
// A report definition (".RSW" file) in the program's own text format; see
// docs/report-definitions.md for the format as users and authors see it.
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace Report {

// A column of the report's query: "Alias.Column" or a bare "Column" of the
// primary table.
struct ColumnRef {
    QString alias; // empty: the primary table
    QString column;
    bool operator==(const ColumnRef&) const = default;
};

// One piece of a line template: literal text or a {field}.
struct Segment {
    enum class Kind {
        Literal,
        Column,   // a column of the current row
        Variable, // a report variable ("Title", "WhoAmI", "CutOff", ...)
        Type,     // the four letters of the current row
        Row,      // running number of the row in its group
        Page,
        Pages,
        Count,    // rows in scope (optionally matching a condition)
        Percent   // the same as a percentage of the rows in scope
    };
    Kind kind = Kind::Literal;
    QString text;    // literal text, or the variable's name
    ColumnRef column;
    // Count/Percent condition: column = value, or the type ("type=ESTJ").
    bool hasCondition = false;
    bool conditionOnType = false;
    ColumnRef condColumn;
    QString condValue;
    int width = 0;      // 0: as long as it is; > 0 right-aligned; < 0 left-aligned
    bool highlight = false; // mark values at or above the cut-off
};

struct LineSpec {
    enum class Kind { Text, TypeTable, DataFile };
    Kind kind = Kind::Text;
    QList<Segment> segments;
    QString dataFileName; // DataFile lines: a file in the DataFile folder, or empty
    bool bold = false;
    bool large = false;
    bool center = false;
    bool right = false;
    QString condition; // empty, or a flag ("colour", "!formm", "var:Title", ...)
    int lineNo = 0;
};

enum class Band { ReportTitle, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
constexpr int kBandCount = 7;

struct SortKey {
    ColumnRef column;
    bool descending = false;
};

struct Join {
    QString table;
    QString alias;
    QString column; // joined on table.column = primary.column
};

struct Labels {
    int across = 0;
    int down = 0;
    int width = 0;  // characters per label
    int height = 0; // lines per label
    bool enabled() const { return across > 0 && down > 0 && width > 0 && height > 0; }
};

struct Definition {
    QString title;
    QString source; // data source named by the definition
    QString table;  // the saved query the rows come from; empty: content only
    QString alias;  // its name in fields and filters
    QList<Join> joins;
    QList<SortKey> sort;
    std::optional<ColumnRef> group;
    bool groupNewPage = false;
    bool landscape = false;
    int width = 80; // characters per line
    Labels labels;
    std::array<QList<LineSpec>, kBandCount> bands;
};

// Reads a definition; on failure, nothing and a reason naming the line.
std::optional<Definition> parseDefinition(const QString& text, QString* error);

// Names as the definitions write them: letters, digits and "_", not
// starting with a digit.
bool isIdentifier(const QString& name);

} // namespace Report
