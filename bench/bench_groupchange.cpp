// Moving and copying people on a data file of 100,000 people: opening the
// move/copy window (its three lists), one Change Group (write by key and
// the window opened afresh), and placing a copied person (data entry
// opened in copy mode on a group of 5,000: Add, fill, check, save).
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/GroupChangeWindows.h"
#include "data/GroupWindows.h"
#include "data/frmGroupChange.h"
#include "platform/Navigator.h"
#include "records/RecordSet.h"
#include "records/RecordWindows.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 5000; // 100,000 people

bool prepare(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Change 100k.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return false;
    static bool installed = false;
    if (!installed) {
        GroupWindows::registerAll();
        GroupChangeWindows::registerAll();
        RecordWindows::install();
        Navigator::instance().setBlocking(false);
        installed = true;
    }
    return true;
}

void unloadAll()
{
    Navigator::instance().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmGroupChange* openGroupChange()
{
    Navigator::instance().showModal(QStringLiteral("frmGroupChange"));
    return qobject_cast<frmGroupChange*>(Navigator::instance().loaded(QStringLiteral("frmGroupChange")));
}

// The window made and loaded: every person by name, every group, and every
// person with the copy tab's 22 columns.
void BM_OpenGroupChange(benchmark::State& state)
{
    if (!prepare(state))
        return;
    int people = 0;
    for (auto _ : state) {
        frmGroupChange* w = openGroupChange();
        if (!w || w->adoIndividuals.isEmpty()) {
            state.SkipWithError("the window did not open");
            break;
        }
        people = w->adoIndividuals.count();
        state.PauseTiming();
        unloadAll();
        state.ResumeTiming();
    }
    state.counters["people"] = people;
}
BENCHMARK(BM_OpenGroupChange)->Unit(benchmark::kMillisecond);

// Change Group: the person's GroupID written by key, and the window
// reopened with its lists read again.
void BM_ChangeGroup(benchmark::State& state)
{
    if (!prepare(state))
        return;
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmGroupChange* w = openGroupChange();
        w->adoMBTI.setCurrentRow(500);
        w->adoGroups.setCurrentRow(flip++ % 2);
        state.ResumeTiming();
        w->SSCommand3_Click();
        state.PauseTiming();
        unloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeGroup)->Unit(benchmark::kMillisecond);

// Data entry opened by the picker while a person is being copied: load on a
// group of 5,000, Add, the copied values, the record check and the save.
void BM_PlaceCopiedPerson(benchmark::State& state)
{
    if (!prepare(state))
        return;
    Global::group.gGroupId = 2 + kGroups / 2;
    Global::group.gCompany = QStringLiteral("Bench");
    Global::group.gGroupName = QStringLiteral("Group");
    Global::group.gFormMPeople = false;
    Global::group.gThirdFormGroup = false;
    Global::PersonCopyBuffer c;
    c.gFirstName = QStringLiteral("Ann");
    c.gLastName = QStringLiteral("Cole");
    c.gEI = QStringLiteral("I");
    c.gEIScore = 13;
    c.gSN = QStringLiteral("N");
    c.gSNScore = 15;
    c.gTF = QStringLiteral("F");
    c.gTFScore = 17;
    c.gJP = QStringLiteral("P");
    c.gJPScore = 19;
    c.gGender = QStringLiteral("F");
    c.gTakeDate = QStringLiteral("2023-05-17");
    for (auto _ : state) {
        Global::copy = c;
        Global::copy.gCopyPersonMode = true;
        Navigator::instance().showModal(QStringLiteral("frmDataEntry"));
        auto* w = qobject_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry")));
        if (!w || w->datMBTI->isAdding()) {
            state.SkipWithError("the copied person was not saved");
            break;
        }
        state.PauseTiming();
        unloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceCopiedPerson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
