#include "platform/Paths.h"

#include "platform/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

#ifndef ZIVIREZ_RESOURCE_DIR
#define ZIVIREZ_RESOURCE_DIR ""
#endif

namespace Paths {
namespace {

QString& folderOverride()
{
    static QString f;
    return f;
}

QString& cacheOverride()
{
    static QString f;
    return f;
}

// A per-user folder: the one set, else the desktop's, else `inHome` in the
// user's home.
QString userFolder(const QString& set, QStandardPaths::StandardLocation location, const char* inHome)
{
    if (!set.isEmpty())
        return set;
    QString f = QStandardPaths::writableLocation(location);
    if (f.isEmpty())
        f = QDir::home().filePath(QString::fromLatin1(inHome));
    return QDir::cleanPath(f);
}

// The system's error number of the call that just failed, -1 when it set
// none.
int lastError()
{
    return errno != 0 ? errno : -1;
}

// Copies the file `from` to the new file `to`, written under another name
// and renamed into place only when whole; 0 when done, otherwise the
// system's error number of the call that failed (-1 when it gave none).
int copyNew(const QString& from, const QString& to)
{
    errno = 0;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return lastError();
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return lastError();
    // Unbuffered: a refused write fails at once, with its own error number.
    QSaveFile out(to);
    out.setDirectWriteFallback(false);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return lastError();
    errno = 0;
    if (out.write(bytes) != bytes.size()) {
        const int error = lastError();
        out.cancelWriting();
        return error;
    }
    out.setPermissions(in.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    errno = 0;
    return out.commit() ? 0 : lastError();
}

// Copies what `to` lacks of `from`, folders and all; 0 when all is there,
// otherwise the system's error number of the first call that failed (the
// rest is copied all the same).
int copyMissing(const QString& from, const QString& to)
{
    errno = 0;
    if (!QDir().mkpath(to))
        return lastError();
    int first = 0;
    const auto note = [&first](int error) {
        if (first == 0)
            first = error;
    };
    const auto entries = QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isDir())
            note(copyMissing(fi.filePath(), target));
        else if (!QFileInfo::exists(resolve(to, fi.fileName())))
            note(copyNew(fi.filePath(), target));
    }
    return first;
}

// The folder itself, or where it is missing the nearest folder above it
// that is there.
QString nearestExisting(const QString& folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(f).isDir() && QFileInfo(f).absolutePath() != f)
        f = QFileInfo(f).absolutePath();
    return f;
}

} // namespace

QString programFolderProblem(int error)
{
    const QString folder = programFolder();
    const QString where = nearestExisting(folder);
    if (::access(QFile::encodeName(where).constData(), W_OK) != 0)
        return where == QDir::cleanPath(folder)
            ? QStringLiteral("The program folder %1 could not be prepared: it is read-only, so the program can't keep "
                             "its files there. Make it writable, then start the program again.")
                  .arg(folder)
            : QStringLiteral("The program folder %1 could not be made: the folder %2 is read-only. Make it writable, "
                             "then start the program again.")
                  .arg(folder, where);
    const QString head = QStringLiteral("The program folder %1 could not be prepared: ").arg(folder);
    switch (error) {
    case EFBIG:
        return head + QStringLiteral("%1. The system limits the size of the files the program may write (ulimit -f): "
                                     "start the program again without that limit.")
                          .arg(WriteFailure::reason(error));
    case ENOSPC:
        return head + QStringLiteral("%1. Make room on it, then start the program again.").arg(WriteFailure::reason(error));
    default:
        return head + QStringLiteral("%1. Put that right, then start the program again.")
                          .arg(WriteFailure::reason(error < 0 ? 0 : error));
    }
}

QString programFolder()
{
    return userFolder(folderOverride(), QStandardPaths::AppLocalDataLocation, ".local/share/Velsmark/ZiviRez");
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = QDir::cleanPath(folder);
}

QString cacheFolder()
{
    return userFolder(cacheOverride(), QStandardPaths::CacheLocation, ".cache/Velsmark/ZiviRez");
}

void setCacheFolder(const QString& folder)
{
    cacheOverride() = QDir::cleanPath(folder);
}

QString resourceFolder()
{
    const QByteArray env = qgetenv("ZIVIREZ_RESOURCE_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // Installed beside the program: <prefix>/share/zivirez/resources.
    const QString besides = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/zivirez/resources"));
    if (QFileInfo(besides).isDir())
        return QDir::cleanPath(besides);
    return QStringLiteral(ZIVIREZ_RESOURCE_DIR);
}

QString fillProgramFolder()
{
    const QString folder = programFolder();
    const QString res = resourceFolder();
    errno = 0;
    const int error = res.isEmpty() || !QFileInfo(res).isDir() ? (QDir().mkpath(folder) ? 0 : lastError())
                                                               : copyMissing(res, folder);
    return error == 0 ? QString() : programFolderProblem(error);
}

QString resolve(const QString& folder, const QString& name)
{
    QString current = folder.isEmpty() ? QStringLiteral("/") : folder;
    // The program spells some names the Windows way ("\\bd dataentry.jpg").
    QString n = name;
    n.replace(u'\\', u'/');
    const QStringList parts = n.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString match;
        QDir dir(current);
        if (dir.exists()) {
            const QStringList all = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : all)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
        }
        current = QDir(current).filePath(match.isEmpty() ? part : match);
    }
    return current;
}

QString inProgramFolder(const QString& name)
{
    return resolve(programFolder(), name);
}

QString withTrailingSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

std::optional<QString> plainFileName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == u"." || n == u".." || n.contains(u'/') || n.contains(u'\\') || n.contains(QChar(0)))
        return std::nullopt;
    return n;
}

QString fromWindows(const QString& path)
{
    QString p = path;
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter())
        p = p.mid(2);
    p.replace(u'\\', u'/');
    return p;
}

} // namespace Paths
