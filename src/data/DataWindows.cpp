/*
 * At start, readies the program's databases and tells the user at most one problem message, after
 * any note of files made anew. It then checks the current data file and registers the data windows
 * and the menu handler.
 */
#include "data/DataWindows.h"

#include "data/Database.h"
#include "data/GroupWindows.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupFileWindows.h"
#include "data/LinkedTables.h"
#include "data/Version2Import.h"
#include "platform/MenuCommands.h"
#include "platform/Ui.h"

namespace DataWindows {
namespace {

void mnuChooseDatabase_Click()
{
    LinkedTables::ChooseDataFile();
}

} // namespace

void install(const QString& folderProblem)
{
    QString told;
    QString problem = Database::ensureProgramDatabases(&told);
    // Files set aside and made anew are told first, apart from any problem.
    Database::tellMends(told);
    if (!folderProblem.isEmpty())
        problem = folderProblem;
    if (!problem.isEmpty())
        Ui::message(problem, Ui::Buttons::Ok, Ui::Icon::Critical);
    LinkedTables::checkCurrentAtStart();
    MenuCommands::setHandler(QStringLiteral("mnuChooseDatabase"), [](int) { mnuChooseDatabase_Click(); });
    GroupWindows::registerAll();
    GroupChangeWindows::registerAll();
    GroupFileWindows::registerAll();
    Version2Import::install();
}

} // namespace DataWindows
