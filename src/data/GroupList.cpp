#include "data/GroupList.h"

#include "data/Database.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>

namespace GroupList {

void pick(const QVariant& groupId, const QVariant& company, const QVariant& group, const QVariant& form)
{
    Global::GroupContext& g = Global::group;
    g.gGroupId = groupId.toInt();
    g.gGroupName = group.toString();
    g.gCompany = company.toString();
    Global::scan.gBatchCount = 0;
    Global::scan.gBatchTotal = 0;
    const CodeTables::FormFlags flags = CodeTables::flagsOf(CodeTables::formKindOf(form.toString()));
    g.gFormMPeople = flags.formMPeople != 0;
    g.gThirdFormGroup = flags.thirdFormGroup != 0;
}

std::optional<int> nextGroupId(const QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(GroupID) FROM Groups")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    const qint64 largest = q.value(0).isNull() ? 1 : qMax<qint64>(1, q.value(0).toLongLong());
    if (largest >= std::numeric_limits<int>::max()) {
        if (error)
            *error = QStringLiteral("This data file already holds the largest group number there can be; no "
                                    "further group can be added.");
        return std::nullopt;
    }
    return static_cast<int>(largest + 1);
}

QString normalisedForm(const QString& form, const QString& defaultForm)
{
    const QString upper = form.toUpper();
    return upper.isEmpty() ? defaultForm.toUpper() : upper;
}

bool insertGroup(const QSqlDatabase& db, int groupId, const QString& company, const QString& group,
                 const QString& form, QString* error)
{
    const QVariantMap values{
        {QStringLiteral("GroupID"), groupId},    {QStringLiteral("Company"), company},
        {QStringLiteral("Group"), group},        {QStringLiteral("Form"), form},
        {QStringLiteral("PrintGroup"), 0},
    };
    return Database::insertRow(db, QStringLiteral("Groups"), values, error).has_value();
}

DeleteResult deleteGroup(const QSqlDatabase& db, int groupId, QString* error)
{
    DeleteResult result = DeleteResult::Failed;
    QString why;
    const bool committed = Database::inTransaction(db, [&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM MBTI WHERE GroupID = ?"));
        q.addBindValue(groupId);
        if (!q.exec() || !q.next()) {
            why = q.lastError().text();
            return false;
        }
        if (q.value(0).toLongLong() > 0) {
            result = DeleteResult::HasMembers;
            return false;
        }
        if (!Database::deleteByKey(db, QStringLiteral("Groups"), groupId, &why))
            return false;
        result = DeleteResult::Deleted;
        return true;
    });
    if (result == DeleteResult::Deleted && !committed) {
        result = DeleteResult::Failed;
        why = QStringLiteral("The change could not be saved in the data file.");
    }
    if (error)
        *error = why;
    return result;
}

} // namespace GroupList
