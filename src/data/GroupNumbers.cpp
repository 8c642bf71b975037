#include "data/GroupNumbers.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <limits>

namespace GroupNumbers {
namespace {

// The largest number of the first column of a statement's rows, or 0 (no
// rows, or not a number); nothing when it failed.
std::optional<qint64> largest(const QSqlDatabase& db, const QString& sql, QString* error,
                              const QVariantList& values = {})
{
    const auto rows = Database::readAll(db, sql, values, error);
    if (!rows)
        return std::nullopt;
    bool ok = false;
    const qint64 n = rows->empty() ? 0 : rows->front().value(0).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error)
{
    const QString in = Schema::quoted(schema) + QLatin1Char('.');
    QStringList asked{QStringLiteral("SELECT MAX(GroupID) FROM %1Groups").arg(in),
                      QStringLiteral("SELECT MAX(GroupID) FROM %1MBTI").arg(in)};
    const auto kept =
        largest(db, QStringLiteral("SELECT COUNT(*) FROM %1sqlite_master WHERE type = 'table' AND name = ?").arg(in),
                error, {kTable});
    if (!kept)
        return std::nullopt;
    if (*kept > 0)
        asked << QStringLiteral("SELECT MAX(HighestUsed) FROM %1%2").arg(in, kTable);
    qint64 highest = 0;
    for (const QString& sql : asked) {
        const auto n = largest(db, sql, error);
        if (!n)
            return std::nullopt;
        highest = qMax(highest, *n);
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
    return Database::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (HighestUsed INTEGER NOT NULL)").arg(table),
                             {}, error)
        && Database::execute(
               db, QStringLiteral("INSERT INTO %1 (HighestUsed) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1)").arg(table),
               {groupId}, error)
        && Database::execute(db, QStringLiteral("UPDATE %1 SET HighestUsed = ? WHERE HighestUsed < ?").arg(table),
                             {groupId, groupId}, error);
}

} // namespace GroupNumbers
