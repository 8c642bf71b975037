#include "platform/Leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Leftovers {
namespace {

// The file name of a program as /proc shows its link, without the mark of
// a program file replaced since it started.
QString programName(QString path)
{
    const QLatin1String replaced(" (deleted)");
    if (path.endsWith(replaced))
        path.chop(replaced.size());
    return QFileInfo(path).fileName();
}

// The state letter of /proc/<pid>/stat ("Z" for a zombie); empty when it
// can't be read.
QChar stateOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "pid (name) S ...": the name may hold blanks and brackets itself.
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && close + 2 < stat.size() ? QChar::fromLatin1(stat.at(close + 2)) : QChar();
}

} // namespace

QString mark()
{
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QString markPattern()
{
    return QStringLiteral("(?<pid>[1-9][0-9]{0,9})-[0-9a-f]{16}");
}

bool mayBeRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QChar state = stateOf(pid);
    if (state == u'Z' || state == u'X')
        return false;
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (exe.isEmpty())
        return true;
    return programName(exe) == programName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
}

void remove(const QString& folder, const QRegularExpression& pattern, Whose whose)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QString pid = m.captured(QStringLiteral("pid"));
        if (pid.isEmpty() || mayBeRunning(pid.toLongLong()))
            continue;
        const QString path = dir.filePath(name);
        struct stat st {};
        if (whose == Whose::Mine
            && (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::geteuid()))
            continue;
        QFile::remove(path);
    }
}

} // namespace Leftovers
