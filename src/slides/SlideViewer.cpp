/*
 * Builds the soffice path, its arguments and the lines of the run's list file from the shared
 * viewer location and the chosen print style. The form calls startList before the first start,
 * appendToList after each start, and endList when the run stops.
 */
#include "slides/SlideViewer.h"

#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "shared/Global.h"

#include <QFile>
#include <QFileInfo>

namespace SlideViewer {
namespace {

void writeList(QIODevice::OpenMode mode, const QString& text)
{
    QFile f(listFilePath());
    if (f.open(mode))
        f.write(text.toUtf8());
}

} // namespace

QString program()
{
    return Desktop::programInFolder(Global::defaults.gPPViewLocation, QStringLiteral("soffice"));
}

bool isProgram(const QString& path)
{
    const QFileInfo fi(path);
    // Only the path itself is checked: an existing file without execute permission is refused.
    return fi.isFile() && fi.isExecutable();
}

QString missingProgramText(const QString& path)
{
    return QStringLiteral("The presentation viewer was not found: %1\n\nInstall LibreOffice Impress (Debian package "
                          "libreoffice-impress), or type the folder that holds soffice into \"Viewer Location:\".")
        .arg(path);
}

QString pathPrefix(bool print, SlideCatalogue::Style style)
{
    QString prefix = print ? QStringLiteral(" /p ") : QString();
    prefix += QStringLiteral("handouts/");
    prefix += SlideCatalogue::styleFolder(style) + u'/';
    return prefix;
}

QStringList arguments(bool print, const QString& file)
{
    // soffice takes -p to print the file on the default printer and --show to open it as a slide
    // show.
    return {print ? QStringLiteral("-p") : QStringLiteral("--show"), file};
}

QString listFilePath()
{
    return Paths::inProgramFolder(QStringLiteral("PowerPoint.lst"));
}

QString listLine(const QString& prefix, const QString& file)
{
    // The file's folder is dropped and the prefix stands in its place, as in "handouts/BW/"
    // followed by the file name.
    return u'"' + prefix + QFileInfo(file).fileName() + u'"';
}

void startList()
{
    writeList(QIODevice::WriteOnly | QIODevice::Truncate, {});
}

void appendToList(const QString& line)
{
    writeList(QIODevice::WriteOnly | QIODevice::Append, line + QStringLiteral("\r\n"));
}

void endList()
{
    writeList(QIODevice::WriteOnly | QIODevice::Truncate, QStringLiteral("\r\n"));
}

} // namespace SlideViewer
