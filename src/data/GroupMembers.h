#pragma once
// The people of one group as the data entry window browses them: the keys
// in the order of the saved query qryMBTI, and one person's row by key.
// The group number is always a bound value, so a window that reads through
// these never sees people of another group.
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace GroupMembers {

// The PartIDs of the group's people in qryMBTI's row order; nothing on
// failure (with *error set when given).
std::optional<QList<qint64>> keys(const QSqlDatabase& db, int groupId, QString* error = nullptr);

// Every column of qryMBTI for the person `partId` of the group `groupId`.
// An empty record when no person of that group has the key (deleted since
// the keys were read); nothing when the statement fails.
std::optional<QSqlRecord> row(const QSqlDatabase& db, qint64 partId, int groupId, QString* error = nullptr);

// Whether the person `partId` is still a person of the group `groupId`
// (another copy of the program may have deleted them or moved them away
// since their key was read); nothing when the file can't be read.
std::optional<bool> inGroup(const QSqlDatabase& db, qint64 partId, int groupId, QString* error = nullptr);

// What a write of the person `partId` (0: a new person) as a person of
// the group `groupId` runs into: the group no longer in the file
// (Database::kGroupGoneText), the person no longer in it
// (Database::kPersonGoneText) or in another group now
// (kPersonInAnotherGroupText), or a file that can't be read. Empty when the
// write may go ahead. Asked inside the write's own transaction, so that
// the answer holds until it commits.
QString refusal(const QSqlDatabase& db, int groupId, qint64 partId = 0);

// Writes `values` into the row of the person `partId` that is put into the
// group `groupId`, in one write transaction that asks first whether the
// group is still in the file (refusal): a person is never written into a
// group another copy of the program deleted or moved away. False with
// *error when nothing was written.
bool writeIntoGroup(const QSqlDatabase& db, qint64 partId, int groupId, const QVariantMap& values, QString* error);

inline const QString kPersonInAnotherGroupText =
    QStringLiteral("This person was moved to another group meanwhile.");

} // namespace GroupMembers
