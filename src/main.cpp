#include "app/AppWindows.h"
#include "board/BoardWindows.h"
#ifdef ZIVIREZ_HAVE_BROWSER
#include "app/browser/frmBrowser.h"
#endif
#include "data/DataWindows.h"
#include "output/OutputWindows.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "records/RecordWindows.h"
#include "scoring/ScoringWindows.h"
#include "selection/ChooserWindows.h"
#include "selection/SelectionWindows.h"
#include "slides/SlideWindows.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The web view's sandbox cannot run as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#ifdef ZIVIREZ_HAVE_BROWSER
    // The web view shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velsmark"));
    QApplication::setApplicationName(QStringLiteral("ZiviRez"));
    QApplication::setApplicationDisplayName(Ui::kAppTitle);

    if (!Paths::fillProgramFolder())
        Ui::message(QStringLiteral("The program folder %1 could not be prepared.").arg(Paths::programFolder()),
                    Ui::Buttons::Ok, Ui::Icon::Critical);

    AppWindows::registerAll();
#ifdef ZIVIREZ_HAVE_BROWSER
    frmBrowser::registerWindow();
#endif
    DataWindows::install();
    OutputWindows::install();
    RecordWindows::install();
    ScoringWindows::install();
    BoardWindows::install();
    ChooserWindows::install();
    SelectionWindows::install();
    SlideWindows::install();
    Navigator::instance().showModeless(QStringLiteral("frmReports"));
    return app.exec();
}
