/*
 * Each Kind maps to one table and its tick column, and all three operations build their SQL from
 * that pair. Query failures become words for the user through FileProblem::describe. When a
 * transaction fails without a reason, the connection's last error is used instead.
 */
#include "data/PrintTicks.h"

#include "data/Database.h"
#include "data/FileProblem.h"

#include <QSqlError>
#include <QSqlQuery>

namespace PrintTicks {
namespace {

QString table(Kind k) { return k == Kind::People ? QStringLiteral("MBTI") : QStringLiteral("Groups"); }
QString tick(Kind k) { return k == Kind::People ? QStringLiteral("PrintIndividual") : QStringLiteral("PrintGroup"); }

bool fail(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = FileProblem::describe(q);
    return false;
}

} // namespace

bool store(const QSqlDatabase& db, Kind k, const QVariant& key, bool ticked, QString* error)
{
    // The tick is stored as 1 or 0, the values clearAll and count compare against.
    return Database::updateByKey(db, table(k), key, {{tick(k), ticked ? 1 : 0}}, error);
}

bool clearAll(const QSqlDatabase& db, Kind k, QString* error)
{
    // Only ticked rows need writing.
    QString why;
    const bool done = Database::inTransaction(db, [&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0").arg(table(k), tick(k))))
            return fail(q, &why);
        return true;
    }, &why);
    // An empty why means the failure came from inTransaction itself, so the connection's last
    // error is reported.
    if (!done && error)
        *error = why.isEmpty() ? db.lastError().text() : why;
    return done;
}

std::optional<Counts> count(const QSqlDatabase& db, Kind k, QString* error)
{
    QSqlQuery q(db);
    // COALESCE turns the NULL that SUM gives when no row is ticked into 0. A NULL Form falls to
    // ELSE and counts as other.
    if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN Form = 'G' THEN 1 ELSE 0 END), 0), "
                               "COALESCE(SUM(CASE WHEN Form = 'G' THEN 0 ELSE 1 END), 0) FROM %1 WHERE %2 <> 0")
                    .arg(table(k), tick(k)))
        || !q.next()) {
        fail(q, error);
        return std::nullopt;
    }
    return Counts{q.value(0).toInt(), q.value(1).toInt()};
}

} // namespace PrintTicks
