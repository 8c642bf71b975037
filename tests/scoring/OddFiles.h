#pragma once
// Paths a file dialog may hand over that are no files of sheets: a device
// that never ends, a pipe that waits for a writer, a folder, and a sparse
// file just past the size the readers take (no disk space used). Rows of a
// table: the kind and why it is not read.
#include "scoring/SheetFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace OddFiles {

inline void addRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("device") << "device" << "it is not an ordinary file (a device or a pipe)";
    QTest::newRow("pipe") << "pipe" << "it is not an ordinary file (a device or a pipe)";
    QTest::newRow("folder") << "folder" << "it is a folder";
    QTest::newRow("too large") << "too large" << "it is larger than the 16 MB that the program reads from a file of this kind";
}

// The path of such a file, made at `path` where it is made; empty when it
// could not be made.
inline QString make(const QString& kind, const QString& path)
{
    if (kind == QLatin1String("device"))
        return QStringLiteral("/dev/zero");
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path) ? path : QString();
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(SheetFiles::kMaxFileBytes + 1) ? path : QString();
}

} // namespace OddFiles
