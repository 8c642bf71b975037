// The floor of the start-up benchmark: a Qt Widgets window and nothing
// else, built with the project's compiler and flags, under the program's
// title. With --maximized it is shown maximised, the size the program's
// main window takes, so that both fill and hand the display server the
// same surface. --with-text shows it maximised with words to draw: a menu
// bar of seven titles and a line of text, what any window that shows words
// needs on top (fonts found and loaded, text laid out and drawn).
#include "TextWindow.h"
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
    const bool text = app.arguments().contains(QStringLiteral("--with-text"));
    if (text)
        TextWindow::addMenuBarAndText(w);
    if (text || app.arguments().contains(QStringLiteral("--maximized"))) {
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
