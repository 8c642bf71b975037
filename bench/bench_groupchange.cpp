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
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kGroups = 20;
constexpr int kPeoplePerGroup = 5000; // 100,000 people

bool prepare(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Change 100k.mdb"), kGroups, kPeoplePerGroup);
    if (!linkOrSkip(state, file))
        return false;
    // Opened once as the program opens it (which gives the file its sort
    // indexes), before anything is timed.
    if (Database::Connection c = Database::open(); !c.isOpen()) {
        state.SkipWithError(qPrintable(c.error()));
        return false;
    }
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

// The floor of opening the window: the same SELECTs through SQLite's own
// interface on the data file, with the saved queries as TEMP views: on the
// "Move" tab the people's keys in name order, every group, the first
// screen of people; on the "Copy" tab the keys in qryAllData's order and
// its first screen. Every row is stepped; nothing is kept.
void stepAll(sqlite3* db, const QString& sql, const std::vector<qint64>& bound = {}, std::vector<qint64>* keys = nullptr)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    for (size_t i = 0; i < bound.size(); ++i)
        sqlite3_bind_int64(st, int(i) + 1, bound[i]);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        if (keys && keys->size() < 256)
            keys->push_back(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
}

QString blockSql(const QString& source, const QStringList& fields)
{
    QStringList cols, marks;
    for (const QString& f : fields)
        cols << QStringLiteral("R.") + Schema::quoted(f);
    for (int i = 0; i < 256; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT R.PartID, %1 FROM %2 AS R WHERE R.PartID IN (%3)")
        .arg(cols.join(u','), source, marks.join(u','));
}

void floorOpen(const QString& dataFile, const frmGroupChange& w, bool copyTab)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dataFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const Schema::SavedQuery& q : Schema::savedQueries()) {
        QString sql = QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM (%2)").arg(Schema::quoted(q.name), q.sql);
        if (!q.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + q.orderBy;
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    std::vector<qint64> keys;
    if (!copyTab) {
        QString names = Database::selectFrom(QStringLiteral("qryAllNameSort"));
        names.replace(0, 8, QStringLiteral("SELECT PartID"));
        stepAll(db, names, {}, &keys);
        stepAll(db, Database::selectFrom(QStringLiteral("qryGroups")));
        stepAll(db, blockSql(QStringLiteral("qryAllNameSort"), w.adoMBTI.fieldNames()), keys);
    } else {
        stepAll(db, Schema::keysOf(QStringLiteral("qryAllData")), {}, &keys);
        stepAll(db, blockSql(QStringLiteral("(%1)").arg(Schema::rowsOf(QStringLiteral("qryAllData"))),
                             w.adoIndividuals.fieldNames()),
                keys);
    }
    sqlite3_close(db);
}

// The window made and loaded on 100,000 people, and its first screen of
// rows read, on the "Move" tab (arg 0) and on the "Copy" tab (arg 1, as
// after a copy), beside the floor.
void BM_OpenGroupChange(benchmark::State& state)
{
    if (!prepare(state))
        return;
    const bool copyTab = state.range(0) == 1;
    const QString file = Database::currentDataFilePath();
    int people = 0;
    PairedTimer t;
    for (auto _ : state) {
        frmGroupChange* w = nullptr;
        t.program([&] {
            Global::copy.gCopyPersonMode = copyTab;
            w = openGroupChange();
            if (!w)
                return;
            Recordset& list = copyTab ? w->adoIndividuals : w->adoMBTI;
            for (int r = 0; r < 30; ++r)
                benchmark::DoNotOptimize(list.value(r, QStringLiteral("LAST_NAME")));
        });
        if (!w || (copyTab ? w->adoIndividuals : w->adoMBTI).isEmpty()) {
            state.SkipWithError("the window did not open");
            break;
        }
        people = (copyTab ? w->adoIndividuals : w->adoMBTI).count();
        t.floor([&] { floorOpen(file, *w, copyTab); });
        t.next(state);
        unloadAll();
    }
    t.report(state);
    state.counters["people"] = people;
}
BENCHMARK(BM_OpenGroupChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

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
