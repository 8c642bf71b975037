/*
 * Thin wrappers over UsedNumbers that fix the kind of number to group numbers, so every caller
 * counts the same tables.
 */
#include "data/GroupNumbers.h"

#include "data/UsedNumbers.h"

namespace GroupNumbers {
namespace {

const UsedNumbers::Kind& groups()
{
    // Numbers count as used when they appear in Groups.GroupID, in MBTI.GroupID or in the kept
    // table kTable.
    static const UsedNumbers::Kind k{kTable,
                                     {{QStringLiteral("Groups"), QStringLiteral("GroupID")},
                                      {QStringLiteral("MBTI"), QStringLiteral("GroupID")}}};
    return k;
}

} // namespace

std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error)
{
    return UsedNumbers::highestUsed(db, schema, groups(), error);
}

std::optional<int> next(qint64 highest, int lowest)
{
    return UsedNumbers::next(highest, lowest);
}

bool keep(const QSqlDatabase& db, const QString& schema, qint64 groupId, QString* error)
{
    return UsedNumbers::keep(db, schema, groups(), groupId, error);
}

} // namespace GroupNumbers
