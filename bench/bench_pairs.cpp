// The relationship pair choosers on 100,000 people: opening the couple
// window (both person lists keyed, their first rows read, shown), and a Find
// in a freshly opened window: the whole left list is read, then searched
// (a name found, and no match).
#include "BenchSupport.h"

#include "data/FindHandOver.h"
#include "platform/Navigator.h"
#include "selection/ChooserWindows.h"
#include "selection/PairChooser.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people

bool prepare(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Pairs Big.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return false;
    static bool installed = false;
    if (!installed) {
        ChooserWindows::install();
        Navigator::instance().setBlocking(false);
        installed = true;
    }
    return true;
}

PairChooserForm* openChooser()
{
    Navigator& nav = Navigator::instance();
    nav.showModal(QStringLiteral("frmCounselling"));
    return qobject_cast<PairChooserForm*>(nav.loaded(QStringLiteral("frmCounselling")));
}

void closeChooser(PairChooserForm* f)
{
    Navigator::instance().unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenPairChooser(benchmark::State& state)
{
    if (!prepare(state))
        return;
    for (auto _ : state) {
        PairChooserForm* f = openChooser();
        if (!f) {
            state.SkipWithError("the chooser did not open");
            break;
        }
        QCoreApplication::processEvents(); // drawn
        state.PauseTiming();
        closeChooser(f);
        state.ResumeTiming();
    }
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_OpenPairChooser)->Unit(benchmark::kMillisecond);

// Arg 0: a last name that is there; 1: no match.
void BM_PairChooserFind(benchmark::State& state)
{
    if (!prepare(state))
        return;
    const QString text = state.range(0) == 0 ? QStringLiteral("Zander") : QStringLiteral("Zz'*");
    for (auto _ : state) {
        state.PauseTiming();
        PairChooserForm* f = openChooser();
        state.ResumeTiming();
        benchmark::DoNotOptimize(FindHandOver::findPrefix(f->adoYou, QStringLiteral("LAST_NAME"), text));
        state.PauseTiming();
        closeChooser(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PairChooserFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
