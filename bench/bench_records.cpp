// The data entry window on a large data file: opening it on a group of
// 5,000 people in a file of 100,000, moving from row to row, and saving an
// edited row.
#include "BenchSupport.h"

#include "data/Database.h"
#include "platform/Navigator.h"
#include "platform/RecordNavigator.h"
#include "records/RecordSet.h"
#include "records/RecordWindows.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 5000; // 100,000 people

bool prepare(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Records 100k.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return false;
    static bool installed = false;
    if (!installed) {
        RecordWindows::install();
        Navigator::instance().setBlocking(false);
        installed = true;
    }
    Global::group.gGroupId = 2 + kGroups / 2; // a group in the middle of the file
    Global::group.gCompany = QStringLiteral("Bench");
    Global::group.gGroupName = QStringLiteral("Group");
    Global::group.gFormMPeople = false;
    Global::group.gThirdFormGroup = false;
    return true;
}

frmDataEntry* openWindow()
{
    Navigator::instance().showModal(QStringLiteral("frmDataEntry"));
    return qobject_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry")));
}

void closeWindow()
{
    Navigator::instance().unload(QStringLiteral("frmDataEntry"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window made, loaded for the group (keys read, first row shown) and
// shown with its activation.
void BM_OpenDataEntryWindow(benchmark::State& state)
{
    if (!prepare(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        frmDataEntry* w = openWindow();
        if (!w) {
            state.SkipWithError("the window did not open");
            break;
        }
        rows = w->datMBTI->recordCount();
        state.PauseTiming();
        closeWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenDataEntryWindow)->Unit(benchmark::kMillisecond);

// One press of the navigator's Next button: the row read by key, every
// bound box filled, the navigator's notification.
void BM_MoveToNextRow(benchmark::State& state)
{
    if (!prepare(state))
        return;
    frmDataEntry* w = openWindow();
    QToolButton* next = w->SSDBData1->button(RecordNavigator::Next);
    for (auto _ : state) {
        next->click();
        if (w->datMBTI->position() == w->datMBTI->recordCount() - 1) {
            state.PauseTiming();
            w->datMBTI->moveFirst();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(w->txtLastName->text());
    closeWindow();
}
BENCHMARK(BM_MoveToNextRow)->Unit(benchmark::kMicrosecond);

// Edit, change the notes, Save: the record check, the update by key and
// the row read back.
void BM_EditAndSaveRow(benchmark::State& state)
{
    if (!prepare(state))
        return;
    frmDataEntry* w = openWindow();
    int n = 0;
    for (auto _ : state) {
        w->cmdEdit_Click();
        w->txtNotes->setText(QStringLiteral("note %1").arg(n++));
        w->cmdEdit_Click();
        if (w->cmdEdit->text() != QLatin1String("&Edit")) {
            state.SkipWithError("the row was not saved");
            break;
        }
    }
    closeWindow();
}
BENCHMARK(BM_EditAndSaveRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
