// The data layer on large data files: opening the current database,
// relinking between two files, reading qryAllData in full.
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/LinkedTables.h"
#include "data/SyntheticData.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people

QString bigFile(const char* name)
{
    return BenchWorld::instance().dataFile(QString::fromLatin1(name), kGroups, kPeoplePerGroup);
}

// Front end opened, data file attached, the seven saved queries made.
void BM_OpenDatabase(benchmark::State& state)
{
    linkOrSkip(state, bigFile("Big A.mdb"));
    for (auto _ : state) {
        Database::Connection c = Database::open();
        if (!c.isOpen()) {
            state.SkipWithError(qPrintable(c.error()));
            break;
        }
        benchmark::DoNotOptimize(c.connectionName());
    }
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// What choosing a recent file costs: the data file check, the links
// rewritten in one transaction, the confirmation, the recent list pushed;
// then the first opening of the new file.
void BM_RelinkBetweenTwoFiles(benchmark::State& state)
{
    const QString files[2] = {bigFile("Big A.mdb"), bigFile("Big B.mdb")};
    int next = 0;
    for (auto _ : state) {
        if (!LinkedTables::RelinkTables(files[next])) {
            state.SkipWithError("relinking failed");
            break;
        }
        Database::Connection c = Database::open();
        if (!c.isOpen()) {
            state.SkipWithError(qPrintable(c.error()));
            break;
        }
        next = 1 - next;
    }
    state.counters["people"] = kGroups * kPeoplePerGroup;
}
BENCHMARK(BM_RelinkBetweenTwoFiles)->Unit(benchmark::kMillisecond);

// Every row and every column of qryAllData, in its row order.
void BM_ReadAllData(benchmark::State& state)
{
    linkOrSkip(state, bigFile("Big A.mdb"));
    qint64 rows = 0;
    for (auto _ : state) {
        Database::Connection c = Database::open();
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        if (!q.exec(Database::selectFrom(QStringLiteral("qryAllData")))) {
            state.SkipWithError("query failed");
            break;
        }
        const int columns = q.record().count();
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReadAllData)->Unit(benchmark::kMillisecond);

// The same full read through the data layer's row reader, as reports and
// the grouping board read.
void BM_ReadAllDataRows(benchmark::State& state)
{
    linkOrSkip(state, bigFile("Big A.mdb"));
    qint64 rows = 0;
    for (auto _ : state) {
        Database::Connection c = Database::open();
        rows = 0;
        const bool ok = Database::forEachRow(c.db(), Database::selectFrom(QStringLiteral("qryAllData")), {},
                                             [&](const Database::RowCursor& r) {
                                                 const int columns = r.columnCount();
                                                 for (int i = 0; i < columns; ++i)
                                                     benchmark::DoNotOptimize(r.value(i));
                                                 ++rows;
                                                 return true;
                                             });
        if (!ok) {
            state.SkipWithError("query failed");
            break;
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReadAllDataRows)->Unit(benchmark::kMillisecond);

// The columns the advanced grid shows (about forty-five of the view's 184),
// every row.
void BM_ReadAllDataGridColumns(benchmark::State& state)
{
    linkOrSkip(state, bigFile("Big A.mdb"));
    QStringList cols = {"PartID", "GroupID", "FIRST_NAME", "LAST_NAME", "GENDER", "BIRTH_DATE", "TAKE_DATE",
                        "RACE", "POSITION", "EDUCATION", "NOTES", "Form", "PrintMe", "PrintIndividual", "Field1",
                        "CompanyGroup", "Name"};
    for (const char* sc : {"EI", "SN", "TF", "JP"})
        cols << sc << QLatin1String(sc) + QStringLiteral("SCORE") << QLatin1String(sc) + QStringLiteral("DISCREP");
    for (const char* p : {"E", "I", "S", "N", "T", "F", "J", "P"})
        cols << QLatin1String(p) + QStringLiteral("Raw") << QLatin1String(p) + QStringLiteral("RawDiscrep");
    const QString sql = QStringLiteral("SELECT %1 FROM qryAllData").arg(cols.join(QStringLiteral(", ")));
    qint64 rows = 0;
    for (auto _ : state) {
        Database::Connection c = Database::open();
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            state.SkipWithError("query failed");
            break;
        }
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < cols.size(); ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["columns"] = double(cols.size());
}
BENCHMARK(BM_ReadAllDataGridColumns)->Unit(benchmark::kMillisecond);

// The generator itself, on a tenth of the size.
void BM_GenerateDataFile(benchmark::State& state)
{
    static int n = 0;
    for (auto _ : state) {
        const QString path = BenchWorld::instance().programFolder() + QStringLiteral("/gen%1.mdb").arg(n++);
        const QString err = SyntheticData::createDataFile(path, 100, 100);
        if (!err.isEmpty()) {
            state.SkipWithError(qPrintable(err));
            break;
        }
    }
    state.counters["people"] = 100 * 100;
}
BENCHMARK(BM_GenerateDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
