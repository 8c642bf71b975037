#include "output/WorkshopGroups.h"

#include "data/Database.h"
#include "data/DbaseTable.h"
#include "output/ReportExport.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <memory>

namespace WorkshopGroups {

QString exportPath()
{
    return Paths::inProgramFolder(QStringLiteral("reports/Groups.dbf"));
}

void PrintWorkshopGroups(PrintJob& job)
{
    auto& request = Global::request;
    if (request.gBatchKind != int(BatchKind::WorkshopGroups))
        return;
    RSReport& e = job.engine();
    // Read afresh, without the start-up default: no name prints no name.
    Global::defaults.gWhoAmI = SettingsStore::read(QStringLiteral("WhoAmI"));
    if (Global::printDialog.gReportSuffix == QLatin1String(" E")) {
        e.setReportVariables(0, QStringLiteral("Title=") + request.gReportSubtitle);
        e.setReportVariables(1, QStringLiteral("WhoAmI=") + Global::defaults.gWhoAmI);
    }
    e.setFilterKind(0);
    if (Ui::message(kQuestion, Ui::Buttons::YesNo, Ui::Icon::None, kQuestionTitle) == Ui::Answer::Yes) {
        e.setReportFile(kTypesReport);
        job.runNow();
    } else {
        e.setDestination(int(ReportDestination::Export));
        e.setExportFormat(Report::kDbaseExportFormat);
        e.setOutputFile(exportPath());
        e.setReportFile(kExportReport);
        // A table that was not written (told by the engine) is not shown:
        // the boxes would show the groups of an earlier export.
        if (job.runNow() == RSReport::Outcome::Written) {
            e.setDataSource(kDataSource);
            e.setDestination(int(ReportDestination::Preview));
            e.setReportFile(kBoxesReport);
            job.runNow();
            e.setDataSource(QStringLiteral("Velsmark ZiviRez"));
        }
    }
    request.gBatchKind = 0;
}

RSReport::DataSourceConnection openDataSource()
{
    auto c = std::make_shared<Database::Connection>(Database::openFile(QStringLiteral(":memory:")));
    QString error = c->error();
    if (c->isOpen()) {
        error = DbaseTable::loadInto(c->db(), exportPath(), kTable);
        if (!error.isEmpty())
            c->db().close(); // the engine tells the reason of a closed source
    }
    return RSReport::DataSourceConnection{c, c->db(), error};
}

void install()
{
    PrintJob::setBatchProcedure(BatchKind::WorkshopGroups, PrintWorkshopGroups);
}

} // namespace WorkshopGroups
