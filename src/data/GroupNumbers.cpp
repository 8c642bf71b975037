#include "data/GroupNumbers.h"

#include "data/FileProblem.h"
#include "data/Schema.h"

#include <QSqlQuery>
#include <QVariant>
#include <limits>

namespace GroupNumbers {
namespace {

bool run(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error)
{
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    if (error)
        *error = FileProblem::describe(q);
    return false;
}

// A column's largest number, or 0 (none, or not a number).
qint64 largest(QSqlQuery& q)
{
    bool ok = false;
    const qint64 n = q.next() ? q.value(0).toLongLong(&ok) : 0;
    return ok ? n : 0;
}

} // namespace

std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error)
{
    const QString in = Schema::quoted(schema) + QLatin1Char('.');
    QSqlQuery q(db);
    q.setForwardOnly(true);
    qint64 highest = 0;
    for (const QString& sql : {QStringLiteral("SELECT MAX(GroupID) FROM %1Groups"),
                               QStringLiteral("SELECT MAX(GroupID) FROM %1MBTI")}) {
        if (!run(q, sql.arg(in), {}, error))
            return std::nullopt;
        highest = qMax(highest, largest(q));
    }
    if (!run(q, QStringLiteral("SELECT COUNT(*) FROM %1sqlite_master WHERE type = 'table' AND name = ?").arg(in),
             {kTable}, error))
        return std::nullopt;
    if (largest(q) > 0) {
        if (!run(q, QStringLiteral("SELECT MAX(HighestUsed) FROM %1%2").arg(in, kTable), {}, error))
            return std::nullopt;
        highest = qMax(highest, largest(q));
    }
    return highest;
}

std::optional<int> next(qint64 highest, int lowest)
{
    const qint64 n = qMax<qint64>(highest, lowest) + 1;
    if (n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

bool keep(const QSqlDatabase& db, const QString& schema, qint64 groupId, QString* error)
{
    const QString table = Schema::quoted(schema) + QLatin1Char('.') + kTable;
    QSqlQuery q(db);
    return run(q, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (HighestUsed INTEGER NOT NULL)").arg(table), {}, error)
        && run(q, QStringLiteral("INSERT INTO %1 (HighestUsed) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1)").arg(table),
               {groupId}, error)
        && run(q, QStringLiteral("UPDATE %1 SET HighestUsed = ? WHERE HighestUsed < ?").arg(table), {groupId, groupId},
               error);
}

} // namespace GroupNumbers
