// The report engine over 100,000 people: "MBTI Results By Last Name" to a
// text file and "Type Table" to a PDF, each also measured as its query
// alone, so that data and rendering are seen apart.
#include "ReportFixture.h"
#include "output/RSReport.h"
#include "output/ReportData.h"
#include "output/ReportDefinition.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPerGroup = 100; // 100,000 people

const QString kSource = QStringLiteral("Velsmark ZiviRez");
const QString kConnection = QStringLiteral("bench-reports");

// Boxes would mean a failed run: they are counted, never shown.
class SilentUi : public Ui::Services {
public:
    Ui::Answer message(const QString& text, Ui::Buttons, Ui::Icon, const QString&) override
    {
        last = text;
        ++count;
        return Ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void setPointer(Ui::Pointer) override {}
    Ui::Pointer pointer() const override { return Ui::Pointer::Default; }
    bool printerSetup() override { return false; }
    QString last;
    int count = 0;
};

struct World {
    QTemporaryDir dir;
    QString dataFile;
    QString reports;
    SilentUi* ui = nullptr;

    World()
    {
        dataFile = dir.filePath(QStringLiteral("large.mdb"));
        reports = dir.filePath(QStringLiteral("program/Reports"));
        QDir().mkpath(reports);
        Paths::setProgramFolder(dir.filePath(QStringLiteral("program")));
        for (const QString& f : QDir(QStringLiteral(ZIVIREZ_REPORTS_DIR)).entryList(QDir::Files))
            QFile::copy(QDir(QStringLiteral(ZIVIREZ_REPORTS_DIR)).filePath(f), QDir(reports).filePath(f));
        if (!ReportFixture::createLargeDataFile(dataFile, kGroups, kPerGroup))
            qFatal("could not make the data file");
        auto u = std::make_unique<SilentUi>();
        ui = u.get();
        Ui::install(std::move(u));
        RSReport::setDataSourceResolver([this](const QString& s) -> std::optional<RSReport::DataSourceConnection> {
            if (s != kSource)
                return std::nullopt;
            return RSReport::DataSourceConnection{{}, ReportFixture::open(kConnection, dataFile), {}};
        });
    }
};

World* world = nullptr;

std::unique_ptr<RSReport> engine(int destination)
{
    auto e = RSReport::create();
    e->setReportFolder(world->reports);
    e->setDataSource(kSource);
    e->setDestination(destination);
    e->setFilterKind(0);
    e->setReportVariables(0, QStringLiteral("Title=Everyone"));
    e->setReportVariables(1, QStringLiteral("WhoAmI=Pat Trainer"));
    return e;
}

void queryAlone(benchmark::State& state, const QString& name)
{
    QFile f(QDir(world->reports).filePath(name + QStringLiteral(".RSW")));
    f.open(QIODevice::ReadOnly);
    QString why;
    const auto def = Report::parseDefinition(QString::fromUtf8(f.readAll()), &why);
    const auto st = def ? Report::buildStatement(*def, {}, &why) : std::nullopt;
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        const QSqlDatabase db = ReportFixture::open(kConnection, world->dataFile);
        const auto r = Report::Rows::fetch(db, *st, &why);
        rows = r ? r->count() : -1;
    }
    state.counters["rows"] = rows;
}

void BM_RosterQuery(benchmark::State& state) { queryAlone(state, QStringLiteral("MBTI Results By Last Name")); }
void BM_TypeTableQuery(benchmark::State& state) { queryAlone(state, QStringLiteral("Type Table")); }

void BM_RosterToTextFile(benchmark::State& state)
{
    auto e = engine(3);
    e->setOutputFile(world->dir.filePath(QStringLiteral("roster.txt")));
    for (auto _ : state) {
        e->setReportFile(QStringLiteral("MBTI Results By Last Name"));
        e->setReportBaseName(e->ReportFile());
        e->setReportFile(e->ReportFile() + QStringLiteral(".RSW"));
        e->setRunAction(1);
    }
    if (!e->lastRunWrote())
        state.SkipWithError(qPrintable(world->ui->last));
    state.counters["bytes"] = double(QFileInfo(e->lastOutputPath()).size());
}

void BM_TypeTableToPdf(benchmark::State& state)
{
    QPrinter& printer = Printing::systemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(world->dir.filePath(QStringLiteral("typetable.pdf")));
    auto e = engine(2);
    for (auto _ : state) {
        e->setReportFile(QStringLiteral("Type Table.RSW"));
        e->setRunAction(1);
    }
    if (!e->lastRunWrote())
        state.SkipWithError(qPrintable(world->ui->last));
    state.counters["bytes"] = double(QFileInfo(printer.outputFileName()).size());
}

} // namespace

BENCHMARK(BM_RosterQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RosterToTextFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeTableQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeTableToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    World w;
    world = &w;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RSReport::resetHooks();
    Ui::install(nullptr);
    QSqlDatabase::removeDatabase(kConnection);
    return 0;
}
