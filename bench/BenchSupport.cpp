#include "BenchSupport.h"

#include "data/Database.h"
#include "data/SyntheticData.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Message boxes answer their first button, input boxes are cancelled.
class QuietUi : public Ui::Services {
public:
    Ui::Answer message(const QString&, Ui::Buttons b, Ui::Icon, const QString&) override
    {
        return b == Ui::Buttons::YesNo || b == Ui::Buttons::YesNoCancel ? Ui::Answer::Yes : Ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void setPointer(Ui::Pointer p) override { m_p = p; }
    Ui::Pointer pointer() const override { return m_p; }
    bool printerSetup() override { return false; }

private:
    Ui::Pointer m_p = Ui::Pointer::Default;
};

} // namespace

BenchWorld& BenchWorld::instance()
{
    static BenchWorld w;
    return w;
}

BenchWorld::BenchWorld()
{
    const QString program = QDir(m_dir.path()).filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    Paths::setProgramFolder(program);
    SettingsStore::setFilePath(QDir(m_dir.path()).filePath(QStringLiteral("settings.ini")));
    Global::reset();
    Global::defaults.gDataPath = Paths::withTrailingSlash(program);
    Ui::install(std::make_unique<QuietUi>());
    const QString err = Database::ensureProgramDatabases();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        std::exit(1);
    }
}

QString BenchWorld::programFolder() const
{
    return Paths::programFolder();
}

QString BenchWorld::dataFile(const QString& name, int groups, int peoplePerGroup)
{
    const QString path = Paths::inProgramFolder(name);
    if (!QFileInfo::exists(path)) {
        const QString err = SyntheticData::createDataFile(path, groups, peoplePerGroup);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            std::exit(1);
        }
    }
    return path;
}

int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

bool linkOrSkip(benchmark::State& state, const QString& dataFile)
{
    const QString err = Database::writeLinks(dataFile);
    if (!err.isEmpty())
        state.SkipWithError(qPrintable(err));
    return err.isEmpty();
}

void PairedTimer::next(benchmark::State& state)
{
    state.SetIterationTime(m_p);
    m_sumP += m_p;
    m_sumF += m_f;
    ++m_n;
}

void PairedTimer::report(benchmark::State& state) const
{
    if (m_n == 0 || m_sumF <= 0)
        return;
    state.counters["floor_ms"] = m_sumF / double(m_n) * 1000.0;
    state.counters["ratio"] = m_sumP / m_sumF;
}
