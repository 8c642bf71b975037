#include "data/GroupMembers.h"

#include "data/Database.h"
#include "data/Schema.h"

namespace GroupMembers {
namespace {

const QString kQuery = QStringLiteral("qryMBTI");

QString orderOfQuery()
{
    for (const Schema::SavedQuery& s : Schema::savedQueries())
        if (s.name == kQuery)
            return s.orderBy;
    return QStringLiteral("PartID");
}

} // namespace

std::optional<QList<qint64>> keys(const QSqlDatabase& db, int groupId, QString* error)
{
    // Only the keys: reading the wide rows of a large group would cost far
    // more than the window needs to open.
    static const QString sql = QStringLiteral("SELECT PartID FROM %1 WHERE GroupID = ? ORDER BY %2")
                                   .arg(Schema::quoted(kQuery), orderOfQuery());
    const auto rows = Database::readAll(db, sql, {groupId}, error);
    if (!rows)
        return std::nullopt;
    QList<qint64> out;
    out.reserve(static_cast<qsizetype>(rows->size()));
    for (const QSqlRecord& r : *rows)
        out.append(r.value(0).toLongLong());
    return out;
}

std::optional<QSqlRecord> row(const QSqlDatabase& db, qint64 partId, int groupId, QString* error)
{
    static const QString sql = Database::selectFrom(kQuery, QStringLiteral("PartID = ? AND GroupID = ?"));
    const auto rows = Database::readAll(db, sql, {partId, groupId}, error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QSqlRecord() : rows->front();
}

} // namespace GroupMembers
