#include "data/DataFileColumns.h"

#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/PersonNumbers.h"
#include "data/Schema.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace DataFileColumns {
namespace {

// A budget shared by both tables in named(): MBTI uses it first, Groups gets what is left, and
// names past it are only counted.
constexpr int kNamesShown = 8;

// Both sides are lowered only for the match, so a file column "groupid" counts as the schema's
// GroupID, while the output keeps the schema's spelling and order. An empty `has` yields the whole
// schema list.
QStringList lacking(const QStringList& schema, const QStringList& has)
{
    QSet<QString> present;
    for (const QString& c : has)
        present.insert(c.toLower());
    QStringList out;
    for (const QString& c : schema)
        if (!present.contains(c.toLower()))
            out << c;
    return out;
}

// GroupID can't be added empty in either table, and PartID can't be in MBTI. The table name is
// matched exactly, since required() passes only the two literal names.
bool needed(const QString& table, const QString& column)
{
    if (column.compare(QLatin1String("GroupID"), Qt::CaseInsensitive) == 0)
        return true;
    return table == QLatin1String("MBTI") && column.compare(QLatin1String("PartID"), Qt::CaseInsensitive) == 0;
}

} // namespace

Missing missing(const QStringList& groupsHas, const QStringList& mbtiHas)
{
    return {lacking(Schema::groupsColumns(), groupsHas), lacking(Schema::mbtiColumns(), mbtiHas)};
}

Missing required(const Missing& m)
{
    Missing r;
    for (const QString& c : m.groups)
        if (needed(QStringLiteral("Groups"), c))
            r.groups << c;
    for (const QString& c : m.mbti)
        if (needed(QStringLiteral("MBTI"), c))
            r.mbti << c;
    return r;
}

// Worked example: MBTI lacks 10 columns and Groups lacks 3. MBTI shows 8 (min(10, 8 - 0)) and
// leaves 2. Groups gets min(3, 0) = 0, adds 3 to the rest and is skipped. The text is "the columns
// ... of the table MBTI and 5 more".
QString named(const Missing& m)
{
    QStringList parts;
    int shown = 0;
    int rest = 0;
    for (const auto& [table, columns] : {std::pair{QStringLiteral("MBTI"), m.mbti},
                                         std::pair{QStringLiteral("Groups"), m.groups}}) {
        if (columns.isEmpty())
            continue;
        const int here = qMin(int(columns.size()), kNamesShown - shown);
        rest += int(columns.size()) - here;
        if (here <= 0)
            continue;
        shown += here;
        parts << QStringLiteral("the %1 %2 of the table %3")
                     .arg(columns.size() == 1 ? QStringLiteral("column") : QStringLiteral("columns"),
                          columns.mid(0, here).join(QStringLiteral(", ")), table);
    }
    QString text = parts.join(QStringLiteral(" and "));
    if (rest > 0)
        text += QStringLiteral(" and %1 more").arg(rest);
    return text;
}

QString notADataFileText(const QString& path, const Missing& required)
{
    return QStringLiteral("%1 is not a data file of this program: it lacks %2.").arg(path, named(required));
}

std::optional<Missing> missingIn(const QSqlDatabase& db, const QString& schema, QString* error)
{
    const auto columnsOf = [&](const QString& table) -> std::optional<QStringList> {
        const auto rows =
            Database::readAll(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}, error);
        if (!rows)
            return std::nullopt;
        QStringList names;
        for (const QSqlRecord& r : *rows)
            names << r.value(0).toString();
        return names;
    };
    const auto groups = columnsOf(QStringLiteral("Groups"));
    const auto mbti = groups ? columnsOf(QStringLiteral("MBTI")) : std::nullopt;
    if (!groups || !mbti)
        return std::nullopt;
    return missing(*groups, *mbti);
}

// The file is opened by itself, read-write, so its schema is "main". The connection closes when
// `c` goes out of scope, after the check.
QString complete(const QString& path)
{
    Database::Connection c = Database::openFile(path, false);
    if (!c.isOpen())
        return c.error();
    return complete(c.db(), QStringLiteral("main"), path);
}

QString complete(const QSqlDatabase& db, const QString& schema, const QString& path)
{
    QString error;
    const std::optional<Missing> lacks = missingIn(db, schema, &error);
    if (!lacks)
        return QStringLiteral("%1 can't be read: %2").arg(path, error);
    // Only a file that lacks something is written to. A complete file goes straight to the
    // person-number check.
    if (!lacks->isEmpty()) {
        const Missing cannot = required(*lacks);
        if (!cannot.isEmpty())
            return notADataFileText(path, cannot);
        // The ALTERs use the second reading, so a column another copy added meanwhile is not added
        // twice. The first failing ALTER returns false, and the transaction is rolled back, so
        // none of the added columns stay.
        const bool added = Database::inWriteTransaction(
            db, schema,
            [&] {
                // Read again under the write lock: another copy of the
                // program may have added them meanwhile.
                const std::optional<Missing> still = missingIn(db, schema, &error);
                if (!still)
                    return false;
                QSqlQuery q(db);
                for (const auto& [table, columns] : {std::pair{QStringLiteral("Groups"), still->groups},
                                                     std::pair{QStringLiteral("MBTI"), still->mbti}})
                    for (const QString& column : columns)
                        if (!q.exec(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3")
                                        .arg(Schema::quoted(schema), Schema::quoted(table),
                                             Schema::addedColumn(table, column)))) {
                            error = FileProblem::describe(q);
                            return false;
                        }
                return true;
            },
            &error);
        // The message names every column from the first reading, with the reason from the
        // transaction or the ALTER that failed.
        if (!added)
            return QStringLiteral("%1 lacks %2, and the program could not add what is missing: %3")
                .arg(path, named(*lacks), error);
    }
    // Reached both when nothing was lacking and after the columns were added.
    return PersonNumbers::refusal(db, schema, path);
}

} // namespace DataFileColumns
