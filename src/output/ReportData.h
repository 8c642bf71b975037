#pragma once
// The rows of a report: the statement built from a definition and a
// selection (identifiers checked and quoted, values bound), and the rows
// it returns, holding only the columns the definition uses.
#include "output/RecordFilter.h"
#include "output/ReportDefinition.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace Report {

struct Statement {
    QString sql;
    QVariantList values;
    QStringList keys; // "alias.column" in lower case, one per selected column
};

// The canonical alias of a column reference in a definition (a bare name
// belongs to the primary table), or nothing when the definition has no
// table of that name.
std::optional<QString> aliasOf(const Definition& d, const ColumnRef& c);
// "alias.column" in lower case, as Rows knows it.
QString keyOf(const Definition& d, const ColumnRef& c);

std::optional<Statement> buildStatement(const Definition& d, const Selection& sel, QString* why);

class Rows {
public:
    int count() const { return m_rows; }
    // The column's place, or -1 when the report does not read it.
    int column(const QString& key) const { return m_index.value(key, -1); }
    const QVariant& at(int row, int col) const { return m_cells[size_t(row) * size_t(m_cols) + size_t(col)]; }

    static std::optional<Rows> fetch(const QSqlDatabase& db, const Statement& st, QString* why);

private:
    QHash<QString, int> m_index;
    std::vector<QVariant> m_cells;
    int m_cols = 0;
    int m_rows = 0;
};

} // namespace Report
