// The floor of the start-up benchmark: a Qt Widgets window and nothing
// else, built with the project's compiler and flags, under the program's
// title. With --maximized it is shown maximised, the size the program's
// main window takes, so that both fill and hand the display server the
// same surface.
#include "platform/StartupProbe.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(Ui::kAppTitle);
    QWidget w;
    w.setWindowTitle(Ui::kAppTitle);
    w.resize(640, 480);
    if (app.arguments().contains(QStringLiteral("--maximized"))) {
        // The whole available screen also where no window manager
        // maximises windows, as the main window does.
        w.setGeometry(w.screen()->availableGeometry());
        w.showMaximized();
    } else
        w.show();
    if (StartupProbe::asked())
        StartupProbe::quitWhenShown(&w);
    return app.exec();
}
