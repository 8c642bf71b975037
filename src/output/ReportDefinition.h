#pragma once
// A report definition (".RSW" file) in the program's own text format; see
// docs/report-definitions.md for the format as users and authors see it.
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace Report {

// Keys the engine derives from a row's four letters (EI, SN, TF, JP):
// its type, temperament (SJ SP NF NT), function pair (ST SF NF NT) and
// dominant function (attitude and letter: ET, IS, ...).
enum class Derived { None, Type, Temperament, Pair, Dominant };

// A column of the report's query: "Alias.Column" or a bare "Column" of the
// primary table, or a derived key (a bare "type", "temperament", "pair" or
// "dominant").
struct ColumnRef {
    QString alias; // empty: the primary table
    QString column;
    Derived derived = Derived::None;
    bool operator==(const ColumnRef&) const = default;
};

// A condition: a variant flag, a report variable that is not empty, or a
// comparison of a column (or derived key) of the current row with a literal,
// a report variable or another column of the same row. Nothing of it ever reaches a statement: rows are
// tested as they are read.
struct Test {
    // Missing: rows in scope lack the key `column` ("missing:EI").
    enum class Kind { Always, Flag, Variable, Compare, Missing };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, NotEmpty };
    Kind kind = Kind::Always;
    bool negate = false;
    QString name; // Flag: colour/formm/company/everyone; Variable: its name
    ColumnRef column;
    Op op = Op::NotEmpty;
    QString value;            // a literal, or the variable's name
    bool valueIsVariable = false;
    // Compared with another column of the row ("YEI=col:PEI").
    bool valueIsColumn = false;
    ColumnRef valueColumn;
};

// One piece of a line template: literal text or a {field}.
struct Segment {
    enum class Kind {
        Literal,
        Column,   // a column of the current row
        Variable, // a report variable ("Title", "WhoAmI", "CutOff", ...)
        Derived,  // a derived key of the current row (`column.derived`)
        Row,      // running number of the row in its group
        Page,
        Pages,
        Count,    // rows in scope (optionally matching a condition, or of a complete type)
        Percent   // the same as a percentage of the rows in scope
    };
    Kind kind = Kind::Literal;
    QString text;    // literal text, or the variable's name
    ColumnRef column;
    // Count/Percent condition: column = value (a derived key too: "type=ESTJ").
    bool hasCondition = false;
    ColumnRef condColumn;
    QString condValue;
    // Count ({typed}, {typed:...}): only the rows of a complete type, those
    // a type table puts into its cells.
    bool typed = false;
    // Count ({missing:KEY}) and Percent ({pct:missing:KEY}): the rows
    // without the key `condColumn` (a scale's letter, or a derived key),
    // those a count of its values leaves out.
    bool missing = false;
    int width = 0;      // 0: as long as it is; > 0 right-aligned; < 0 left-aligned
    bool highlight = false; // mark values at or above the cut-off
};

struct LineSpec {
    enum class Kind { Text, TypeTable, DataFile, Bar };
    Kind kind = Kind::Text;
    QList<Segment> segments;
    QString dataFileName; // DataFile lines: a file in the DataFile folder, or empty
    bool bold = false;
    bool large = false;
    bool center = false;
    bool right = false;
    Test condition; // printed only when it holds
    // TypeTable: over the rows meeting `typeWhere` (Always: all rows in
    // scope); `blank` cells without numbers; `mark` the current row's type
    // marked, without numbers; `percentFirst` percentages above counts.
    Test typeWhere;
    bool blank = false;
    bool mark = false;
    bool percentFirst = false;
    // Bar: the score column, the letter column that says toward which pole
    // (one of EI SN TF JP), the score of a full half and the bar's width.
    ColumnRef barScore;
    ColumnRef barLetter;
    QString barMax; // a number, or "var:NAME"
    int barWidth = 40;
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

// A field of the dBASE export: its name and type in the table, its width
// in bytes, and the column (or derived key) it takes its value from.
struct ExportField {
    QString name;
    ColumnRef column;
    bool number = false;
    int width = 0;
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
    QList<Test> where; // which rows the report shows
    bool whereAll = true; // all of them hold, or any
    std::array<QList<LineSpec>, kBandCount> bands;
    QList<ExportField> exportFields; // what an export writes, in order
    // A box report: rows placed into the eight preference boxes by this
    // column's letter, the [detail] lines being each row's entry.
    std::optional<ColumnRef> boxes;
};

// Reads a definition; on failure, nothing and a reason naming the line.
std::optional<Definition> parseDefinition(const QString& text, QString* error);

// Names as the definitions write them: letters, digits and "_", not
// starting with a digit.
bool isIdentifier(const QString& name);

// A condition as lines and "where:" write it ("formm", "!var:Title",
// "EISCORE>=var:CutOff", "temperament=SJ", "YEI<>col:PEI"); nothing when
// it is not one.
std::optional<Test> parseTest(const QString& text, QString* error);

} // namespace Report
