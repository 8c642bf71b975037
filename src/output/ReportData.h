#pragma once
// The rows of a report: the statement built from a definition and a
// selection (identifiers checked and quoted, values bound), and the reader
// that steps through its rows one at a time. No row is kept: a run holds
// the current row (and the one before it, for group footers) and nothing
// more, whatever the number of rows.
#include "output/RecordFilter.h"
#include "output/ReportDefinition.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace Report {

struct Statement {
    QString sql;
    QVariantList values;
    QStringList keys; // "alias.column" in lower case, one per selected column

    // The column's place in a row, or -1 when the statement does not read it.
    int column(const QString& key) const { return int(keys.indexOf(key)); }
};

// The canonical alias of a column reference in a definition (a bare name
// belongs to the primary table), or nothing when the definition has no
// table of that name.
std::optional<QString> aliasOf(const Definition& d, const ColumnRef& c);
// "alias.column" in lower case, as Statement::keys holds it.
QString keyOf(const Definition& d, const ColumnRef& c);

// `plainRows`: a SELECT giving the rows of the definition's `from` query
// without the order the query sorts them in (empty: the query itself).
// Read from it only where the order does not matter (rowsWithoutOrder),
// a filter reaches the table's indexes instead of waiting for every row of
// the file to be sorted.
std::optional<Statement> buildStatement(const Definition& d, const Selection& sel, QString* why,
                                        const QString& plainRows = {});
// Whether a definition's output is the same whatever the order its query
// gives the rows in: it sorts them itself, or shows no row one by one
// (counts and type tables only).
bool rowsWithoutOrder(const Definition& d);

// One row of a statement: the values of its columns by place.
class Row {
public:
    const QVariant& at(int col) const { return m_cells[size_t(col)]; }
    int size() const { return int(m_cells.size()); }
    // How many rows of the statement this one stands for: 1, but for
    // readAlikeRows.
    int weight() const { return m_weight; }

private:
    friend bool readRows(const QSqlDatabase&, const Statement&, const std::function<bool(const Row&)>&, QString*);
    friend bool readAlikeRows(const QSqlDatabase&, const Statement&, const std::function<bool(const Row&)>&, QString*);
    friend class RowBuffer;
    std::vector<QVariant> m_cells;
    int m_weight = 1;
};

// Steps the statement's rows in order, handing each to `each` until it
// returns false. The row handed over is valid only during the call. False,
// with *why set, when the statement fails.
bool readRows(const QSqlDatabase& db, const Statement& st, const std::function<bool(const Row&)>& each, QString* why);
// The same rows for a reader that only counts them, in no particular
// order: rows whose every value is the same come as one Row whose weight
// says how many they are (the data layer's forEachDistinctRow). A report
// that shows no row of its own counts the same either way, and reads far
// fewer rows.
bool readAlikeRows(const QSqlDatabase& db, const Statement& st, const std::function<bool(const Row&)>& each, QString* why);

// How a run reads its rows: once, or twice when the report needs totals
// before its rows (a count in the report title). Each call reads them all
// (readRows, or readAlikeRows where only counted).
using RowSource = std::function<bool(const std::function<bool(const Row&)>& each, QString* why)>;

// A copy of one row that outlives the reader's call (the row before the
// current one, for a group footer).
class RowBuffer {
public:
    void keep(const Row& r) { m_row.m_cells = r.m_cells; m_has = true; }
    const Row* row() const { return m_has ? &m_row : nullptr; }

private:
    Row m_row;
    bool m_has = false;
};

} // namespace Report
