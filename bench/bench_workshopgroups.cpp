// The workshop groups without types on a data file of 100,000 people, 1,000
// of them placed in the grouping board's boxes: the export of the placed
// people to Groups.dbf (every row of the data file read, the placed ones
// written), and the eight boxes from that table (read into memory, laid
// out and painted into a PDF, as the preview paints its pages).
#include "BenchSupport.h"

#include "data/Database.h"
#include "output/OutputWindows.h"
#include "output/RSReport.h"
#include "output/WorkshopGroups.h"
#include "platform/Paths.h"

#include <QDir>
#include <QPrinter>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people
constexpr int kEvery = 100;          // one in a hundred placed: 1,000

bool prepare(benchmark::State& state)
{
    static bool ready = false;
    if (ready)
        return true;
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Groups 100k.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return false;
    Paths::fillProgramFolder(); // the delivered report definitions
    OutputWindows::install();
    // The marks a board's Print leaves: a letter for the placed, "X" for
    // everyone else.
    Database::Connection c = Database::openFile(file);
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("UPDATE MBTI SET Field6 = CASE WHEN PartID % %1 = 0 "
                               "THEN substr('ESTJINFP', (PartID / %1) % 8 + 1, 1) ELSE 'X' END")
                    .arg(kEvery))) {
        state.SkipWithError("marks");
        return false;
    }
    ready = true;
    return true;
}

std::unique_ptr<RSReport> engine()
{
    auto e = RSReport::create();
    e->setReportFolder(Paths::inProgramFolder(QStringLiteral("Reports")) + u'/');
    e->setDataSource(QStringLiteral("Velsmark ZiviRez"));
    e->setFilterKind(0);
    e->setReportVariables(0, QStringLiteral("Title=Spring course"));
    e->setReportVariables(1, QStringLiteral("WhoAmI=Pat Trainer"));
    return e;
}

bool exportGroups()
{
    auto e = engine();
    e->setDestination(4);
    e->setExportFormat(2);
    e->setOutputFile(WorkshopGroups::exportPath());
    e->setReportFile(WorkshopGroups::kExportReport);
    e->setRunAction(1);
    return e->lastRunWrote();
}

void BM_ExportGroups(benchmark::State& state)
{
    if (!prepare(state))
        return;
    for (auto _ : state)
        if (!exportGroups()) {
            state.SkipWithError("the export failed");
            return;
        }
    state.counters["records"] = kGroups * kPeoplePerGroup / kEvery;
}
BENCHMARK(BM_ExportGroups)->Unit(benchmark::kMillisecond);

void BM_EightBoxes(benchmark::State& state)
{
    if (!prepare(state) || !exportGroups())
        return;
    const QString pdf = QDir(BenchWorld::instance().programFolder()).filePath(QStringLiteral("boxes.pdf"));
    int pages = 0;
    RSReport::setPreviewHook([&](QPrinter& printer, const QString&, const std::function<void(QPrinter*)>& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        paint(&printer);
        ++pages;
    });
    for (auto _ : state) {
        auto e = engine();
        e->setDataSource(WorkshopGroups::kDataSource);
        e->setDestination(1);
        e->setReportFile(WorkshopGroups::kBoxesReport);
        e->setRunAction(1);
        if (!e->lastRunWrote()) {
            state.SkipWithError("the eight boxes failed");
            return;
        }
    }
    RSReport::setPreviewHook({});
    state.counters["previews"] = pages;
}
BENCHMARK(BM_EightBoxes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
