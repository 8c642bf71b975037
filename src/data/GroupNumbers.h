#pragma once
// Group numbers are never handed out twice in one data file: a row that
// still names a deleted group (a person saved into it by a copy of the
// program that did not know, or left by an older program) must never come
// to belong to a new group. A new group therefore gets a number above
// every number the file has used: its groups', the ones its people carry,
// and the highest number of a group added or deleted in it, which the file
// keeps in a table of its own (GroupNumbers, one row, column HighestUsed;
// made the first time a group is added or deleted, so that files of
// earlier versions and files made by hand take part as they are). Numbers
// are compared as numbers, also where a file holds them as text
// (UsedNumbers).
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace GroupNumbers {

inline const QString kTable = QStringLiteral("GroupNumbers");

// The highest group number the data file attached under `schema` ("main"
// for a file opened by itself) has used; 0 when it has used none. Nothing
// when the file can't be read (*error says why).
std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error = nullptr);

// The number a new group gets after `highest`: one more, and never less
// than `lowest` + 1. Nothing past the largest number a group can carry.
std::optional<int> next(qint64 highest, int lowest);

// Keeps `groupId` as used in the file (the highest kept number rises to it,
// never falls); the table is made when the file has none. Meant to run
// inside the write transaction that adds or deletes the group.
bool keep(const QSqlDatabase& db, const QString& schema, qint64 groupId, QString* error = nullptr);

} // namespace GroupNumbers
