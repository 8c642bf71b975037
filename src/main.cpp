#include "app/AppWindows.h"
#include "data/DataWindows.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The web view's sandbox cannot run as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velsmark"));
    QApplication::setApplicationName(QStringLiteral("ZiviRez"));
    QApplication::setApplicationDisplayName(Ui::kAppTitle);

    if (!Paths::fillProgramFolder())
        Ui::message(QStringLiteral("The program folder %1 could not be prepared.").arg(Paths::programFolder()),
                    Ui::Buttons::Ok, Ui::Icon::Critical);

    AppWindows::registerAll();
    DataWindows::install();
    Navigator::instance().showModeless(QStringLiteral("frmReports"));
    return app.exec();
}
