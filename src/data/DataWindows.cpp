#include "data/DataWindows.h"

#include "app/MenuCatalogue.h"
#include "app/frmReports.h"
#include "data/Database.h"
#include "data/GroupWindows.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupFileWindows.h"
#include "data/LinkedTables.h"
#include "data/RecentFiles.h"
#include "data/Version2Import.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"

namespace DataWindows {
namespace {

void mnuChooseDatabase_Click()
{
    LinkedTables::ChooseDataFile();
}

void mnuMRU_Click(int index)
{
    auto* w = qobject_cast<frmReports*>(Navigator::instance().loaded(QStringLiteral("frmReports")));
    if (!w)
        return;
    const QString path = RecentFileList::pathOfItem(*w, index);
    if (!path.isEmpty())
        LinkedTables::RelinkTables(path);
}

} // namespace

void install()
{
    const QString problem = Database::ensureProgramDatabases();
    if (!problem.isEmpty())
        Ui::message(problem, Ui::Buttons::Ok, Ui::Icon::Critical);
    MenuCatalogue::setHandler(QStringLiteral("mnuChooseDatabase"), [](int) { mnuChooseDatabase_Click(); });
    MenuCatalogue::setHandler(QStringLiteral("mnuMRU"), [](int index) { mnuMRU_Click(index); });
    frmReports::setActivateHook([](frmReports& w) { RecentFileList::repair(w); });
    GroupWindows::registerAll();
    GroupChangeWindows::registerAll();
    GroupFileWindows::registerAll();
    Version2Import::install();
}

} // namespace DataWindows
