/*
 * Registers the program's windows at start-up. registerAll hands the shell's report, defaults and
 * about forms to the navigator singleton under their names, after the window titles.
 * installProgram runs registerAll, then the browser window's registration, then each subsystem's
 * install in turn, passing the folder problem text only to the data subsystem.
 */
#include "app/AppWindows.h"

#include "app/BrowserWindow.h"
#include "app/MenuCatalogue.h"
#include "app/frmAbout.h"
#include "app/frmDefaults.h"
#include "app/frmReports.h"
#include "board/BoardWindows.h"
#include "data/DataWindows.h"
#include "output/OutputWindows.h"
#include "output/PrintMenuChoice.h"
#include "platform/Navigator.h"
#include "records/RecordWindows.h"
#include "scoring/ScoringWindows.h"
#include "selection/ChooserWindows.h"
#include "selection/SelectionWindows.h"
#include "slides/SlideWindows.h"

namespace AppWindows {

void registerAll()
{
    Navigator& nav = Navigator::instance();
    MenuCatalogue::registerWindowTitles();
    // Each lambda allocates a new form every time it is called.
    nav.registerForm(QStringLiteral("frmReports"), [] { return new frmReports; });
    nav.registerForm(QStringLiteral("frmDefaults"), [] { return new frmDefaults; });
    nav.registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}

void installProgram(const QString& folderProblem)
{
    registerAll();
    BrowserWindow::registerWindow();
    DataWindows::install(folderProblem);
    OutputWindows::install();
    PrintMenuChoice::install(); // the print dialog's single reports (batch kind 0)
    RecordWindows::install();
    ScoringWindows::install();
    ChooserWindows::install();
    BoardWindows::install();
    SelectionWindows::install();
    SlideWindows::install();
}

} // namespace AppWindows
