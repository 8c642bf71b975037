#pragma once
// The groups of the current data file: picking one as the current group,
// and adding, changing and deleting rows of Groups (always by GroupID, on
// the base table).
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace GroupList {

// Fills Global::group from a picked group's row values: GroupID, Company,
// Group and the two form flags from Form (compared exactly: "M" Form M,
// "G" Form G, anything else the third kind), and sets the scan batch
// counters to 0.
void pick(const QVariant& groupId, const QVariant& company, const QVariant& group, const QVariant& form);

// The GroupID a new group gets: one more than the highest group number the
// file has used (GroupNumbers), and never less than 2 (the first group of
// an empty file gets 2); no number is handed out twice. Nothing when the
// file can't be read or has used the largest number a group can carry
// (*error says which).
std::optional<int> nextGroupId(const QSqlDatabase& db, QString* error = nullptr);

// A form letter as OK stores it for a new group: upper case, and the
// upper-cased default form when it is empty.
QString normalisedForm(const QString& form, const QString& defaultForm);

// Stores a new group row (Company, Group, Form; not ticked for printing)
// under the number nextGroupId gives at that moment, which the file then
// keeps as used: all in one write transaction. The group's number, or
// nothing when the file refused it (*error says why).
std::optional<int> addGroup(const QSqlDatabase& db, const QString& company, const QString& group, const QString& form,
                            QString* error = nullptr);

// Whether the group is in the data file: asked inside the write
// transaction of a write that names it, so that it stays there until the
// commit. Nothing when the file can't be read (*error says why).
std::optional<bool> exists(const QSqlDatabase& db, qint64 groupId, QString* error = nullptr);

enum class DeleteResult { Deleted, HasMembers, Failed };
// Deletes a group that has no people; a group with people stays
// (HasMembers). The check, the delete and keeping its number as used are
// one transaction.
DeleteResult deleteGroup(const QSqlDatabase& db, int groupId, QString* error = nullptr);

// The message Delete shows for a group with people, and its title.
inline const QString kHasMembersText = QStringLiteral(
    "This group has members in it. You must first delete all individual participants before you can delete the "
    "group.");
inline const QString kDeleteProblemTitle = QStringLiteral("Problem Deleting Group");

} // namespace GroupList
