// The report engine on data files of the program's own schema, read through
// its saved queries (the front end's views, as a run of the program reads
// them). Each benchmark measures its floor in the same iterations: the same
// SELECT stepped through SQLite's own C interface on the same connection,
// each row formatted into the same file; the ratio is program / floor.
//
// "MBTI Results By Last Name" to a text file: the floor writes the very
// same bytes (checked: same_bytes = 1). peak_MB is how far the process's
// resident memory rose above where the run began.
#include "BenchSupport.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "output/ChosenReports.h"
#include "output/OutputWindows.h"
#include "output/PrintJob.h"
#include "output/RSReport.h"
#include "output/ReportData.h"
#include "output/ReportDefinition.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QSqlDriver>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kPerGroup = 100;

// Boxes would mean a failed run: the last one is kept, never shown.
class SilentUi : public Ui::Services {
public:
    Ui::Answer message(const QString& text, Ui::Buttons, Ui::Icon, const QString&) override
    {
        last = text;
        return Ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
    void setPointer(Ui::Pointer) override {}
    Ui::Pointer pointer() const override { return Ui::Pointer::Default; }
    bool printerSetup() override { return false; }
    QString last;
};

SilentUi* silentUi()
{
    static SilentUi* ui = [] {
        BenchWorld::instance();
        Paths::fillProgramFolder(); // the delivered report definitions
        auto u = std::make_unique<SilentUi>();
        SilentUi* p = u.get();
        Ui::install(std::move(u));
        OutputWindows::install(); // the program's data sources
        return p;
    }();
    return ui;
}

// The current data file: `people` made-up people, 100 to a group.
bool linkPeople(benchmark::State& state, int people)
{
    silentUi();
    const QString file = BenchWorld::instance().dataFile(QStringLiteral("Report %1.mdb").arg(people), people / kPerGroup, kPerGroup);
    return linkOrSkip(state, file);
}

QString reportsFolder()
{
    return QDir(Paths::programFolder()).filePath(QStringLiteral("Reports"));
}

std::unique_ptr<RSReport> engine(int destination)
{
    auto e = RSReport::create();
    e->setReportFolder(reportsFolder() + u'/');
    e->setSecondFolder(reportsFolder());
    e->setDataSource(QStringLiteral("Velsmark ZiviRez"));
    e->setDestination(destination);
    e->setFilterKind(0);
    e->setReportVariables(0, QStringLiteral("Title=Everyone"));
    e->setReportVariables(1, QStringLiteral("WhoAmI=Pat Trainer"));
    return e;
}

// The statement the engine runs for a delivered definition (without the
// saved query's order where the report orders its rows itself).
std::optional<Report::Statement> statementOf(const QString& name, QString* why)
{
    QFile f(QDir(reportsFolder()).filePath(name + QStringLiteral(".RSW")));
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return std::nullopt;
    }
    const auto def = Report::parseDefinition(QString::fromUtf8(f.readAll()), why);
    if (!def)
        return std::nullopt;
    return Report::buildStatement(*def, {}, why, Report::rowsWithoutOrder(*def) ? Schema::rowsOf(def->table) : QString());
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    return qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
}

// Resident memory now and at its peak, in MB; the peak can be reset.
double statusMB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

// ---- "MBTI Results By Last Name" to a text file ----

// The floor: the same SELECT through sqlite3_step, each row printed with
// snprintf into a FILE* the way the definition lays it out (no cut-off:
// no marks), the title, header and summary lines around them.
bool rosterFloor(sqlite3* db, const Report::Statement& st, const char* path, QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    auto col = [&](const char* key) { return st.column(QString::fromLatin1(key)); };
    const int last = col("mbti.last_name"), first = col("mbti.first_name");
    const int letter[4] = {col("mbti.ei"), col("mbti.sn"), col("mbti.tf"), col("mbti.jp")};
    const int score[4] = {col("mbti.eiscore"), col("mbti.snscore"), col("mbti.tfscore"), col("mbti.jpscore")};
    const int discrep[4] = {col("mbti.eidiscrep"), col("mbti.sndiscrep"), col("mbti.tfdiscrep"), col("mbti.jpdiscrep")};
    const int company = col("companyg.company"), group = col("companyg.group");
    auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    };
    auto number = [&](int c, char* out, size_t n) {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL: out[0] = 0; break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(s, c);
            if (d == std::floor(d) && std::fabs(d) < 1e15)
                std::snprintf(out, n, "%lld", static_cast<long long>(d));
            else
                std::snprintf(out, n, "%.12g", d);
            break;
        }
        default: std::snprintf(out, n, "%s", text(c));
        }
        return out;
    };
    FILE* f = std::fopen(path, "w");
    if (!f) {
        sqlite3_finalize(s);
        *why = QStringLiteral("cannot write the floor's file");
        return false;
    }
    std::fprintf(f, "%43s%s\n%52s%s\n\n", "", "MBTI Results By Last Name", "", "Everyone");
    std::fprintf(f, "Last Name            First Name      Type  E/I   S/N   T/F   J/P    Incons.  EI  SN  TF  JP  Company / Group\n\n");
    static const char* poles[4] = {"EI", "SN", "TF", "JP"};
    long rows = 0;
    char line[4096];
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++rows;
        char type[5] = {0};
        for (int i = 0; i < 4; ++i) {
            const char* l = text(letter[i]);
            type[i] = std::strlen(l) == 1 && (l[0] == poles[i][0] || l[0] == poles[i][1]) ? l[0] : 0;
        }
        if (std::strlen(type) != 4)
            type[0] = 0;
        char sc[4][32], dc[4][32];
        int n = std::snprintf(line, sizeof line, "%-20.20s %-15.15s %-4.4s  %s%3.3s  %s%3.3s  %s%3.3s  %s%3.3s           %3.3s %3.3s %3.3s %3.3s  %s / %s",
                              text(last), text(first), type, text(letter[0]), number(score[0], sc[0], 32), text(letter[1]),
                              number(score[1], sc[1], 32), text(letter[2]), number(score[2], sc[2], 32), text(letter[3]),
                              number(score[3], sc[3], 32), number(discrep[0], dc[0], 32), number(discrep[1], dc[1], 32),
                              number(discrep[2], dc[2], 32), number(discrep[3], dc[3], 32), text(company), text(group));
        n = std::min<int>(n, int(sizeof line) - 1);
        while (n > 0 && line[n - 1] == ' ')
            --n;
        line[n] = '\n';
        std::fwrite(line, 1, size_t(n) + 1, f);
    }
    std::fprintf(f, "\nNumber of people: %ld\n", rows);
    std::fclose(f);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// ---- "Type Table" to a PDF ----

// The floor: the same SELECT through sqlite3_step, counting the sixteen
// types, each letter and each gender (the numbers the page shows).
bool typeTableFloor(sqlite3* db, const Report::Statement& st, long counts[32], QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const int letter[4] = {st.column(QStringLiteral("mbti.ei")), st.column(QStringLiteral("mbti.sn")),
                           st.column(QStringLiteral("mbti.tf")), st.column(QStringLiteral("mbti.jp"))};
    const int gender = st.column(QStringLiteral("mbti.gender"));
    static const char* poles[4] = {"EI", "SN", "TF", "JP"};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        int type = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char* l = sqlite3_column_text(s, letter[i]);
            const int second = l && l[0] == poles[i][1];
            type = type * 2 + second;
            counts[16 + 2 * i + second] += l != nullptr;
        }
        ++counts[type];
        const unsigned char* g = sqlite3_column_text(s, gender);
        counts[24 + (g && g[0] == 'F')] += g != nullptr;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

void BM_TypeTableToPdf(benchmark::State& state)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    QString why;
    const auto st = statementOf(QStringLiteral("Type Table"), &why);
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    QPrinter& printer = Printing::systemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(Paths::programFolder()).filePath(QStringLiteral("typetable.pdf")));
    auto e = engine(2);
    double programMs = 0, floorMs = 0;
    for (auto _ : state) {
        {
            Database::Connection c = Database::open();
            long counts[32] = {};
            QElapsedTimer t;
            t.start();
            if (!typeTableFloor(handleOf(c.db()), *st, counts, &why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            floorMs += double(t.nsecsElapsed()) / 1e6;
            benchmark::DoNotOptimize(counts);
        }
        QElapsedTimer t;
        t.start();
        e->setReportFile(QStringLiteral("Type Table.RSW"));
        e->setRunAction(1);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        programMs += ms;
        state.SetIterationTime(ms / 1000.0);
        if (!e->lastRunWrote()) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    state.counters["people"] = people;
    state.counters["floor_ms"] = benchmark::Counter(floorMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorMs > 0 ? programMs / floorMs : 0;
}

// ---- Each roster and type table of ours to a text file ----

// The floor: the same SELECT through sqlite3_step, every column of each
// row printed into the file in a fixed width, a line a row.
bool genericFloor(sqlite3* db, const Report::Statement& st, const char* path, QString* why)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    FILE* f = std::fopen(path, "w");
    if (!f) {
        sqlite3_finalize(s);
        *why = QStringLiteral("cannot write the floor's file");
        return false;
    }
    const int n = sqlite3_column_count(s);
    char line[4096];
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        int at = 0;
        for (int c = 0; c < n && at < int(sizeof line) - 64; ++c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            at += std::snprintf(line + at, sizeof line - size_t(at), "%-15.40s ", t ? reinterpret_cast<const char*>(t) : "");
        }
        at = std::min<int>(at, int(sizeof line) - 1);
        line[at] = '\n';
        std::fwrite(line, 1, size_t(at) + 1, f);
    }
    std::fclose(f);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// The floor a text benchmark times beside the program: the SELECT run
// through SQLite's own interface, written into the file at `path`.
using TextFloor = bool (*)(sqlite3*, const Report::Statement&, const char*, QString*);

// `name` to a text file, its floor timed in the same iterations. With
// `sameBytes`, the floor writes the program's very text, and the counter
// says whether both files came out the same.
void toTextFile(benchmark::State& state, const QString& name, TextFloor floor, const QString& variable, bool sameBytes)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    QString why;
    const auto st = statementOf(name, &why);
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    const QString out = QDir(Paths::programFolder()).filePath(name + QStringLiteral(".txt"));
    const QString floorOut = QDir(Paths::programFolder()).filePath(name + QStringLiteral(" floor.txt"));
    auto e = engine(3);
    if (!variable.isEmpty())
        e->setReportVariables(2, variable);
    e->setOutputFile(out);
    double programMs = 0, floorMs = 0, peak = 0;
    for (auto _ : state) {
        // The floor, on a connection of the program's own making.
        {
            Database::Connection c = Database::open();
            QElapsedTimer t;
            t.start();
            if (!floor(handleOf(c.db()), *st, qPrintable(floorOut), &why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            floorMs += double(t.nsecsElapsed()) / 1e6;
        }
        const double before = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        e->setReportFile(name);
        e->setReportBaseName(name);
        e->setReportFile(name + QStringLiteral(".RSW"));
        e->setRunAction(1);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        programMs += ms;
        peak = std::max(peak, statusMB("VmHWM:") - before);
        state.SetIterationTime(ms / 1000.0);
        if (!e->lastRunWrote()) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    state.counters["people"] = people;
    state.counters["floor_ms"] = benchmark::Counter(floorMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorMs > 0 ? programMs / floorMs : 0;
    state.counters["peak_MB"] = peak;
    if (sameBytes) {
        state.counters["MB_written"] = double(QFileInfo(out).size()) / 1e6;
        state.counters["same_bytes"] = digest(out) == digest(floorOut) ? 1 : 0;
    }
}

void BM_RosterToTextFile(benchmark::State& state)
{
    toTextFile(state, QStringLiteral("MBTI Results By Last Name"), rosterFloor, {}, true);
}

void BM_DefinitionToTextFile(benchmark::State& state, const QString& name)
{
    toTextFile(state, name, genericFloor, QStringLiteral("CutOff=41"), false);
}

// ---- "Report Form", a page a person, to a PDF ----

void BM_ReportFormToPdf(benchmark::State& state)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    QPrinter& printer = Printing::systemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(Paths::programFolder()).filePath(QStringLiteral("reportform.pdf")));
    auto e = engine(2);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        e->setReportFile(QStringLiteral("Report Form.RSW"));
        e->setRunAction(1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (!e->lastRunWrote()) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    state.counters["people"] = people;
}

// ---- Our data reports through the chosen-reports batch ----

// The rows of the chooser's batch whose definition is delivered with the
// program (participant data laid out by us), not the publisher's texts.
// Read from the sources, as benchmarks are registered before the program
// folder exists.
std::vector<const ChosenReports::Run*> ourRuns()
{
    QStringList delivered;
    for (const QString& f : QDir(QStringLiteral(ZR_DELIVERED_REPORTS)).entryList({QStringLiteral("*.RSW")}, QDir::Files))
        delivered << f.chopped(4).toLower();
    std::vector<const ChosenReports::Run*> runs;
    for (const auto& r : ChosenReports::runTable())
        if (delivered.contains(r.name.toLower()))
            runs.push_back(&r);
    return runs;
}

// Where the batch's text files go (the settings' data path), emptied.
QString freshOutputFolder()
{
    QDir d(QDir(Paths::programFolder()).filePath(QStringLiteral("batch output")));
    d.removeRecursively();
    QDir().mkpath(d.path());
    Global::defaults.gDataPath = d.path();
    return d.path();
}

struct BatchResult {
    double ms = 0;
    int files = 0;
    double MB = 0;
    bool wrote = false;
};

// One job of the print dialog to text files: the ticked rows, for
// `audience` (group `groupId`), as the print dialog's main button runs it.
BatchResult runBatch(const std::vector<const ChosenReports::Run*>& runs, AudienceCode audience, qint64 groupId)
{
    const QString outFolder = freshOutputFolder();
    Global::choosers = Global::ChooserSelections{};
    for (const auto* r : runs)
        r->flag() = 1;
    Global::choosers.gRosterCutOff = QStringLiteral("20");
    Global::choosers.gHighScoresCutOff = QStringLiteral("20");
    Global::defaults.gSoundOn = 0;
    auto& rq = Global::request;
    rq.gBatchKind = int(BatchKind::ChosenReports);
    rq.gAudience = int(audience);
    Global::group.gGroupId = groupId;
    rq.gReportSubtitle = QStringLiteral("Spring course");
    auto e = RSReport::create();
    PrintJob job(*e);
    PrintOptions o;
    o.destination = PrintRules::DestinationOption::TextFile;
    BatchResult r;
    QElapsedTimer t;
    t.start();
    if (job.configure(o)) {
        job.dispatch();
        job.finish();
    }
    r.ms = double(t.nsecsElapsed()) / 1e6;
    r.wrote = job.wroteAny();
    for (const QFileInfo& f : QDir(outFolder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        ++r.files;
        r.MB += double(f.size()) / 1e6;
    }
    return r;
}

// All of our reports for one group of 100 in a 100,000-person file, in
// one job of the batch (one iteration = the whole job).
void BM_ChosenReportsOneGroup(benchmark::State& state)
{
    if (!linkPeople(state, int(state.range(0))))
        return;
    ChosenReports::install();
    const auto runs = ourRuns();
    BatchResult last;
    for (auto _ : state) {
        last = runBatch(runs, AudienceCode::OneGroup, 500);
        state.SetIterationTime(last.ms / 1000.0);
        if (last.files != int(runs.size())) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 text files written; %3")
                                               .arg(last.files)
                                               .arg(runs.size())
                                               .arg(silentUi()->last)));
            return;
        }
    }
    state.counters["reports"] = double(runs.size());
    state.counters["kB_written"] = last.MB * 1000;
}

// The time SQLite takes to hand over the rows of a statement, every
// column read as text: what a report cannot go below.
bool queryTime(sqlite3* db, const Report::Statement& st, double* ms, QString* why)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const int n = sqlite3_column_count(s);
    size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            sqlite3_column_text(s, c);
            bytes += size_t(sqlite3_column_bytes(s, c));
        }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(bytes);
    *ms = double(t.nsecsElapsed()) / 1e6;
    if (rc != SQLITE_DONE) {
        *why = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// One of our reports for everyone in the file, alone in a job of the
// batch; beside it the query's own time. beyond_query_ms is the report's
// time less the query's.
void BM_ChosenReportEveryone(benchmark::State& state, const ChosenReports::Run* run)
{
    const int people = int(state.range(0));
    if (!linkPeople(state, people))
        return;
    ChosenReports::install();
    QString why;
    QString file;
    for (const QString& f : QDir(reportsFolder()).entryList({QStringLiteral("*.RSW")}, QDir::Files))
        if (f.chopped(4).compare(run->name, Qt::CaseInsensitive) == 0)
            file = f.chopped(4);
    const auto st = statementOf(file, &why);
    if (!st) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    double programMs = 0, queryMs = 0, peak = 0;
    BatchResult last;
    for (auto _ : state) {
        {
            Database::Connection c = Database::open();
            double q = 0;
            if (!queryTime(handleOf(c.db()), *st, &q, &why)) {
                state.SkipWithError(qPrintable(why));
                return;
            }
            queryMs += q;
        }
        const double before = statusMB("VmRSS:");
        resetPeak();
        last = runBatch({run}, AudienceCode::Everyone, 0);
        peak = std::max(peak, statusMB("VmHWM:") - before);
        programMs += last.ms;
        state.SetIterationTime(last.ms / 1000.0);
        if (last.files != 1) {
            state.SkipWithError(qPrintable(silentUi()->last));
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["people"] = people;
    state.counters["query_ms"] = queryMs / n;
    state.counters["beyond_query_ms"] = (programMs - queryMs) / n;
    state.counters["peak_MB"] = peak;
    state.counters["MB_written"] = last.MB;
}

} // namespace

BENCHMARK(BM_RosterToTextFile)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypeTableToPdf)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_ChosenReportsOneGroup)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportFormToPdf)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    for (const char* name : {"MBTI Results By Type", "MBTI Results By Temperament", "Function Pair", "Dominant",
                             "CutOff Last Name", "High Scores", "Opposite Groupings EI", "Type Table Percents",
                             "Type Table Gender"}) {
        const QString n = QString::fromLatin1(name);
        benchmark::RegisterBenchmark((std::string("BM_ToTextFile/") + name).c_str(),
                                     [n](benchmark::State& s) { BM_DefinitionToTextFile(s, n); })
            ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    }
    for (const ChosenReports::Run* r : ourRuns())
        benchmark::RegisterBenchmark((std::string("BM_ChosenReportEveryone/") + r->name.toStdString()).c_str(),
                                     [r](benchmark::State& s) { BM_ChosenReportEveryone(s, r); })
            ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    return runBenchmarks(argc, argv);
}
