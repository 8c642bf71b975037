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

// The GroupID a new group gets: one more than the largest GroupID of the
// file, and never less than 2 (the first group of an empty file gets 2);
// ids of deleted groups are not reused. Nothing when the file can't be
// read or holds the largest id a group number can carry (*error says
// which).
std::optional<int> nextGroupId(const QSqlDatabase& db, QString* error = nullptr);

// A form letter as OK stores it for a new group: upper case, and the
// upper-cased default form when it is empty.
QString normalisedForm(const QString& form, const QString& defaultForm);

// Stores a new group row (GroupID, Company, Group, Form; not ticked for
// printing). False with *error when the file refused it.
bool insertGroup(const QSqlDatabase& db, int groupId, const QString& company, const QString& group,
                 const QString& form, QString* error = nullptr);

enum class DeleteResult { Deleted, HasMembers, Failed };
// Deletes a group that has no people; a group with people stays
// (HasMembers). The check and the delete are one transaction.
DeleteResult deleteGroup(const QSqlDatabase& db, int groupId, QString* error = nullptr);

// The message Delete shows for a group with people, and its title.
inline const QString kHasMembersText = QStringLiteral(
    "This group has members in it. You must first delete all individual participants before you can delete the "
    "group.");
inline const QString kDeleteProblemTitle = QStringLiteral("Problem Deleting Group");

} // namespace GroupList
