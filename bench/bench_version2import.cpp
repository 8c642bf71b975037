// The import of version-2 data on 100,000 people: an old file of this
// program's layout (made here once per run, every copied column filled)
// turned into a new data file from the template in one transaction.
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/Version2Import.h"
#include "data/Version2Source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGroups = 1000;
constexpr int kPeoplePerGroup = 100; // 100,000 people

// The old folder with its Zozu32.mdb: a synthetic data file whose answers
// and spare fields are filled too, so that every row carries all 142
// columns, and whose Yes/No values are Access's True (-1).
QString oldFile()
{
    static const QString path = [] {
        BenchWorld& w = BenchWorld::instance();
        const QString folder = w.programFolder() + QStringLiteral("/VLMK20");
        QDir().mkpath(folder);
        const QString p = folder + u'/' + Version2Import::kOldFileName;
        if (QFileInfo::exists(p))
            return p;
        QFile::copy(w.dataFile(QStringLiteral("Big V2 source.mdb"), kGroups, kPeoplePerGroup), p);
        QStringList sets;
        for (const QString& c : Schema::mbtiCopyColumns())
            if (c.startsWith(u'Q') || c.startsWith(QLatin1String("Field")))
                sets << Schema::quoted(c) + QStringLiteral(" = 'A'");
        sets << QStringLiteral("PrintIndividual = -1") << QStringLiteral("CPPScoring = 'N'")
             << QStringLiteral("BIRTH_DATE = BIRTH_DATE || ' 00:00:00'");
        Database::Connection c = Database::openFile(p);
        QSqlQuery q(c.db());
        if (!q.exec(QStringLiteral("UPDATE MBTI SET ") + sets.join(QStringLiteral(", ")))
            || !q.exec(QStringLiteral("UPDATE Groups SET PrintGroup = -1"))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
        return p;
    }();
    return path;
}

// Opening the old file and writing the new one; the new file is removed
// between rounds, outside the timing.
void BM_ImportVersion2(benchmark::State& state)
{
    const QString source = oldFile();
    const QString target = BenchWorld::instance().programFolder() + QStringLiteral("/Existing Data.mdb");
    int people = 0;
    for (auto _ : state) {
        QString err;
        std::unique_ptr<Version2::Source> s = Version2::openSource(source, &err);
        if (!s) {
            state.SkipWithError(qPrintable(err));
            break;
        }
        const Version2Import::Result r = Version2Import::importInto(*s, target);
        if (!r.error.isEmpty()) {
            state.SkipWithError(qPrintable(r.error));
            break;
        }
        people = r.people;
        state.PauseTiming();
        s.reset();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["people"] = people;
}
BENCHMARK(BM_ImportVersion2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
