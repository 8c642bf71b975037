/*
 * Registers, at start-up, a resolver that turns a report's data-source name into a connection, the
 * print dialog under its name, and the batch procedures of four modules. Names are compared
 * without regard to case, and a name the resolver does not know gives no connection.
 */
#include "output/OutputWindows.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "output/ChosenReports.h"
#include "output/HandoutBatches.h"
#include "output/RSReport.h"
#include "output/WorkshopBatch.h"
#include "output/WorkshopGroups.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"

#include <memory>

namespace OutputWindows {

void install()
{
    RSReport::setDataSourceResolver([](const QString& source) -> std::optional<RSReport::DataSourceConnection> {
        if (source.compare(WorkshopGroups::kDataSource, Qt::CaseInsensitive) == 0)
            return WorkshopGroups::openDataSource();
        // A shared pointer keeps the connection alive inside the returned description after this
        // lambda has returned.
        std::shared_ptr<Database::Connection> c;
        if (source.compare(QLatin1String("Velsmark ZiviRez"), Qt::CaseInsensitive) == 0)
            c = std::make_shared<Database::Connection>(Database::open());
        else if (source.compare(QLatin1String("Morvane"), Qt::CaseInsensitive) == 0)
            c = std::make_shared<Database::Connection>(Database::openPair());
        else
            return std::nullopt;
        // An unopened connection is handed on too: the engine tells why.
        RSReport::DataSourceConnection out{c, c->db(), c->error(), {}};
        // Only the current data file gets the plain row reader; the pair source leaves it empty.
        if (source.compare(QLatin1String("Velsmark ZiviRez"), Qt::CaseInsensitive) == 0)
            out.plainRows = [](const QString& query) { return Schema::rowsOf(query); };
        return out;
    });
    Navigator::instance().registerForm(QStringLiteral("frmHowManyPrint"), [] { return new frmHowManyPrint; });
    ChosenReports::install();
    WorkshopBatch::install();
    HandoutBatches::install();
    WorkshopGroups::install();
}

} // namespace OutputWindows
