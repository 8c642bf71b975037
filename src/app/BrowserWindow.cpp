#include "app/BrowserWindow.h"

#include "platform/Form.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace BrowserWindow {
namespace {

using Create = Form* (*)();

QString& pathSetting()
{
    static QString p;
    return p;
}

Form* create()
{
    static Create make = nullptr;
    if (!make) {
        // Loaded once; the library stays for the rest of the run.
        QLibrary lib(libraryPath());
        if (!lib.load()) {
            Ui::message(QStringLiteral("The web browser window could not be opened: %1").arg(lib.errorString()),
                        Ui::Buttons::Ok, Ui::Icon::Critical);
            return nullptr;
        }
        make = reinterpret_cast<Create>(lib.resolve("zivirez_create_browser"));
        if (!make) {
            Ui::message(QStringLiteral("The web browser window could not be opened: %1 is not the browser library.")
                            .arg(QDir::toNativeSeparators(libraryPath())),
                        Ui::Buttons::Ok, Ui::Icon::Critical);
            return nullptr;
        }
    }
    return make();
}

} // namespace

QString libraryPath()
{
    if (!pathSetting().isEmpty())
        return pathSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(kLibraryName);
}

void setLibraryPath(const QString& path)
{
    pathSetting() = path;
}

void registerWindow()
{
    Navigator::instance().registerForm(QStringLiteral("frmBrowser"), [] { return create(); });
}

} // namespace BrowserWindow
