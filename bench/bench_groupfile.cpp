// Copying and moving a group of 10,000 people into a new data file and into
// an existing 100,000-person data file; opening the advanced grid's model
// over 100,000 people.
#include "BenchSupport.h"

#include "data/AllDataModel.h"
#include "data/Database.h"
#include "data/GroupCopy.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int kGroupSize = 10000;
constexpr int kSourceGroup = 2; // the generator numbers groups from 2

// Two groups of 10,000; group 2 travels.
QString sourceFile()
{
    return BenchWorld::instance().dataFile(QStringLiteral("Source10k.mdb"), 2, kGroupSize);
}

QString bigFile()
{
    return BenchWorld::instance().dataFile(QStringLiteral("Big100k.mdb"), 1000, 100);
}

QString scratch(const QString& name)
{
    return BenchWorld::instance().programFolder() + u'/' + name;
}

// A fresh copy of `from` under `name` (outside the timing).
QString freshCopy(const QString& from, const QString& name)
{
    const QString to = scratch(name);
    QFile::remove(to);
    QFile::copy(from, to);
    return to;
}

void copyOrMove(benchmark::State& state, GroupCopy::Kind kind, GroupCopy::Target where)
{
    const QString source = sourceFile();
    const QString big = where == GroupCopy::Target::ExistingFile ? bigFile() : QString();
    if (!linkOrSkip(state, source))
        return;
    int people = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A move empties its source and an existing target grows: each
        // round starts from the same files.
        if (kind == GroupCopy::Kind::Move && !linkOrSkip(state, freshCopy(source, QStringLiteral("MoveSource.mdb"))))
            break;
        const QString target = where == GroupCopy::Target::NewFile
            ? scratch(QStringLiteral("NewTarget.mdb"))
            : freshCopy(big, QStringLiteral("BigTarget.mdb"));
        if (where == GroupCopy::Target::NewFile)
            QFile::remove(target);
        state.ResumeTiming();
        const GroupCopy::Outcome o = GroupCopy::run(kSourceGroup, target, where, kind);
        if (!o.ok) {
            state.SkipWithError(qPrintable(o.error));
            break;
        }
        people = o.people;
    }
    state.counters["people"] = people;
}

void BM_CopyGroupToNewFile(benchmark::State& state)
{
    copyOrMove(state, GroupCopy::Kind::Copy, GroupCopy::Target::NewFile);
}
BENCHMARK(BM_CopyGroupToNewFile)->Unit(benchmark::kMillisecond);

// A group of 10,000 copied into an existing file of 10,000, 100,000 and
// 1,000,000 people (its PartIDs all taken there), beside the floor: the
// group row and its people copied by plain INSERT ... SELECTs through
// SQLite's own interface in one transaction. The copied group is removed
// again after each run, outside the timing.
void sqliteOrDie(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void runSql(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    sqliteOrDie(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    sqliteOrDie(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

QString quotedList(const QStringList& cols, const QString& prefix = {})
{
    QStringList out;
    for (const QString& c : cols)
        out << prefix + Schema::quoted(c);
    return out.join(u',');
}

void floorCopy(const QString& source, const QString& target)
{
    QStringList groupCols = Schema::groupsColumns(), personCols = Schema::mbtiColumns();
    groupCols.removeAll(QStringLiteral("GroupID"));
    personCols.removeAll(QStringLiteral("GroupID"));
    personCols.removeAll(QStringLiteral("PartID"));
    runSql(source, QStringLiteral("ATTACH DATABASE '%1' AS t; BEGIN; "
                                  "INSERT INTO t.Groups (GroupID,%2) SELECT (SELECT IFNULL(MAX(GroupID), 0) + 1 FROM "
                                  "t.Groups),%2 FROM main.Groups WHERE GroupID = %4; "
                                  "INSERT INTO t.MBTI (GroupID,%3) SELECT (SELECT MAX(GroupID) FROM t.Groups),%3 FROM "
                                  "main.MBTI WHERE GroupID = %4; COMMIT;")
                       .arg(QString(target).replace(u'\'', QStringLiteral("''")), quotedList(groupCols),
                            quotedList(personCols))
                       .arg(kSourceGroup));
}

// Removes the group copied last (the highest number) and its people.
void removeCopiedGroup(const QString& target)
{
    runSql(target, QStringLiteral("DELETE FROM MBTI WHERE GroupID = (SELECT MAX(GroupID) FROM Groups); "
                                  "DELETE FROM Groups WHERE GroupID = (SELECT MAX(GroupID) FROM Groups);"));
}

void BM_CopyGroupIntoFileOf(benchmark::State& state)
{
    const int people = int(state.range(0));
    const QString source = sourceFile();
    const QString target =
        BenchWorld::instance().dataFile(QStringLiteral("Target%1.mdb").arg(people), people / 100, 100);
    if (!linkOrSkip(state, source))
        return;
    PairedTimer t;
    int arrived = 0;
    for (auto _ : state) {
        GroupCopy::Outcome o;
        t.program([&] { o = GroupCopy::run(kSourceGroup, target, GroupCopy::Target::ExistingFile, GroupCopy::Kind::Copy); });
        if (!o.ok) {
            state.SkipWithError(qPrintable(o.error));
            break;
        }
        arrived = o.people;
        removeCopiedGroup(target);
        t.floor([&] { floorCopy(source, target); });
        removeCopiedGroup(target);
        t.next(state);
    }
    t.report(state);
    state.counters["people"] = arrived;
}
BENCHMARK(BM_CopyGroupIntoFileOf)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_MoveGroupToNewFile(benchmark::State& state)
{
    copyOrMove(state, GroupCopy::Kind::Move, GroupCopy::Target::NewFile);
}
BENCHMARK(BM_MoveGroupToNewFile)->Unit(benchmark::kMillisecond);

void BM_MoveGroupToBigFile(benchmark::State& state)
{
    copyOrMove(state, GroupCopy::Kind::Move, GroupCopy::Target::ExistingFile);
}
BENCHMARK(BM_MoveGroupToBigFile)->Unit(benchmark::kMillisecond);

// What the advanced grid does when it opens on 100,000 people: the row keys
// in qryAllData's order, the groups' ticks, and the first screen of rows.
void BM_AllDataGridOpen(benchmark::State& state)
{
    if (!linkOrSkip(state, bigFile()))
        return;
    for (auto _ : state) {
        Database::Connection c = Database::open();
        AllDataModel m(c.connectionName());
        const QString err = m.load();
        if (!err.isEmpty()) {
            state.SkipWithError(qPrintable(err));
            break;
        }
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(m.data(m.index(r, 4)));
        state.counters["rows"] = m.rowCount();
    }
}
BENCHMARK(BM_AllDataGridOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
