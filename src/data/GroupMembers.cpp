/*
 * Reads one group's people through the saved query qryMBTI: first the keys, then one row at a
 * time. Before a write, refusal checks that the group, and the person when one is given, are still
 * where the caller expects. writeIntoGroup runs that check and the update in one write
 * transaction, so the check's answer holds until the commit.
 */
#include "data/GroupMembers.h"

#include "data/Database.h"
#include "data/GroupList.h"
#include "data/Schema.h"

namespace GroupMembers {
namespace {

const QString kQuery = QStringLiteral("qryMBTI");

// Gives the ORDER BY that Schema lists for qryMBTI, or PartID when that query is not listed.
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
    // Built once, on the first call. Binding GroupID as well makes a key that has moved to another
    // group read as an empty record.
    static const QString sql = Database::selectFrom(kQuery, QStringLiteral("PartID = ? AND GroupID = ?"));
    const auto rows = Database::readAll(db, sql, {partId, groupId}, error);
    if (!rows)
        return std::nullopt;
    // An empty record means no match and is kept apart from nullopt, which means the read failed.
    return rows->empty() ? QSqlRecord() : rows->front();
}

std::optional<bool> inGroup(const QSqlDatabase& db, qint64 partId, int groupId, QString* error)
{
    const auto rows = Database::readAll(db, QStringLiteral("SELECT 1 FROM MBTI WHERE PartID = ? AND GroupID = ?"),
                                        {partId, groupId}, error);
    if (!rows)
        return std::nullopt;
    return !rows->empty();
}

QString refusal(const QSqlDatabase& db, int groupId, qint64 partId)
{
    QString error;
    // A PartID of 0 names a new person, so only the group is checked.
    if (partId != 0) {
        const auto person = Database::readAll(db, QStringLiteral("SELECT GroupID FROM MBTI WHERE PartID = ?"),
                                              {partId}, &error);
        if (!person)
            return error;
        if (person->empty())
            return Database::kPersonGoneText;
        bool number = false;
        // A GroupID that does not convert to a number counts as another group.
        if (person->front().value(0).toLongLong(&number) != groupId || !number)
            return kPersonInAnotherGroupText;
    }
    const std::optional<bool> there = GroupList::exists(db, groupId, &error);
    if (!there)
        return error;
    return *there ? QString() : Database::kGroupGoneText;
}

bool writeIntoGroup(const QSqlDatabase& db, qint64 partId, int groupId, const QVariantMap& values, QString* error)
{
    QString why;
    const bool written = Database::inWriteTransaction(
        db, Database::kDataSchema,
        [&] {
            // No partId is passed, so this asks only whether the group is still in the file.
            why = refusal(db, groupId);
            return why.isEmpty() && Database::updateByKey(db, QStringLiteral("MBTI"), partId, values, &why);
        },
        &why);
    if (!written && error)
        *error = why;
    return written;
}

} // namespace GroupMembers
