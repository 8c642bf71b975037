/*
 * Opens documents and starts programs through a replaceable Services object. RealServices does the
 * work with QDesktopServices and a detached QProcess. A function-local ServiceSlot holds the
 * object in use: services() returns it, and install() hands a replacement to the slot and returns
 * what the slot gives back.
 */
#include "platform/ServiceSlot.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Desktop {
namespace {

class RealServices final : public Services {
public:
    OpenResult openDocument(const QString& path) override
    {
        // A missing file is reported before any opener is looked for.
        if (!QFileInfo::exists(path))
            return OpenResult::FileMissing;
        // Without a desktop opener nothing can show the document.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() &&
            QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
            return OpenResult::NoApplication;
        // A failed openUrl is reported as NoApplication too.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? OpenResult::Opened : OpenResult::NoApplication;
    }

    OpenResult startProgram(const QString& program, const QStringList& args) override
    {
        // The program counts as found when it is an executable path or when its name is found on
        // the search path.
        if (!QFileInfo(program).isExecutable() && QStandardPaths::findExecutable(program).isEmpty())
            return OpenResult::FileMissing;
        // The argument list goes straight to the process, with no shell, and the call does not
        // wait for the program.
        return QProcess::startDetached(program, args) ? OpenResult::Opened : OpenResult::StartFailed;
    }
};

ServiceSlot<Services, RealServices>& slot()
{
    // Built on the first call.
    static ServiceSlot<Services, RealServices> s;
    return s;
}

} // namespace

QString programInFolder(const QString& folder, const QString& program)
{
    return Paths::resolve(Paths::fromWindows(folder), program);
}

Services& services()
{
    return slot().get();
}

std::unique_ptr<Services> install(std::unique_ptr<Services> s)
{
    return slot().install(std::move(s));
}

} // namespace Desktop
