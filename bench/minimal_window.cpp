// The floor of the start-up benchmark: a Qt Widgets window and nothing
// else, built with the project's compiler and flags.
#include "platform/StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Minimal"));
    w.resize(640, 480);
    w.show();
    if (StartupProbe::asked())
        StartupProbe::quitWhenShown(&w);
    return app.exec();
}
