#include "data/BoxMarks.h"

#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace BoxMarks {
namespace {

// The database's own words when it has any.
QString reason(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

} // namespace

bool store(const QSqlDatabase& db, const std::vector<Placed>& placed, QString* error)
{
    QString why;
    QSqlQuery q(db);
    const auto run = [&](const QString& sql) {
        if (q.exec(sql))
            return true;
        why = reason(q.lastError());
        return false;
    };
    const bool stored = Database::inTransaction(db, [&] {
        // The placed people with their letters, so that one pass over the
        // file can tell every row its new mark.
        if (!run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BoardPlaced "
                                "(PartID INTEGER PRIMARY KEY, Mark TEXT NOT NULL)"))
            || !run(QStringLiteral("DELETE FROM temp.BoardPlaced")))
            return false;
        if (!q.prepare(QStringLiteral("INSERT INTO temp.BoardPlaced (PartID, Mark) VALUES (?, ?)"))) {
            why = reason(q.lastError());
            return false;
        }
        for (const Placed& p : placed) {
            q.bindValue(0, p.partId);
            q.bindValue(1, QString(p.letter));
            if (!q.exec()) {
                why = reason(q.lastError());
                return false;
            }
        }
        // Everyone off the board or in no box: "X", where it is not "X" yet.
        // Then the placed people whose letter differs from the stored one.
        return run(QStringLiteral("UPDATE MBTI SET Field6 = 'X' WHERE Field6 IS NOT 'X' "
                                  "AND PartID NOT IN (SELECT PartID FROM temp.BoardPlaced)"))
            && run(QStringLiteral("UPDATE MBTI SET Field6 = "
                                  "(SELECT B.Mark FROM temp.BoardPlaced AS B WHERE B.PartID = MBTI.PartID) "
                                  "WHERE PartID IN (SELECT PartID FROM temp.BoardPlaced) AND Field6 IS NOT "
                                  "(SELECT B.Mark FROM temp.BoardPlaced AS B WHERE B.PartID = MBTI.PartID)"))
            && run(QStringLiteral("DELETE FROM temp.BoardPlaced"));
    }, &why);
    if (!stored && error)
        *error = why.isEmpty() ? reason(db.lastError()) : why;
    return stored;
}

} // namespace BoxMarks
