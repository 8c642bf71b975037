#include "data/DataFile.h"

#include "data/DataFileColumns.h"
#include "data/Database.h"
#include "data/RawSqlite.h"
#include "data/FileProblem.h"
#include "data/Schema.h"
#include "platform/Leftovers.h"
#include "platform/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFile {

Check check(const QString& path)
{
    const QFileInfo fi(path);
    // A file this user may not read is there all the same.
    if (FileProblem::isOutOfReach(path))
        return Check::NoAccess;
    // A pipe or a device under the name is no database, and is never
    // opened (a pipe would hold the program up).
    if (!fi.isFile())
        return fi.exists() && !fi.isDir() ? Check::NotSqlite : Check::Missing;
    if (isWorkingName(fi.fileName()))
        return Check::Unfinished;
    // A file that begins as a database and can't be read as one is a data
    // file damaged (an empty one: emptied by a full disk), not another file.
    switch (RawSqlite::recoveredHeadOf(path)) {
    case RawSqlite::Head::Missing: return Check::Missing;
    case RawSqlite::Head::NotSqlite: return Check::NotSqlite;
    case RawSqlite::Head::Empty:
    case RawSqlite::Head::CutShort: return Check::Damaged;
    case RawSqlite::Head::Unrecovered: return Check::HalfWritten;
    case RawSqlite::Head::Busy: return Check::Busy;
    case RawSqlite::Head::Whole: break;
    }
    // With a journal beside it again (another copy of the program writing
    // now, or killed meanwhile), only a connection that may write can read
    // the file.
    const bool halfDone = QFileInfo(path + QStringLiteral("-journal")).isFile();
    Database::Connection c = Database::openFile(path, !halfDone);
    if (!c.isOpen())
        return Check::Damaged;
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' "
                               "AND lower(name) IN ('groups', 'mbti')")))
        switch (FileProblem::causeOf(q.lastError())) {
        case FileProblem::Cause::Locked: return Check::Busy;
        case FileProblem::Cause::HalfWritten: return Check::HalfWritten;
        default: return Check::Damaged;
        }
    int found = 0;
    while (q.next())
        ++found;
    if (found != 2)
        return Check::NoTables;
    // The keys every query and window relies on, and a person's group.
    const std::optional<DataFileColumns::Missing> lacks = DataFileColumns::missingIn(c.db(), QStringLiteral("main"));
    if (!lacks)
        return Check::Damaged;
    return DataFileColumns::required(*lacks).isEmpty() ? Check::Ok : Check::NoKeys;
}

namespace {

// What the file at `path` is told for lacking key columns: it is read
// again, to name them.
QString lackingKeysText(const QString& path)
{
    Database::Connection c = Database::openFile(path, true);
    const std::optional<DataFileColumns::Missing> lacks =
        c.isOpen() ? DataFileColumns::missingIn(c.db(), QStringLiteral("main")) : std::nullopt;
    DataFileColumns::Missing keys = lacks ? DataFileColumns::required(*lacks) : DataFileColumns::Missing{};
    if (keys.isEmpty())
        keys = {{QStringLiteral("GroupID")}, {QStringLiteral("PartID"), QStringLiteral("GroupID")}};
    return DataFileColumns::notADataFileText(path, keys);
}

} // namespace

QString problemText(const QString& path, Check c)
{
    switch (c) {
    case Check::Ok:
        return {};
    case Check::Missing:
        return QStringLiteral("The file %1 can't be found.").arg(path);
    case Check::NotSqlite:
        return QStringLiteral("%1 is not a data file of this program (it is not a database this program can "
                              "read).")
            .arg(path);
    case Check::NoTables:
        return QStringLiteral("%1 is not a data file of this program (it has no tables Groups and MBTI).")
            .arg(path);
    case Check::NoKeys:
        return lackingKeysText(path);
    case Check::Busy:
        return FileProblem::text(FileProblem::Cause::Locked, path);
    case Check::Unfinished:
        return QStringLiteral("%1 is not a data file of this program (it was left behind by a copy or import "
                              "that did not finish).")
            .arg(path);
    case Check::Damaged:
        return FileProblem::text(FileProblem::Cause::Damaged, path);
    case Check::HalfWritten:
        return FileProblem::text(FileProblem::Cause::HalfWritten, path);
    case Check::NoAccess:
        return FileProblem::text(FileProblem::Cause::NoAccess, path);
    }
    return {};
}

QString copyFile(const QString& from, const QString& to, int* systemError)
{
    int ignored = 0;
    int& error = systemError ? *systemError : ignored;
    error = 0;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return QStringLiteral("the file already exists");
    const QString folder = QFileInfo(to).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(folder);
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return src.errorString();
    // Written by the system's own calls, so that what refused it (a folder
    // that takes no new file, the file-size limit, a full disk) is known;
    // a copy that fails is removed.
    const QByteArray name = QFile::encodeName(to);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    if (fd < 0) {
        error = errno;
        return WriteFailure::reason(error);
    }
    const auto failed = [&] {
        error = errno;
        ::close(fd);
        ::unlink(name.constData());
        return WriteFailure::reason(error);
    };
    QByteArray block;
    while (!(block = src.read(1 << 16)).isEmpty())
        for (qsizetype at = 0; at < block.size();) {
            const ssize_t n = ::write(fd, block.constData() + at, size_t(block.size() - at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = ENOSPC;
                return failed();
            }
            at += n;
        }
    if (src.error() != QFileDevice::NoError) {
        const QString why = src.errorString();
        ::close(fd);
        ::unlink(name.constData());
        return why;
    }
    if (::fsync(fd) != 0)
        return failed();
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(name.constData());
        return WriteFailure::reason(error);
    }
    // As the source allows, and writable by its owner.
    QFile::setPermissions(to, src.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return {};
}

namespace {

// "<name>.mdb.<tag>-<mark>", with what SQLite keeps beside it while the
// file is written when `journals` is set.
QString workingPattern(const QString& tag, bool journals)
{
    return QStringLiteral("^.+\\.[mM][dD][bB]\\.%1-%2%3$")
        .arg(tag, Leftovers::markPattern(), journals ? QStringLiteral("(?:-journal|-wal|-shm)?") : QString());
}

} // namespace

QString workingName(const QString& path, const QString& tag)
{
    return path + QStringLiteral(".%1-%2").arg(tag, Leftovers::mark());
}

bool isWorkingName(const QString& fileName)
{
    static const QRegularExpression rx(workingPattern(QStringLiteral("[a-z]+"), false));
    return rx.match(fileName).hasMatch();
}

QString finishedName(const QString& workingPath)
{
    const qsizetype at = workingPath.lastIndexOf(QStringLiteral(".mdb."), -1, Qt::CaseInsensitive);
    return at < 0 ? workingPath : workingPath.left(at + 4);
}

void removeStaleWorkingFiles(const QString& folder, const QString& tag)
{
    Leftovers::remove(folder, QRegularExpression(workingPattern(QRegularExpression::escape(tag), true)));
}

QString createEmpty(const QString& path, int* systemError)
{
    return Database::createFile(path, Schema::dataFileStatements(), {}, systemError);
}

QString createFromTemplate(const QString& path)
{
    const QString ready = Database::readyTemplate();
    if (!ready.isEmpty())
        return ready;
    int error = 0;
    const QString e = copyFile(Database::templatePath(), path, &error);
    return e.isEmpty() ? e : FileProblem::notMadeText(path, error, e);
}

} // namespace DataFile
