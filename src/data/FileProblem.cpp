#include "data/FileProblem.h"

#include "data/DataFile.h"
#include "data/Database.h"
#include "data/RawSqlite.h"
#include "platform/WriteFailure.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace FileProblem {

Cause causeOf(int extendedCode)
{
    if (extendedCode == SQLITE_READONLY_DBMOVED)
        return Cause::Moved;
    if (extendedCode == SQLITE_READONLY_ROLLBACK)
        return Cause::HalfWritten;
    switch (extendedCode & 0xff) {
    case SQLITE_READONLY: return Cause::ReadOnly;
    // (SQLITE_LOCKED is a conflict inside this program's own connection,
    // never another program's lock.)
    case SQLITE_BUSY: return Cause::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Cause::Damaged;
    default: return Cause::Other;
    }
}

Cause causeOf(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? causeOf(code) : Cause::Other;
}

namespace {

// Whether this process may do `mode` (W_OK, R_OK, X_OK) to `path` with the
// rights it has now: a process that gave up root's override of them is
// asked as any other user is (access() would ask for its user's rights).
bool may(const QString& path, int mode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

bool mayWrite(const QString& path)
{
    return may(path, W_OK);
}

// The first folder on the way to `path`, from the top, that this process
// may not open (search); empty when it may open them all.
QString closedFolderOn(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString at;
    for (const QString& part : QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        if (!may(at, X_OK))
            return at;
    }
    return {};
}

// Words that go in the middle of a sentence, made a sentence of their own.
QString sentence(const QString& words)
{
    return words.isEmpty() ? words : words[0].toUpper() + words.mid(1) + QLatin1Char('.');
}

// Why a write was refused for want of room, in the middle of a sentence,
// and what helps, as a sentence of its own.
struct NoRoom {
    QString why;
    QString help;
    QString undone; // when the program undoes a save the system refused
};

NoRoom noRoom(int error)
{
    if (error == EFBIG)
        return {WriteFailure::pastSizeLimit(), sentence(WriteFailure::withoutSizeLimit()),
                QStringLiteral("when it opens the file without that limit")};
    if (error == EDQUOT)
        return {QStringLiteral("this user's share of the disk is used up"),
                QStringLiteral("Make room in this user's share of the disk, then try again."),
                QStringLiteral("when it opens the file with room in this user's share of the disk")};
    return {WriteFailure::reason(ENOSPC), QStringLiteral("Make room on the disk, then try again."),
            QStringLiteral("when it opens the file with room on its disk")};
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& parts)
{
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.constLast();
}

// A write cut short, its journal beside the file: what SQLite did with it
// depends on what this process may write. It undoes the write in the file
// from the journal, which needs the file and the journal writable, and
// then removes the journal, which needs the folder writable: without that
// the file is whole again, yet every opening finds the journal and fails.
// With nothing read-only, it is the system that refuses the writes that
// undo it, for want of room (`refused`: a file past the file-size limit
// whose journal holds pages beyond it, a full disk); the file is whole with
// its journal, which must stay.
QString halfWrittenText(const QString& head, const QString& file, bool dataFile, int refused)
{
    const QFileInfo f(file);
    const QString journal = file + QStringLiteral("-journal");
    const QString folder = f.absolutePath();
    const bool fileReadOnly = f.exists() && !mayWrite(file);
    const bool journalReadOnly = QFileInfo::exists(journal) && !mayWrite(journal);
    const bool folderReadOnly = !mayWrite(folder);
    if (!fileReadOnly && !journalReadOnly && !folderReadOnly && isNoRoom(refused)) {
        const NoRoom n = noRoom(refused);
        return QStringLiteral("%1 was left half written: the system refused a %2 into it (%3), and refuses to undo "
                              "it for the same reason. Nothing %4 it is lost: its journal %5 holds what undoes the "
                              "unfinished %2, and the program undoes it %6. Keep the journal beside the file. %7")
            .arg(head, dataFile ? QStringLiteral("save") : QStringLiteral("write"), n.why,
                 dataFile ? QStringLiteral("saved in") : QStringLiteral("in"), journal, n.undone, n.help);
    }
    const QString stopped = dataFile
        ? QStringLiteral("%1 was left half written when the program or the computer stopped during a save").arg(head)
        : QStringLiteral("%1 was left half written when the program or the computer stopped").arg(head);
    const QString lost = dataFile ? QStringLiteral(" Nothing saved in it is lost: make") : QStringLiteral(" Make");
    const QString again = dataFile ? QStringLiteral("then choose it again with File > Choose Database.")
                                   : QStringLiteral("then start the program again.");
    if (folderReadOnly && !fileReadOnly && !journalReadOnly)
        return stopped
            + QStringLiteral(". The unfinished %1 has been undone in the file, which is whole again, but it can't be "
                             "opened while its journal %2 is there, and the journal can't be removed while the folder "
                             "%3 is read-only.%4 the folder writable, %5")
                  .arg(dataFile ? QStringLiteral("save") : QStringLiteral("write"), journal, folder, lost, again);
    QStringList named, what;
    if (fileReadOnly || !journalReadOnly) {
        named << QStringLiteral("the file");
        what << QStringLiteral("the file");
    }
    if (journalReadOnly) {
        named << QStringLiteral("its journal %1").arg(journal);
        what << QStringLiteral("the journal");
    }
    if (folderReadOnly || (!fileReadOnly && !journalReadOnly)) {
        named << (dataFile ? QStringLiteral("its folder") : QStringLiteral("the program folder"));
        what << named.constLast();
    }
    return stopped
        + QStringLiteral(", and that can't be undone while %1 %2 read-only.%3 %4 writable, %5")
              .arg(listed(named), named.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), lost, listed(what),
                   again);
}

// "The data file <file>" or, for one of the program's own, "The file <file>".
QString headOf(const QString& file, bool dataFile)
{
    return (dataFile ? QStringLiteral("The data file ") : QStringLiteral("The file ")) + file;
}

QString halfWrittenText(const QString& file, bool dataFile, int refused)
{
    return halfWrittenText(headOf(file, dataFile), file, dataFile, refused);
}

} // namespace

QString text(Cause c, const QString& file, bool dataFile)
{
    const QString head = headOf(file, dataFile);
    QString what = head;
    what[0] = what[0].toLower();
    switch (c) {
    case Cause::Moved:
        return QStringLiteral("%1 was moved, renamed or deleted after the program opened it. Put it back where it "
                              "was, under the same name, or choose it again with File > Choose Database.")
            .arg(head);
    case Cause::ReadOnly:
        // Every change writes a journal beside the file first: a writable
        // file in a folder that can't be written can't be changed either,
        // and it is the folder that must be made writable.
        if (const QFileInfo f(file); mayWrite(file) && !mayWrite(f.absolutePath()))
            return QStringLiteral("%1 can't be changed while its folder %2 is read-only: every change writes a journal "
                                  "beside the file first. Make the folder writable, then try again.")
                .arg(head, f.absolutePath());
        return QStringLiteral("%1 is read-only; changes cannot be saved.").arg(head);
    case Cause::Locked:
        return QStringLiteral("Another program is using %1. Try again when it has finished with it.").arg(what);
    case Cause::Damaged:
        // A program file is made anew at the next start; a data file only
        // its owner can mend.
        if (dataFile)
            return QStringLiteral("%1 is damaged and can't be read; use a backup copy.").arg(file);
        // Only where the program may write can it make the file anew.
        if (const QString folder = QFileInfo(file).absolutePath(); !mayWrite(folder))
            return QStringLiteral("%1 is damaged and can't be read. The program makes it anew at its next start "
                                  "only when it may write in the folder %2: make that folder writable, then start "
                                  "the program again.")
                .arg(head, folder);
        return QStringLiteral("%1 is damaged and can't be read; the program makes it anew at its next start.")
            .arg(head);
    case Cause::HalfWritten: {
        // Where nothing is read-only, SQLite says why it can't undo the
        // write when it tries again.
        int refused = 0;
        if (!isReadOnly(file) && !isReadOnly(file + QStringLiteral("-journal")))
            RawSqlite::recoveredHeadOf(file, &refused);
        return halfWrittenText(file, dataFile, refused);
    }
    case Cause::NoAccess:
        if (const QString folder = closedFolderOn(file); !folder.isEmpty())
            return QStringLiteral("%1 can't be reached: this user may not open the folder %2 on the way to it. Give "
                                  "this user the right to open that folder, then try again.")
                .arg(head, folder);
        return QStringLiteral("%1 can't be read: this user may not read it. Give this user the right to read and "
                              "write it, then try again.")
            .arg(head);
    case Cause::Other:
        break;
    }
    return {};
}

bool isReadOnly(const QString& path)
{
    return !mayWrite(path) || !mayWrite(QFileInfo(path).absolutePath());
}

bool isNoRoom(int error)
{
    return error == EFBIG || error == ENOSPC || error == EDQUOT;
}

bool isOutOfReach(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return errno == EACCES;
    return !S_ISDIR(st.st_mode) && !may(path, R_OK) && errno == EACCES;
}

QString noRoomText(const QString& file, int error, bool dataFile)
{
    const NoRoom n = noRoom(error);
    return QStringLiteral("%1 could not be changed: %2. It is as it was before the change. %3")
        .arg(headOf(file, dataFile), n.why, n.help);
}

QString notMadeText(const QString& file, int error, const QString& words)
{
    const QString folder = QFileInfo(file).absolutePath();
    if ((error == EACCES || error == EPERM || error == EROFS) && !mayWrite(folder))
        return QStringLiteral("The new data file %1 can't be made while its folder %2 is read-only. Make the folder "
                              "writable, then try again.")
            .arg(file, folder);
    if (isNoRoom(error)) {
        const NoRoom n = noRoom(error);
        return QStringLiteral("The new data file %1 could not be made: %2. %3").arg(file, n.why, n.help);
    }
    return QStringLiteral("The new data file %1 could not be made: %2.").arg(file, WriteFailure::reason(error, words));
}

namespace {

struct OpenFile {
    QString schema;
    QString path;
};

// The files of the connection, the attached ones first (in the order they
// were attached), then the main one; temporary ones left out.
QList<OpenFile> filesOf(sqlite3* h)
{
    QList<OpenFile> attached;
    OpenFile main;
    sqlite3_stmt* st = nullptr;
    if (!h || sqlite3_prepare_v2(h, "PRAGMA database_list", -1, &st, nullptr) != SQLITE_OK)
        return {};
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto column = [st](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        };
        const OpenFile f{column(1), column(2)};
        if (f.path.isEmpty() || f.schema == QLatin1String("temp"))
            continue;
        if (f.schema == QLatin1String("main"))
            main = f;
        else
            attached << f;
    }
    sqlite3_finalize(st);
    if (!main.path.isEmpty())
        attached << main;
    return attached;
}

bool isProgramFile(const QString& path);

bool fits(Cause c, const OpenFile& f, sqlite3* h)
{
    switch (c) {
    case Cause::Moved: return !QFileInfo(f.path).isFile();
    case Cause::ReadOnly:
    case Cause::HalfWritten:
        return (h && sqlite3_db_readonly(h, f.schema.toUtf8().constData()) == 1) || isReadOnly(f.path);
    case Cause::Damaged: return !isProgramFile(f.path);
    default: return false;
    }
}

bool isProgramFile(const QString& path)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    if (p.isEmpty())
        return false;
    for (const QString& own : {Database::frontEndPath(), Database::templatePath(), Database::pairDatabasePath()})
        if (QFileInfo(own).canonicalFilePath() == p)
            return true;
    return false;
}

// The system's error number for the failure `extendedCode` of the
// connection, 0 when none is known. SQLite keeps it for a statement that
// failed on its way, but not for a write refused while a transaction is
// committed (an explicit COMMIT, or a statement's own at its end): each
// open file keeps the number of its last failed call then, which is
// asked of the files of the connection when the failure was a write.
// The file it was, where known, goes to *file.
int systemError(int extendedCode, sqlite3* h, const QList<OpenFile>& files, QString* file)
{
    if (!h)
        return 0;
    if (const int error = sqlite3_system_errno(h))
        return error;
    switch (extendedCode) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
        break;
    default:
        return 0;
    }
    for (const OpenFile& f : files) {
        int error = 0;
        if (sqlite3_file_control(h, f.schema.toUtf8().constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK
            && error != 0) {
            *file = f.path;
            return error;
        }
    }
    return 0;
}

// A write the system refused (a full disk, a file past the size limit, a
// file made read-only while it was open, a journal that could not be made
// beside a file in a read-only folder), in the words every other write of
// the program uses; nothing when SQLite's failure was no such write. (SQLite
// tells a folder that refuses the journal as read-only only where the
// system says "permission denied"; a folder marked immutable, or one the
// system refuses otherwise, is a journal it can't open.)
std::optional<QString> failedWrite(int extendedCode, sqlite3* h)
{
    const int primary = extendedCode & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN)
        return std::nullopt;
    const QList<OpenFile> files = filesOf(h);
    for (const OpenFile& f : files)
        if (isReadOnly(f.path))
            return text(Cause::ReadOnly, f.path, !isProgramFile(f.path));
    if (primary == SQLITE_CANTOPEN)
        return std::nullopt;
    QString known; // the file the system refused, where SQLite says
    int error = systemError(extendedCode, h, files, &known);
    if (error == 0 && primary != SQLITE_FULL)
        return std::nullopt;
    if (error == 0)
        error = ENOSPC;
    if (!isNoRoom(error))
        return WriteFailure::reason(error);
    // Wanting room, the file is named, with what helps: a new data file
    // being made (under its working name), which is the one that grows,
    // else the one whose last failed call the system refused so, else the
    // data file.
    QString file;
    const auto pick = [&](const std::function<bool(const OpenFile&)>& fits) {
        for (const OpenFile& f : files)
            if (file.isEmpty() && fits(f))
                file = f.path;
    };
    pick([](const OpenFile& f) { return DataFile::isWorkingName(QFileInfo(f.path).fileName()); });
    if (file.isEmpty())
        file = known;
    pick([&](const OpenFile& f) {
        int last = 0;
        return sqlite3_file_control(h, f.schema.toUtf8().constData(), SQLITE_FCNTL_LAST_ERRNO, &last) == SQLITE_OK
            && last == error;
    });
    pick([](const OpenFile& f) { return !isProgramFile(f.path); });
    pick([](const OpenFile&) { return true; });
    if (file.isEmpty())
        return WriteFailure::reason(error);
    // A new data file is written under a working name of its own until it
    // is whole: it is that file that could not be made.
    if (DataFile::isWorkingName(QFileInfo(file).fileName()))
        return notMadeText(DataFile::finishedName(file), error);
    // A commit refused half way whose undo the system refuses as well
    // leaves the file whole only with its journal: that is what the user
    // must know. (SQLite has rolled the transaction back, or failed to, by
    // now; one still open holds the file, and is not waited for.)
    int refused = 0;
    if (sqlite3_get_autocommit(h)
        && RawSqlite::recoveredHeadOf(file, &refused) == RawSqlite::Head::Unrecovered && refused != 0)
        return halfWrittenText(file, !isProgramFile(file), refused);
    return noRoomText(file, error, !isProgramFile(file));
}

} // namespace

QString describe(int extendedCode, const QString& words, sqlite3* h)
{
    const Cause c = causeOf(extendedCode);
    if (c == Cause::Other)
        return failedWrite(extendedCode, h).value_or(words);
    const QList<OpenFile> files = filesOf(h);
    if (files.isEmpty())
        return words;
    OpenFile chosen = files.constFirst();
    for (const OpenFile& f : files)
        if (fits(c, f, h)) {
            chosen = f;
            break;
        }
    return text(c, chosen.path, !isProgramFile(chosen.path));
}

int refusedWrite(const QSqlDatabase& db)
{
    sqlite3* h = Database::handleOf(db);
    if (!h)
        return 0;
    // Each open file keeps the number of its last failed call, also
    // through a rollback; SQLite's own is that of its last I/O error.
    for (const OpenFile& f : filesOf(h)) {
        int error = 0;
        if (sqlite3_file_control(h, f.schema.toUtf8().constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK
            && error != 0)
            return error;
    }
    return sqlite3_system_errno(h);
}

QString describe(const QSqlError& e, const QSqlDriver* driver)
{
    bool ok = false;
    int code = e.nativeErrorCode().toInt(&ok);
    sqlite3* h = Database::handleOf(driver);
    // Qt keeps only SQLite's words of a failed commit (or begin, or
    // rollback); SQLite's code of it is still the connection's last.
    if (!ok && e.type() == QSqlError::TransactionError && h) {
        code = sqlite3_extended_errcode(h);
        ok = code != SQLITE_OK;
    }
    return ok ? describe(code, e.text(), h) : e.text();
}

QString describe(const QSqlError& e, const QSqlDatabase& db)
{
    return describe(e, db.driver());
}

QString describe(const QSqlQuery& q)
{
    return describe(q.lastError(), q.driver());
}

} // namespace FileProblem
