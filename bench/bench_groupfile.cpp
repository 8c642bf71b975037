// Copying and moving a group of 10,000 people into a new data file and into
// an existing 100,000-person data file; opening the advanced grid's model
// over 100,000 people.
#include "BenchSupport.h"

#include "data/AllDataModel.h"
#include "data/Database.h"
#include "data/GroupCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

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

void BM_CopyGroupToBigFile(benchmark::State& state)
{
    copyOrMove(state, GroupCopy::Kind::Copy, GroupCopy::Target::ExistingFile);
}
BENCHMARK(BM_CopyGroupToBigFile)->Unit(benchmark::kMillisecond);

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
