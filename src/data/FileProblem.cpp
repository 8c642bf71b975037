#include "data/FileProblem.h"

#include "data/Database.h"
#include "platform/WriteFailure.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <cerrno>
#include <optional>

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
QString halfWrittenText(const QString& head, const QString& file, bool dataFile)
{
    const QFileInfo f(file);
    const QString journal = file + QStringLiteral("-journal");
    const QString folder = f.absolutePath();
    const bool fileReadOnly = f.exists() && !f.isWritable();
    const bool journalReadOnly = QFileInfo::exists(journal) && !QFileInfo(journal).isWritable();
    const bool folderReadOnly = !QFileInfo(folder).isWritable();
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

} // namespace

QString text(Cause c, const QString& file, bool dataFile)
{
    const QString what = (dataFile ? QStringLiteral("the data file ") : QStringLiteral("the file ")) + file;
    QString head = what;
    head[0] = head[0].toUpper();
    switch (c) {
    case Cause::Moved:
        return QStringLiteral("%1 was moved, renamed or deleted after the program opened it. Put it back where it "
                              "was, under the same name, or choose it again with File > Choose Database.")
            .arg(head);
    case Cause::ReadOnly:
        // Every change writes a journal beside the file first: a writable
        // file in a folder that can't be written can't be changed either,
        // and it is the folder that must be made writable.
        if (const QFileInfo f(file); f.isWritable() && !QFileInfo(f.absolutePath()).isWritable())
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
        if (const QString folder = QFileInfo(file).absolutePath(); !QFileInfo(folder).isWritable())
            return QStringLiteral("%1 is damaged and can't be read. The program makes it anew at its next start "
                                  "only when it may write in the folder %2: make that folder writable, then start "
                                  "the program again.")
                .arg(head, folder);
        return QStringLiteral("%1 is damaged and can't be read; the program makes it anew at its next start.")
            .arg(head);
    case Cause::HalfWritten:
        return halfWrittenText(head, file, dataFile);
    case Cause::Other:
        break;
    }
    return {};
}

bool isReadOnly(const QString& path)
{
    const QFileInfo f(path);
    return !f.isWritable() || !QFileInfo(f.absolutePath()).isWritable();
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
int systemError(int extendedCode, sqlite3* h, const QList<OpenFile>& files)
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
            && error != 0)
            return error;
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
    const int error = systemError(extendedCode, h, files);
    if (error == 0 && primary != SQLITE_FULL)
        return std::nullopt;
    return WriteFailure::reason(error == 0 ? ENOSPC : error);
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
