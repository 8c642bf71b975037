/*
 * Keeps the current data file's groups. pick copies a chosen row into the shared Global::group
 * state, while addGroup and deleteGroup each run as one write transaction in which the group row
 * changes and GroupNumbers keeps its number as used. exists is meant to be asked inside a caller's
 * transaction, so its answer holds until the commit.
 */
#include "data/GroupList.h"

#include "data/Database.h"
#include "data/GroupNumbers.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

namespace GroupList {

void pick(const QVariant& groupId, const QVariant& company, const QVariant& group, const QVariant& form)
{
    Global::GroupContext& g = Global::group;
    g.gGroupId = groupId.toInt();
    g.gGroupName = group.toString();
    g.gCompany = company.toString();
    // A newly picked group starts its scan batch counts afresh.
    Global::scan.gBatchCount = 0;
    Global::scan.gBatchTotal = 0;
    // The two flags come from the form letter through CodeTables, not from the caller.
    const CodeTables::FormFlags flags = CodeTables::flagsOf(CodeTables::formKindOf(form.toString()));
    g.gFormMPeople = flags.formMPeople != 0;
    g.gThirdFormGroup = flags.thirdFormGroup != 0;
}

std::optional<int> nextGroupId(const QSqlDatabase& db, QString* error)
{
    const std::optional<qint64> highest = GroupNumbers::highestUsed(db, Database::kDataSchema, error);
    if (!highest)
        return std::nullopt;
    // Lowest 1 is passed, so with nothing used (highest 0) the first group gets 2, and after a
    // highest of 7 the next is 8.
    const std::optional<int> id = GroupNumbers::next(*highest, 1);
    if (!id && error)
        *error = QStringLiteral("This data file already holds the largest group number there can be; no "
                                "further group can be added.");
    return id;
}

QString normalisedForm(const QString& form, const QString& defaultForm)
{
    // For example "m" gives "M", and "" with default "g" gives "G"; a form of blanks is not empty,
    // so it stays as it is.
    const QString upper = form.toUpper();
    return upper.isEmpty() ? defaultForm.toUpper() : upper;
}

std::optional<int> addGroup(const QSqlDatabase& db, const QString& company, const QString& group, const QString& form,
                            QString* error)
{
    std::optional<int> id;
    QString why;
    const bool committed = Database::inWriteTransaction(
        db, Database::kDataSchema,
        [&] {
            // The number is chosen in the same transaction that inserts the row and keeps the
            // number, so a failed insert or keep returns false and nothing is committed.
            id = nextGroupId(db, &why);
            if (!id)
                return false;
            const QVariantMap values{
                {QStringLiteral("GroupID"), *id}, {QStringLiteral("Company"), company},
                {QStringLiteral("Group"), group}, {QStringLiteral("Form"), form},
                {QStringLiteral("PrintGroup"), 0},
            };
            return Database::insertRow(db, QStringLiteral("Groups"), values, &why).has_value()
                && GroupNumbers::keep(db, Database::kDataSchema, *id, &why);
        },
        &why);
    // id may already be set when the commit failed, so it is returned only after a commit.
    if (committed)
        return id;
    if (error)
        *error = why;
    return std::nullopt;
}

std::optional<bool> exists(const QSqlDatabase& db, qint64 groupId, QString* error)
{
    const auto rows = Database::readAll(
        db, QStringLiteral("SELECT 1 FROM %1.Groups WHERE GroupID = ?").arg(Database::kDataSchema), {groupId}, error);
    if (!rows)
        return std::nullopt;
    return !rows->empty();
}

DeleteResult deleteGroup(const QSqlDatabase& db, int groupId, QString* error)
{
    // result records why the body stopped, so HasMembers survives the deliberate return of false.
    DeleteResult result = DeleteResult::Failed;
    QString why;
    const bool committed = Database::inWriteTransaction(
        db, Database::kDataSchema,
        [&] {
            const auto members =
                Database::readAll(db, QStringLiteral("SELECT COUNT(*) FROM MBTI WHERE GroupID = ?"), {groupId}, &why);
            if (!members)
                return false;
            // COUNT(*) always yields one row, so front() is there to read.
            if (members->front().value(0).toLongLong() > 0) {
                result = DeleteResult::HasMembers;
                return false;
            }
            if (!Database::deleteByKey(db, QStringLiteral("Groups"), groupId, &why)
                || !GroupNumbers::keep(db, Database::kDataSchema, groupId, &why))
                return false;
            result = DeleteResult::Deleted;
            return true;
        },
        &why);
    if (result == DeleteResult::Deleted && !committed) {
        result = DeleteResult::Failed;
        if (why.isEmpty())
            why = QStringLiteral("The change could not be saved in the data file.");
    }
    if (error)
        *error = why;
    return result;
}

} // namespace GroupList
