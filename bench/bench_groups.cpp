// The group windows' lists on large data files: reading the picker's group
// list, reading a people list the people pickers show, and the find
// dialogs' search through it.
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/FindHandOver.h"
#include "data/Recordset.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people

bool linkBig(benchmark::State& state)
{
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Big A.mdb"), kGroups, kPeoplePerGroup);
    return linkOrSkip(state, file);
}

// What the group picker and group list editing do when they load.
void BM_ReadGroupList(benchmark::State& state)
{
    if (!linkBig(state))
        return;
    Recordset rs;
    rs.setRecordSource(QStringLiteral("qryCompanyGroup"));
    rs.setColumns({{"CompanyGroup", "Company/Organization and Group"}, {"Form", "Form"}});
    for (auto _ : state) {
        if (!rs.requery()) {
            state.SkipWithError(qPrintable(rs.error()));
            break;
        }
        benchmark::DoNotOptimize(rs.count());
    }
    state.counters["groups"] = kGroups;
}
BENCHMARK(BM_ReadGroupList)->Unit(benchmark::kMillisecond);

// A people list of every participant (qryAllNameSort), as a people picker
// with a Find button reads it.
void BM_ReadPeopleList(benchmark::State& state)
{
    if (!linkBig(state))
        return;
    Recordset rs;
    rs.setRecordSource(QStringLiteral("qryAllNameSort"));
    rs.setColumns({{"LAST_NAME", "Last Name"}, {"FIRST_NAME", "First Name"}, {"CompanyGroup", "Company/Org. and Group"}});
    for (auto _ : state) {
        if (!rs.requery()) {
            state.SkipWithError(qPrintable(rs.error()));
            break;
        }
        benchmark::DoNotOptimize(rs.count());
    }
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_ReadPeopleList)->Unit(benchmark::kMillisecond);

// The find dialog's search through every last name without a match (the
// longest search there is).
void BM_FindLastNameMiss(benchmark::State& state)
{
    if (!linkBig(state))
        return;
    Recordset rs;
    rs.setRecordSource(QStringLiteral("qryAllNameSort"));
    if (!rs.requery()) {
        state.SkipWithError(qPrintable(rs.error()));
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FindHandOver::findPrefix(rs, QStringLiteral("LAST_NAME"), QStringLiteral("Zz'*")));
    state.counters["people"] = rs.count();
}
BENCHMARK(BM_FindLastNameMiss)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
