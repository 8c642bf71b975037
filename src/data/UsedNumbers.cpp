#include "data/UsedNumbers.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <limits>

namespace UsedNumbers {
namespace {

// A number as a whole number at least as large; 0 for none.
qint64 wholeAtLeast(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    const double d = std::ceil(v.toDouble());
    if (!(d < 9.0e18))
        return d > 0 ? std::numeric_limits<qint64>::max() : 0;
    return static_cast<qint64>(d);
}

bool isNumber(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double;
}

std::optional<QVariant> first(const QSqlDatabase& db, const QString& sql, QString* error)
{
    const auto rows = Database::readAll(db, sql, {}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QVariant() : rows->front().value(0);
}

QString kept(const QString& schema, const Kind& kind)
{
    return Schema::quoted(schema) + QLatin1Char('.') + Schema::quoted(kind.keptTable);
}

} // namespace

std::optional<qint64> largest(const QSqlDatabase& db, const QString& schema, const QString& table,
                              const QString& column, QString* error)
{
    const QString from = Schema::quoted(schema) + QLatin1Char('.') + Schema::quoted(table);
    const QString col = Schema::quoted(column);
    // The file's own order first: it reads the largest from an index where
    // there is one, and it is the largest number whenever the column holds
    // numbers only.
    const auto top = first(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(col, from), error);
    if (!top)
        return std::nullopt;
    if (top->isNull() || isNumber(*top))
        return wholeAtLeast(*top);
    // A text sorts after every number: some are held as text, so every
    // value is read as the number it shows.
    const auto asNumbers = first(db, QStringLiteral("SELECT MAX(CAST(%1 AS REAL)) FROM %2").arg(col, from), error);
    if (!asNumbers)
        return std::nullopt;
    return wholeAtLeast(*asNumbers);
}

std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, const Kind& kind, QString* error)
{
    const auto rows = Database::readAll(
        db, QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(Schema::quoted(schema)),
        {kind.keptTable}, error);
    if (!rows)
        return std::nullopt;
    QList<std::pair<QString, QString>> asked = kind.columns;
    if (!rows->empty() && rows->front().value(0).toLongLong() > 0)
        asked.append({kind.keptTable, QStringLiteral("HighestUsed")});
    qint64 highest = 0;
    for (const auto& [table, column] : asked) {
        const auto n = largest(db, schema, table, column, error);
        if (!n)
            return std::nullopt;
        highest = qMax(highest, *n);
    }
    return highest;
}

std::optional<int> next(qint64 highest, int lowest, int count)
{
    const qint64 n = qMax<qint64>(highest, lowest);
    // Compared before anything is added: `highest` may be the largest
    // 64-bit number.
    if (count < 1 || n > std::numeric_limits<int>::max() - qint64(count))
        return std::nullopt;
    return static_cast<int>(n + 1);
}

bool keep(const QSqlDatabase& db, const QString& schema, const Kind& kind, qint64 number, QString* error)
{
    const QString table = kept(schema, kind);
    return Database::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (HighestUsed INTEGER NOT NULL)").arg(table),
                             {}, error)
        && Database::execute(
               db, QStringLiteral("INSERT INTO %1 (HighestUsed) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1)").arg(table),
               {number}, error)
        && Database::execute(db, QStringLiteral("UPDATE %1 SET HighestUsed = ? WHERE HighestUsed < ?").arg(table),
                             {number, number}, error);
}

} // namespace UsedNumbers
