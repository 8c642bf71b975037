#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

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

bool copyMissing(const QString& from, const QString& to)
{
    QDir src(from);
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isDir()) {
            ok = copyMissing(fi.filePath(), target) && ok;
        } else if (!QFileInfo::exists(resolve(to, fi.fileName()))) {
            ok = QFile::copy(fi.filePath(), target) && ok;
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        }
    }
    return ok;
}

} // namespace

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

bool fillProgramFolder()
{
    const QString res = resourceFolder();
    if (res.isEmpty() || !QFileInfo(res).isDir())
        return QDir().mkpath(programFolder());
    return copyMissing(res, programFolder());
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
