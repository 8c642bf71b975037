#include "app/BrowserWindow.h"

#include "platform/Form.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own hooks for the drawing context that all windows share (exported
// by Qt Gui for the web engine; no public header declares them).
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace BrowserWindow {
namespace {

using Create = Form* (*)();

// The web engine draws through a context shared with the windows, which a
// program that links it gets at start-up. Loaded later, it finds it here.
void shareDrawingContext()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create(); // without a usable GL the engine draws in software
    qt_gl_set_global_share_context(context);
}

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
        shareDrawingContext();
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
