#include "data/GroupCopy.h"

#include "data/AttachedFile.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/FileProblem.h"
#include "data/GroupList.h"
#include "data/GroupNumbers.h"
#include "data/PersonNumbers.h"
#include "data/Schema.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>

namespace GroupCopy {
namespace {

// The schema name of the attached target file.
const QString kTarget = QStringLiteral("copytarget");
// Participants of the group whose PartID the target may have used.
const QString kTaken = QStringLiteral("temp.copy_taken");
// The tag of a new file's working name.
const QString kWorkingTag = QStringLiteral("copy");

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) {
        if (fa.canonicalFilePath() == fb.canonicalFilePath())
            return true;
        // Another name of the same file (a hard link) is the same file too.
        struct stat sa {}, sb {};
        return ::stat(QFile::encodeName(fa.absoluteFilePath()).constData(), &sa) == 0
            && ::stat(QFile::encodeName(fb.absoluteFilePath()).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
            && sa.st_ino == sb.st_ino;
    }
    // A file that does not exist yet still may not take the name of one
    // the program finds without regard to case.
    return QDir::cleanPath(fa.absoluteFilePath()).compare(QDir::cleanPath(fb.absoluteFilePath()), Qt::CaseInsensitive)
        == 0;
}

bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error)
{
    if (!q.prepare(sql)) {
        *error = FileProblem::describe(q);
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *error = FileProblem::describe(q);
        return false;
    }
    return true;
}

// The columns of `table` that travel: those both files have, in the
// source's order and spelling, without `leaveOut`. `missing` gets the
// source's columns that the target lacks.
QStringList travelling(const QSqlDatabase& db, const QString& table, const QStringList& leaveOut, QStringList* missing)
{
    const QStringList source = Database::columnsOf(db, Database::kDataSchema, table);
    QSet<QString> target;
    for (const QString& c : Database::columnsOf(db, kTarget, table))
        target.insert(c.toLower());
    QStringList out;
    for (const QString& c : source) {
        bool left = false;
        for (const QString& l : leaveOut)
            left = left || c.compare(l, Qt::CaseInsensitive) == 0;
        if (left)
            continue;
        if (target.contains(c.toLower()))
            out << c;
        else
            *missing << c;
    }
    return out;
}

QString columnList(const QStringList& cols, const QString& prefix = {})
{
    QStringList q;
    for (const QString& c : cols)
        q << prefix + Schema::quoted(c);
    return q.join(QStringLiteral(", "));
}

void removeFile(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

std::function<void(Step)>& stepHook()
{
    static std::function<void(Step)> hook;
    return hook;
}

void reached(Step s)
{
    if (stepHook())
        stepHook()(s);
}

// Writes the group row and its participants into the target under a new
// group number (out->newGroupId), counting them in *out.
bool copyRows(const QSqlDatabase& db, int groupId, const QStringList& groupCols, const QStringList& personCols,
              Outcome* out, QString* err)
{
    const QString src = Database::kDataSchema;
    // The group is asked for in this transaction: another copy of the
    // program may have deleted it, or moved it elsewhere, since it was
    // picked.
    const std::optional<bool> there = GroupList::exists(db, groupId, err);
    if (!there)
        return false;
    if (!*there) {
        *err = Database::kGroupGoneText;
        return false;
    }
    // The group's number in the target: above every number it has used.
    const std::optional<qint64> highest = GroupNumbers::highestUsed(db, kTarget, err);
    if (!highest)
        return false;
    const std::optional<int> number = GroupNumbers::next(*highest, 0);
    if (!number) {
        *err = QStringLiteral("the target file already holds the largest group number there can be");
        return false;
    }
    out->newGroupId = *number;
    if (!GroupNumbers::keep(db, kTarget, out->newGroupId, err))
        return false;
    QSqlQuery q(db);

    // The group row.
    if (!exec(q,
              QStringLiteral("INSERT INTO %1.Groups (GroupID%2) SELECT ?%3 FROM %4.Groups AS S WHERE S.GroupID = ?")
                  .arg(kTarget, groupCols.isEmpty() ? QString() : QStringLiteral(", ") + columnList(groupCols),
                       groupCols.isEmpty() ? QString() : QStringLiteral(", ") + columnList(groupCols, "S."), src),
              {out->newGroupId, groupId}, err))
        return false;
    if (q.numRowsAffected() != 1) {
        *err = QStringLiteral("the group row did not arrive");
        return false;
    }

    // The participants: first those whose PartID the target has never used
    // (they keep it), then the others, numbered after every number it has
    // used: a number it holds, or gave to someone deleted since, is never
    // given to another person there.
    const std::optional<qint64> used = PersonNumbers::highestUsed(db, kTarget, err);
    if (!used)
        return false;
    if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS %1").arg(kTaken), {}, err)
        || !exec(q,
                 QStringLiteral("CREATE TABLE %1 AS SELECT S.PartID AS PartID FROM %2.MBTI AS S "
                                "WHERE S.GroupID = ? AND CAST(S.PartID AS INTEGER) <= ?")
                     .arg(kTaken, src),
                 {groupId, *used}, err))
        return false;
    const QString cols = personCols.isEmpty() ? QString() : QStringLiteral(", ") + columnList(personCols);
    const QString srcCols = personCols.isEmpty() ? QString() : QStringLiteral(", ") + columnList(personCols, "S.");
    if (!exec(q,
              QStringLiteral("INSERT INTO %1.MBTI (GroupID, PartID%2) SELECT ?, S.PartID%3 FROM %4.MBTI AS S "
                             "WHERE S.GroupID = ? AND S.PartID NOT IN (SELECT PartID FROM %5) ORDER BY S.PartID")
                  .arg(kTarget, cols, srcCols, src, kTaken),
              {out->newGroupId, groupId}, err))
        return false;
    const int kept = q.numRowsAffected();
    // Where the program numbers the target's people, the others get the
    // numbers after every one it has used; otherwise the target's own.
    if (!exec(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(kTaken), {}, err) || !q.next())
        return false;
    const int taken = q.value(0).toInt();
    q.finish();
    const std::optional<qint64> first = PersonNumbers::handOut(db, kTarget, taken, err);
    if (!first)
        return false;
    const QString numbered = *first == 0 ? QString() : QStringLiteral(", PartID");
    const QString numbers =
        *first == 0 ? QString() : QStringLiteral(", %1 + row_number() OVER (ORDER BY S.PartID)").arg(*first - 1);
    if (!exec(q,
              QStringLiteral("INSERT INTO %1.MBTI (GroupID%2%3) SELECT ?%4%5 FROM %6.MBTI AS S "
                             "WHERE S.GroupID = ? AND S.PartID IN (SELECT PartID FROM %7) ORDER BY S.PartID")
                  .arg(kTarget, numbered, cols, numbers, srcCols, src, kTaken),
              {out->newGroupId, groupId}, err))
        return false;
    out->renumbered = q.numRowsAffected();
    out->people = kept + out->renumbered;
    if (!exec(q, QStringLiteral("SELECT COUNT(*) FROM %1.MBTI WHERE GroupID = ?").arg(src), {groupId}, err) || !q.next())
        return false;
    if (q.value(0).toInt() != out->people) {
        *err = QStringLiteral("%1 of the group's %2 participants arrived").arg(out->people).arg(q.value(0).toInt());
        return false;
    }
    q.finish();
    return exec(q, QStringLiteral("DROP TABLE %1").arg(kTaken), {}, err);
}

// Deletes the group from the current data file, its `people` participants
// before it; false when other rows than those would go.
bool deleteRows(const QSqlDatabase& db, int groupId, int people, QString* err)
{
    const QString src = Database::kDataSchema;
    QSqlQuery q(db);
    // Their numbers stay used where the program numbers people.
    if (!exec(q, QStringLiteral("SELECT MAX(CAST(PartID AS INTEGER)) FROM %1.MBTI WHERE GroupID = ?").arg(src),
              {groupId}, err)
        || !q.next())
        return false;
    const QVariant highest = q.value(0);
    q.finish();
    if (!highest.isNull() && !PersonNumbers::keepDeleted(db, src, highest.toLongLong(), err))
        return false;
    if (!exec(q, QStringLiteral("DELETE FROM %1.MBTI WHERE GroupID = ?").arg(src), {groupId}, err))
        return false;
    if (q.numRowsAffected() != people) {
        *err = QStringLiteral("the participants could not all be deleted");
        return false;
    }
    if (!exec(q, QStringLiteral("DELETE FROM %1.Groups WHERE GroupID = ?").arg(src), {groupId}, err))
        return false;
    if (q.numRowsAffected() != 1) {
        *err = QStringLiteral("the group row could not be deleted");
        return false;
    }
    // Its number is not handed out again in the current data file.
    return GroupNumbers::keep(db, src, groupId, err);
}

} // namespace

void setStepHook(std::function<void(Step)> hook)
{
    stepHook() = std::move(hook);
}

QString refusal(const QString& path, const QString& currentDataFile)
{
    if (!currentDataFile.isEmpty() && sameFile(path, currentDataFile))
        return QStringLiteral("You can't copy or move a group into %1: it is the data file you are using now.")
            .arg(path);
    for (const QString& own : {Database::frontEndPath(), Database::templatePath(), Database::pairDatabasePath(),
                               Paths::inProgramFolder(Database::kDemographicsName)})
        if (sameFile(path, own))
            return QStringLiteral("You can't copy or move a group into %1: it is one of the program's own files.")
                .arg(path);
    return {};
}

Outcome run(int groupId, const QString& target, Target where, Kind kind)
{
    Outcome out;
    // What killed runs left behind in the folder is of no use to anyone: a
    // new file takes its name only once complete, and before anything
    // leaves the current data file.
    DataFile::removeStaleWorkingFiles(QFileInfo(target).absolutePath(), kWorkingTag);

    Database::Connection c = Database::open();
    if (!c.isOpen()) {
        out.error = c.error();
        return out;
    }
    out.error = refusal(target, c.dataFilePath());
    if (!out.error.isEmpty()) {
        out.refused = true;
        return out;
    }
    QSqlDatabase db = c.db();
    {
        const auto found = Database::readAll(db,
                                             QStringLiteral("SELECT COUNT(*) FROM %1.Groups WHERE GroupID = ?")
                                                 .arg(Database::kDataSchema),
                                             {groupId}, &out.error);
        if (!found) {
            out.error = QStringLiteral("The current data file %1 can't be read: %2").arg(c.dataFilePath(), out.error);
            return out;
        }
        if (found->front().value(0).toInt() != 1) {
            out.error = Database::kGroupGoneText;
            return out;
        }
    }

    // A new file is written under a working name in the same folder and
    // renamed into place once it is committed: a run that is killed leaves
    // nothing under the name, so a retry finds the way free.
    bool made = false;
    QString file = target;
    if (where == Target::NewFile) {
        if (QFileInfo::exists(target)) {
            out.error = QStringLiteral("%1 could not be made: the file already exists").arg(target);
            return out;
        }
        file = DataFile::workingName(target, kWorkingTag);
        removeFile(file);
        out.error = DataFile::createFromTemplate(file);
        if (!out.error.isEmpty()) {
            removeFile(file);
            out.error.replace(file, target);
            return out;
        }
        made = true;
        reached(Step::FileMade);
    } else {
        const DataFile::Check why = DataFile::check(target);
        if (why != DataFile::Check::Ok) {
            out.error = DataFile::problemText(target, why);
            out.refused = true;
            return out;
        }
        // People arrive there under numbers of their own, or not at all.
        {
            Database::Connection t = Database::openFile(target, true);
            out.error = t.isOpen() ? PersonNumbers::refusal(t.db(), QStringLiteral("main"), target) : t.error();
        }
        if (!out.error.isEmpty()) {
            out.refused = true;
            return out;
        }
    }
    // From here on a new file whose group did not stay is removed.
    auto fail = [&](const QString& error) {
        out.ok = false;
        out.error = error;
        if (made) {
            db = QSqlDatabase(); // the last handle goes before the connection
            c.close();
            removeFile(file);
            out.newFileRemoved = !QFileInfo::exists(file);
        }
        return out;
    };

    QString err = Database::attachFile(db, file, kTarget);
    if (!err.isEmpty())
        return fail(err);

    // One commit over two files is atomic only with rollback journals.
    for (const QString& schema : {Database::kDataSchema, kTarget}) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) && q.next()
            && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
            q.finish();
            q.exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
        }
    }

    QStringList lostGroups, lostPeople;
    const QStringList groupCols = travelling(db, QStringLiteral("Groups"), {QStringLiteral("GroupID")}, &lostGroups);
    const QStringList personCols =
        travelling(db, QStringLiteral("MBTI"), {QStringLiteral("GroupID"), QStringLiteral("PartID")}, &lostPeople);
    if (kind == Kind::Move && !(lostGroups.isEmpty() && lostPeople.isEmpty())) {
        Database::detachFile(db, kTarget);
        return fail(QStringLiteral("The file %1 has no place for %2; moving the group there would lose those values.")
                        .arg(target, (lostGroups + lostPeople).join(QStringLiteral(", "))));
    }

    // Into an existing file a move is one commit over both files: the group
    // is in exactly one of them whatever happens. A new file first gets its
    // name; only then does a move take the group out of the current data
    // file, so that a run killed at any point leaves the group whole there
    // (and at worst in both files), never in a working file alone.
    const bool deleteNow = kind == Kind::Move && !made;
    bool committed = Database::inTransaction(db, [&] {
        // The files written are locked before anything is read from them.
        if (!Database::lockForWriting(db, kTarget, &err)
            || (deleteNow && !Database::lockForWriting(db, Database::kDataSchema, &err)))
            return false;
        if (!copyRows(db, groupId, groupCols, personCols, &out, &err))
            return false;
        if (deleteNow && !deleteRows(db, groupId, out.people, &err))
            return false;
        reached(Step::Arrived);
        return true;
    }, &err);
    if (!committed && err.isEmpty())
        err = db.lastError().text();
    Database::detachFile(db, kTarget);
    if (!committed)
        return fail(err);
    if (made) {
        reached(Step::Committed);
        // Never over a file that appeared meanwhile.
        if (!QFile::rename(file, target))
            return fail(QStringLiteral("%1 could not be made: the finished file could not be given its name").arg(target));
        file = target;
        reached(Step::Placed);
        if (kind == Kind::Move) {
            committed = Database::inTransaction(db, [&] {
                if (!deleteRows(db, groupId, out.people, &err))
                    return false;
                reached(Step::Deleted);
                return true;
            }, &err);
            if (!committed) {
                // The group is still whole in the current data file: the
                // new file goes again.
                return fail(err.isEmpty() ? db.lastError().text() : err);
            }
        }
    }
    out.ok = true;
    out.error.clear();
    return out;
}

} // namespace GroupCopy
