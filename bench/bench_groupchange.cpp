// Moving and copying people on a data file of 100,000 people: opening the
// move/copy window (the lists of the tab it opens on), one Change Group (write by key and
// the window opened afresh), and placing a copied person (data entry
// opened in copy mode on a group of 5,000: Add, fill, check, save).
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/Schema.h"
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
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 5000; // 100,000 people

void installWindows()
{
    static bool installed = false;
    if (!installed) {
        GroupWindows::registerAll();
        GroupChangeWindows::registerAll();
        RecordWindows::install();
        Navigator::instance().setBlocking(false);
        installed = true;
    }
}

QString changeFile()
{
    return BenchWorld::instance().dataFile(QStringLiteral("Change 100k.mdb"), kGroups, kPeoplePerGroup);
}

bool prepare(benchmark::State& state)
{
    return prepareWindow(state, changeFile(), installWindows);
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

// The floor of opening the window: the same SELECTs through SQLite's own
// interface: on the "Move" tab the people's keys in name order, every
// group, the first screen of people; on the "Copy" tab the keys in
// qryAllData's order and its first screen. Every row is stepped; nothing is
// kept. Then a plain window of the same title and size, drawn once. The
// columns and the size are the window's (BM_OpenGroupChange checks them).
const QStringList kMoveFields = {"PartID", "GroupID", "LAST_NAME", "FIRST_NAME", "CompanyGroup"};
const QStringList kCopyFields = {"PartID",    "GroupID",    "LAST_NAME", "FIRST_NAME", "CompanyGroup", "EI",
                                 "EISCORE",   "EIDISCREP",  "SN",        "SNSCORE",    "SNDISCREP",    "TF",
                                 "TFSCORE",   "TFDISCREP",  "JP",        "JPSCORE",    "JPDISCREP",    "GENDER",
                                 "POSITION",  "RACE",       "NOTES",     "EDUCATION",  "TAKE_DATE",    "BIRTH_DATE"};
constexpr int kFirstScreen = 256;
const QSize kWindowSize(788, 444);

QString blockSql(const QString& source, const QStringList& fields)
{
    QStringList cols, marks;
    for (const QString& f : fields)
        cols << QStringLiteral("R.") + Schema::quoted(f);
    for (int i = 0; i < kFirstScreen; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT R.PartID, %1 FROM %2 AS R WHERE R.PartID IN (%3)")
        .arg(cols.join(u','), source, marks.join(u','));
}

long long floorOpen(bool copyTab)
{
    std::vector<qint64> keys;
    long long people = 0;
    {
        FloorDatabase db;
        if (!copyTab) {
            const Schema::SavedQuery& names = savedQuery("qryAllNameSort");
            const Schema::SavedQuery& groups = savedQuery("qryGroups");
            people = db.stepAll(Schema::keysOf(QStringLiteral("qryAllNameSort")), {}, &keys, kFirstScreen);
            db.stepAll(QStringLiteral("SELECT * FROM (%1) ORDER BY %2").arg(groups.sql, groups.orderBy));
            db.stepAll(blockSql(QStringLiteral("(%1)").arg(names.sql), kMoveFields), keys);
        } else {
            people = db.stepAll(Schema::keysOf(QStringLiteral("qryAllData")), {}, &keys, kFirstScreen);
            db.stepAll(blockSql(QStringLiteral("(%1)").arg(Schema::rowsOf(QStringLiteral("qryAllData"))), kCopyFields),
                       keys);
        }
    }
    showMinimalWindow(QStringLiteral("Move/Copy People to Different Groups"), kWindowSize.width(), kWindowSize.height());
    return people;
}

// The window on a tab, its first screen of rows read, drawn once.
frmGroupChange* openOn(bool copyTab)
{
    Global::copy.gCopyPersonMode = copyTab;
    frmGroupChange* w = openGroupChange();
    if (!w)
        return nullptr;
    Recordset& list = copyTab ? w->adoIndividuals : w->adoMBTI;
    for (int r = 0; r < 30; ++r)
        benchmark::DoNotOptimize(list.value(r, QStringLiteral("LAST_NAME")));
    benchmark::DoNotOptimize(w->grab());
    return w;
}

void setUpCold()
{
    setUpWindowCold(changeFile(), installWindows);
}

const ColdOperation coldMove("move", setUpCold, [] { benchmark::DoNotOptimize(openOn(false)); });
const ColdOperation coldMoveFloor("move-floor", drawFirstWindow, [] { benchmark::DoNotOptimize(floorOpen(false)); });
const ColdOperation coldCopy("copy", setUpCold, [] { benchmark::DoNotOptimize(openOn(true)); });
const ColdOperation coldCopyFloor("copy-floor", drawFirstWindow, [] { benchmark::DoNotOptimize(floorOpen(true)); });

// The window made and loaded on 100,000 people, and its first screen of
// rows read, on the "Move" tab (arg 0) and on the "Copy" tab (arg 1, as
// after a copy), beside the floor.
void BM_OpenGroupChange(benchmark::State& state)
{
    if (!prepare(state))
        return;
    const bool copyTab = state.range(0) == 1;
    int people = 0;
    PairedTimer t;
    for (auto _ : state) {
        frmGroupChange* w = nullptr;
        t.program([&] { w = openOn(copyTab); });
        if (!w || (copyTab ? w->adoIndividuals : w->adoMBTI).isEmpty()) {
            state.SkipWithError("the window did not open");
            break;
        }
        people = (copyTab ? w->adoIndividuals : w->adoMBTI).count();
        if ((copyTab ? w->adoIndividuals : w->adoMBTI).fieldNames() != (copyTab ? kCopyFields : kMoveFields)
            || w->size() != kWindowSize) {
            state.SkipWithError("the floor reads other columns or shows another size than the window");
            break;
        }
        unloadAll();
        long long floorPeople = 0;
        t.floor([&] { floorPeople = floorOpen(copyTab); });
        if (floorPeople != people) {
            state.SkipWithError("the floor read another number of people");
            break;
        }
        t.next(state);
    }
    t.report(state);
    state.counters["people"] = people;
}
BENCHMARK(BM_OpenGroupChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same as the first thing of a fresh process, beside the floor's first:
// "Move" (arg 0) and "Copy" (arg 1).
void BM_OpenGroupChangeCold(benchmark::State& state)
{
    if (!prepare(state))
        return;
    const bool copyTab = state.range(0) == 1;
    for (auto _ : state)
        coldPairs(state, copyTab ? "copy" : "move", copyTab ? "copy-floor" : "move-floor", 9);
}
BENCHMARK(BM_OpenGroupChangeCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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
