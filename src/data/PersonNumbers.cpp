/*
 * Works out for each data file whether SQLite or the program numbers people, by asking SQLite for
 * PartID's column metadata. highestUsed, handOut and keepDeleted each ask giver first. With
 * Giver::File they leave numbering to SQLite, and highestUsed also reads its sqlite_sequence
 * counter. With Giver::Program they read and record the used-number mark through UsedNumbers,
 * using one Kind that names the PersonNumbers table and MBTI.PartID. refusal counts PartID faults
 * only when isKey finds the column is not the row's own number.
 */
#include "data/PersonNumbers.h"

#include <sqlite3.h>

#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/Schema.h"
#include "data/UsedNumbers.h"

#include <QSqlRecord>
#include <QStringList>

namespace PersonNumbers {
namespace {

const UsedNumbers::Kind& people()
{
    // Built once; every UsedNumbers call here passes this same Kind.
    static const UsedNumbers::Kind k{kTable, {{QStringLiteral("MBTI"), QStringLiteral("PartID")}}};
    return k;
}

// "1 person has ..." / "3 people have ...".
QString counted(qint64 n, const char* one, const char* many)
{
    // For example, counted(3, "has no number", "have no number") gives "3 people have no number".
    return n == 1 ? QStringLiteral("1 person %1").arg(QLatin1String(one))
                  : QStringLiteral("%1 people %2").arg(n).arg(QLatin1String(many));
}

// Whether PartID is the table's key: the one column of its primary key,
// declared INTEGER, in a table with row numbers, where SQLite makes it the
// row's own number (never empty, never twice, always whole).
std::optional<bool> isKey(const QSqlDatabase& db, const QString& schema, QString* error)
{
    // The result is 1 only when all three hold: exactly one primary-key column, PartID typed
    // INTEGER at key position 1, and the table not WITHOUT ROWID (wr = 0). The schema is bound
    // once for each of the three placeholders.
    const auto rows = Database::readAll(
        db,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM pragma_table_info('MBTI', ?) WHERE pk > 0) = 1 "
                       "AND (SELECT upper(type) = 'INTEGER' AND pk = 1 FROM pragma_table_info('MBTI', ?) "
                       "WHERE lower(name) = 'partid') "
                       "AND (SELECT wr = 0 FROM pragma_table_list('MBTI') WHERE schema = ?)"),
        {schema, schema, schema}, error);
    if (!rows)
        return std::nullopt;
    // No row, or a result other than 1, counts as not the key.
    return !rows->empty() && rows->front().value(0).toLongLong() == 1;
}

} // namespace

std::optional<Giver> giver(const QSqlDatabase& db, const QString& schema, QString* error)
{
    sqlite3* h = Database::handleOf(db);
    if (!h) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return std::nullopt;
    }
    int notNull = 0, primaryKey = 0, autoIncrement = 0;
    // Only the autoIncrement flag is used. The call fails when MBTI or PartID does not exist in
    // the schema, and the handle's error is then put into words by FileProblem::describe.
    const int rc = sqlite3_table_column_metadata(h, schema.toUtf8().constData(), "MBTI", "PartID", nullptr, nullptr,
                                                 &notNull, &primaryKey, &autoIncrement);
    if (rc != SQLITE_OK) {
        if (error)
            *error = FileProblem::describe(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), h);
        return std::nullopt;
    }
    return autoIncrement ? Giver::File : Giver::Program;
}

QString refusalText(const QString& path, const Faults& f)
{
    if (f.isEmpty())
        return {};
    QStringList parts;
    if (f.without > 0)
        parts << counted(f.without, "has no number", "have no number");
    if (f.notWhole > 0)
        parts << counted(f.notWhole, "has a number that is not a plain whole number",
                         "have numbers that are not plain whole numbers");
    if (f.shared > 0)
        parts << counted(f.shared, "has the same number as another person", "have the same number as other people");
    // parts holds at least one entry here because f is not empty. With all three faults the result
    // reads "a, b and c"; with one fault it is that part alone.
    const QString last = parts.takeLast();
    const QString listed = parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("%1 can't be used: every person in it needs a number of their own, a whole number in the "
                          "column PartID of the table MBTI, and %2.")
        .arg(path, listed);
}

QString refusal(const QSqlDatabase& db, const QString& schema, const QString& path)
{
    QString error;
    const auto key = isKey(db, schema, &error);
    if (!key)
        return QStringLiteral("%1 can't be read: %2").arg(path, error);
    if (*key)
        return {};
    // A number is whole when the file finds it equal to the whole number it
    // shows, as it does when a window looks the person up by that number.
    const auto rows = Database::readAll(
        db,
        QStringLiteral("SELECT COUNT(*) - COUNT(PartID), COUNT(PartID) - COUNT(w), COUNT(w) - COUNT(DISTINCT w) "
                       "FROM (SELECT PartID, CASE WHEN PartID = CAST(PartID AS INTEGER) + 0 "
                       "THEN CAST(PartID AS INTEGER) END AS w FROM %1.MBTI)")
            .arg(Schema::quoted(schema)),
        {}, &error);
    if (!rows || rows->empty())
        return QStringLiteral("%1 can't be read: %2").arg(path, error);
    const QSqlRecord& r = rows->front();
    return refusalText(path, Faults{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong()});
}

std::optional<qint64> highestUsed(const QSqlDatabase& db, const QString& schema, QString* error)
{
    const auto who = giver(db, schema, error);
    if (!who)
        return std::nullopt;
    if (*who == Giver::Program)
        return UsedNumbers::highestUsed(db, schema, people(), error);
    // The largest PartID still carried in MBTI; below it comes the AUTOINCREMENT counter.
    const auto carried = UsedNumbers::largest(db, schema, QStringLiteral("MBTI"), QStringLiteral("PartID"), error);
    // The file's AUTOINCREMENT counter: the highest number SQLite has given,
    // or been given, in MBTI.
    const auto counter = Database::readAll(
        db, QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = 'MBTI'").arg(Schema::quoted(schema)), {},
        error);
    if (!carried || !counter)
        return std::nullopt;
    // A missing sqlite_sequence row counts as 0. For example, with 40 carried and a counter of 57
    // after deletions, 57 is returned.
    return qMax(*carried, counter->empty() ? 0 : counter->front().value(0).toLongLong());
}

std::optional<qint64> handOut(const QSqlDatabase& db, const QString& schema, int count, QString* error)
{
    const auto who = giver(db, schema, error);
    if (!who)
        return std::nullopt;
    // A zero result tells the caller to store the rows without a PartID; a count of zero or less
    // needs no numbers either.
    if (*who == Giver::File || count <= 0)
        return 0;
    const auto highest = UsedNumbers::highestUsed(db, schema, people(), error);
    if (!highest)
        return std::nullopt;
    const auto first = UsedNumbers::next(*highest, 0, count);
    if (!first) {
        if (error)
            *error = QStringLiteral("This data file already holds the largest person number there can be; no "
                                    "further person can be added.");
        return std::nullopt;
    }
    // Records the last number of the block as used, widened to qint64 before count is added. For
    // example, a first of 11 with a count of 3 keeps 13.
    if (!UsedNumbers::keep(db, schema, people(), qint64(*first) + count - 1, error))
        return std::nullopt;
    return *first;
}

bool keepDeleted(const QSqlDatabase& db, const QString& schema, qint64 partId, QString* error)
{
    const auto who = giver(db, schema, error);
    if (!who)
        return false;
    // Where SQLite gives the numbers, nothing needs recording: AUTOINCREMENT already never gives a
    // number twice.
    return *who == Giver::File || UsedNumbers::keep(db, schema, people(), partId, error);
}

} // namespace PersonNumbers
