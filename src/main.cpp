#include "app/AppWindows.h"
#include "app/frmReports.h"
#include "platform/AppStyle.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/StartupProbe.h"
#include "platform/Ui.h"
#include "platform/WriteFailure.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>

#include <unistd.h>

int main(int argc, char** argv)
{
    // A write past the file-size limit fails and is told, as on a full
    // disk, instead of ending the program.
    WriteFailure::failWritesPastSizeLimit();
    // The web view's sandbox cannot run as root. (The web engine itself is
    // loaded only with the browser window.)
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle);
    QApplication::setOrganizationName(QStringLiteral("Velsmark"));
    QApplication::setApplicationName(QStringLiteral("ZiviRez"));
    QApplication::setApplicationDisplayName(Ui::kAppTitle);

    // Taken as kept from the last run, or else decoded on another thread
    // while the program folder is checked, the windows are registered and
    // the main window is made. (On the first start the pictures are not
    // there yet: the window reads them itself.)
    frmReports::readPicturesAhead();

    // Told with the troubles of the program's databases, once.
    AppWindows::installProgram(Paths::fillProgramFolder());
    Navigator::instance().showModeless(QStringLiteral("frmReports"));
    // Once the window is up: a print killed in an earlier run may have left
    // the whole report in the temporary folder.
    QTimer::singleShot(0, &app, [] { Printing::removeOwnLeftovers(); });
    if (StartupProbe::asked())
        if (Form* main = Navigator::instance().loaded(QStringLiteral("frmReports")))
            StartupProbe::quitWhenShown(main);
    return app.exec();
}
