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
#include <sqlite3.h>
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

// Opening the old file and writing the new one, beside the floor: the same
// file made from the template by one INSERT ... SELECT per table through
// SQLite's own interface, without any conversion. The new file is removed
// between rounds, outside the timing.
void sqliteOrDie(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void floorImport(const QString& source, const QString& target)
{
    QFile::copy(Database::templatePath(), target);
    sqlite3* db = nullptr;
    sqliteOrDie(sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    QStringList mbti, groups;
    for (const QString& c : Schema::mbtiCopyColumns())
        mbti << Schema::quoted(c);
    for (const QString& c : Schema::groupsCopyColumns())
        groups << Schema::quoted(c);
    const QString sql = QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA cache_size = -65536; "
                                       "ATTACH DATABASE '%1' AS old; BEGIN; "
                                       "INSERT INTO main.Groups (%2) SELECT %2 FROM old.Groups; "
                                       "INSERT INTO main.MBTI (%3) SELECT %3 FROM old.MBTI; COMMIT; DETACH DATABASE old;")
                            .arg(QString(source).replace(u'\'', QStringLiteral("''")), groups.join(u','), mbti.join(u','));
    sqliteOrDie(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void BM_ImportVersion2(benchmark::State& state)
{
    const QString source = oldFile();
    const QString target = BenchWorld::instance().programFolder() + QStringLiteral("/Existing Data.mdb");
    const QString floorTarget = BenchWorld::instance().programFolder() + QStringLiteral("/Floor.mdb");
    int people = 0;
    PairedTimer t;
    for (auto _ : state) {
        QString err;
        t.program([&] {
            std::unique_ptr<Version2::Source> s = Version2::openSource(source, &err);
            if (!s)
                return;
            const Version2Import::Result r = Version2Import::importInto(*s, target);
            err = r.error;
            people = r.people;
        });
        if (!err.isEmpty()) {
            state.SkipWithError(qPrintable(err));
            break;
        }
        t.floor([&] { floorImport(source, floorTarget); });
        t.next(state);
        QFile::remove(target);
        QFile::remove(floorTarget);
    }
    t.report(state);
    state.counters["people"] = people;
}
BENCHMARK(BM_ImportVersion2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
