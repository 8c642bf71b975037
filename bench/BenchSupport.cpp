/*
 * Builds one benchmark world in a temporary folder, times program and floor work in pairs, and
 * takes cold figures by running this same executable again as a child. A cold figure goes from
 * coldPairs to spawnCold, which hands the world's folder on in an environment variable and passes
 * --cold=<name>. In the child, runBenchmarks sees that argument, and runCold opens the same
 * BenchWorld, runs the registered set-up, times the operation once and prints milliseconds and
 * peak memory for the parent to parse. ColdOperation registrations must exist before runBenchmarks
 * runs. FloorDatabase gives floors direct SQLite access to the same files.
 */
#include "BenchSupport.h"

#include "TextWindow.h"

#include "data/Database.h"
#include "data/SyntheticData.h"
#include "platform/AppStyle.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, copied into each child with the world variable replaced.
extern char** environ;

namespace {

// Message boxes answer their first button, input boxes are cancelled.
class QuietUi : public Ui::Services {
public:
    // Yes is the answer only for the two question sets that offer it; every other button set gets
    // Ok, so no dialog waits for a click.
    Ui::Answer message(const QString&, Ui::Buttons b, Ui::Icon, const QString&) override
    {
        return b == Ui::Buttons::YesNo || b == Ui::Buttons::YesNoCancel ? Ui::Answer::Yes : Ui::Answer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void beep() override {}
    // Nothing is shown: the pointer is only remembered so that pointer() reports the last one set.
    void setPointer(Ui::Pointer p) override { m_p = p; }
    Ui::Pointer pointer() const override { return m_p; }
    bool printerSetup(const QString&) override { return false; }

private:
    Ui::Pointer m_p = Ui::Pointer::Default;
};

// The environment variable that hands a child process the parent's world.
constexpr const char* kWorldVariable = "ZIVIREZ_BENCH_WORLD";

// A registered cold operation: setUp runs untimed in the child after the world opens and may be
// empty; operation is the timed part.
struct Cold {
    std::function<void()> setUp, operation;
};

// A function-local static, so ColdOperation objects at namespace scope find the map already built,
// whatever order they are initialised in.
std::map<std::string, Cold>& coldOperations()
{
    static std::map<std::string, Cold> m;
    return m;
}

// This process's peak resident memory. Read here, not from the parent's
// rusage: a child started by posix_spawn counts the parent's peak as its
// own.
long long peakKilobytes()
{
    // The line reads like "VmHWM:   12345 kB": after the six-character label and trimming, the
    // first space-separated word is the kilobyte count. The result is 0 when the file cannot be
    // opened or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// In a child: the world opened, the operation's set-up, then the operation
// timed once; its milliseconds go to standard output.
int runCold(const std::string& name)
{
    const auto it = coldOperations().find(name);
    // An unknown name exits with 2, which the parent sees as a non-zero status and counts as a
    // failed run.
    if (it == coldOperations().end()) {
        std::fprintf(stderr, "no cold operation named %s\n", name.c_str());
        return 2;
    }
    // Opening the world first keeps folder set-up and the database checks out of the timed part.
    BenchWorld::instance();
    if (it->second.setUp)
        it->second.setUp();
    const auto t0 = std::chrono::steady_clock::now();
    it->second.operation();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // This is the format the parent's sscanf expects: milliseconds, then peak kilobytes, e.g.
    // "12.345678 98304".
    std::printf("%.6f %lld\n", ms, peakKilobytes());
    // Standard output is a pipe here and so fully buffered; flushing puts the figures into the
    // pipe at once.
    std::fflush(stdout);
    return 0;
}

// ms stays -1 for any failed run, which coldPairs checks; peakMB is in megabytes.
struct ColdRun {
    double ms = -1;
    double peakMB = 0;
};

// Runs this program again with --cold=<name>, in the same world.
ColdRun spawnCold(const char* name)
{
    ColdRun out;
    int fds[2];
    if (pipe(fds) != 0)
        return out;
    std::vector<std::string> env;
    // Every variable is kept except any that starts with the world variable's name, and then the
    // variable is set to this world's folder, so the child works in the same folder instead of its
    // own.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kWorldVariable, std::strlen(kWorldVariable)) != 0)
            env.emplace_back(*e);
    env.push_back(std::string(kWorldVariable) + "=" + BenchWorld::instance().folder().toStdString());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The executable's own path. readlink adds no terminating null, so the string is cut to the
    // byte count it returns.
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) {
        close(fds[0]);
        close(fds[1]);
        return out;
    }
    self.resize(size_t(n));
    std::string arg = std::string("--cold=") + name;
    // argv[0] is the executable path, and the single argument names the operation, e.g.
    // --cold=board.
    char* argv[] = {self.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end, or read would never see end of file and the loop below
    // would block.
    close(fds[1]);
    std::string text;
    char buf[256];
    // The child's output is read to end of file before waitpid, so the child cannot block on a
    // full pipe while the parent waits for it.
    for (ssize_t r; spawned == 0 && (r = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(r));
    close(fds[0]);
    if (spawned != 0)
        return out;
    int status = 0;
    // A failed wait, death by a signal or a non-zero exit all leave ms at -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return out;
    double ms = -1;
    long long peakKB = 0;
    // Both numbers must parse, or the run counts as failed.
    if (std::sscanf(text.c_str(), "%lf %lld", &ms, &peakKB) != 2)
        return out;
    out.ms = ms;
    out.peakMB = double(peakKB) / 1024.0;
    return out;
}

} // namespace

// The vector is taken by value, so sorting leaves the caller's copy alone. An odd count gives the
// middle value ({3,1,2} gives 2), an even count the mean of the two middle values ({4,1,3,2} gives
// 2.5), and an empty vector gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A second registration under the same name replaces the first.
ColdOperation::ColdOperation(const char* name, std::function<void()> setUp, std::function<void()> operation)
{
    coldOperations()[name] = Cold{std::move(setUp), std::move(operation)};
}

// Spawns 2 × rounds children. A single failed child skips the whole benchmark before any counter
// is set. The ratio uses medians: a program median of 30 ms over a floor median of 20 ms gives
// 1.5, and the ratio is 0 when the floor median is not positive.
void coldPairs(benchmark::State& state, const char* program, const char* floor, int rounds, const char* prefix)
{
    std::vector<double> p, f, pPeak, fPeak;
    for (int i = 0; i < rounds; ++i) {
        // Interleaved, the floor first in every other round, so that neither
        // always meets the caches the other left.
        const bool floorFirst = i % 2 == 1;
        // Round 0 runs the program first, round 1 the floor first, and so on. pr and fr map a and
        // b back by the same flag.
        const ColdRun a = spawnCold(floorFirst ? floor : program);
        const ColdRun b = spawnCold(floorFirst ? program : floor);
        const ColdRun& pr = floorFirst ? b : a;
        const ColdRun& fr = floorFirst ? a : b;
        if (pr.ms < 0 || fr.ms < 0) {
            state.SkipWithError("a cold run did not end cleanly");
            return;
        }
        p.push_back(pr.ms);
        f.push_back(fr.ms);
        pPeak.push_back(pr.peakMB);
        fPeak.push_back(fr.peakMB);
    }
    const std::string name(prefix);
    state.counters[name + "_ms"] = median(p);
    state.counters[name + "_floor_ms"] = median(f);
    state.counters[name + "_ratio"] = median(f) > 0 ? median(p) / median(f) : 0;
    state.counters[name + "_peak_MB"] = median(pPeak);
    state.counters[name + "_floor_peak_MB"] = median(fPeak);
}

// Built on the first call, which is also when a child takes over its parent's folder.
BenchWorld& BenchWorld::instance()
{
    static BenchWorld w;
    return w;
}

// m_dir always makes its own temporary folder, but that folder is used only when the world
// variable is unset.
BenchWorld::BenchWorld()
    : m_folder(qEnvironmentVariable(kWorldVariable))
{
    // A child of a cold figure opens its parent's world; the parent removes it.
    if (m_folder.isEmpty())
        m_folder = m_dir.path();
    // The program folder, cache folder and settings file all point inside the world folder before
    // Global::reset and Ui::install. The databases are ensured last, and a failure exits with 1,
    // which a parent's spawnCold counts as a failed run.
    const QString program = QDir(m_folder).filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    Paths::setProgramFolder(program);
    Paths::setCacheFolder(QDir(m_folder).filePath(QStringLiteral("cache")));
    SettingsStore::setFilePath(QDir(m_folder).filePath(QStringLiteral("settings.ini")));
    Global::reset();
    Global::defaults.gDataPath = Paths::withTrailingSlash(program);
    Ui::install(std::make_unique<QuietUi>());
    const QString err = Database::ensureProgramDatabases();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        std::exit(1);
    }
}

QString BenchWorld::folder() const
{
    return m_folder;
}

QString BenchWorld::programFolder() const
{
    return Paths::programFolder();
}

// Only existence is checked: a file already there under that name is reused whatever its size, so
// each name should always be asked for with the same counts.
QString BenchWorld::dataFile(const QString& name, int groups, int peoplePerGroup)
{
    const QString path = Paths::inProgramFolder(name);
    if (!QFileInfo::exists(path)) {
        const QString err = SyntheticData::createDataFile(path, groups, peoplePerGroup);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            std::exit(1);
        }
    }
    return path;
}

int runBenchmarks(int argc, char** argv)
{
    // Without a display the offscreen platform is the default; a platform already set is left as
    // it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own style, as its main() sets it.
    QApplication::setStyle(new AppStyle);
    // The cold check comes after the application and style exist, so the child measures from the
    // same state. It also comes before benchmark::Initialize, which does not know --cold= and
    // would report it as unrecognised.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--cold=", 7) == 0)
            return runCold(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Any failure in opening, adding the collation, finding the link or attaching prints SQLite's
// message and exits with 1.
FloorDatabase::FloorDatabase()
{
    const auto fail = [this](const char* what) {
        std::fprintf(stderr, "floor: %s: %s\n", what, m_db ? sqlite3_errmsg(m_db) : "");
        std::exit(1);
    };
    const QByteArray frontEnd = QFile::encodeName(Database::frontEndPath());
    // One thread, as the program's connections are.
    if (sqlite3_open_v2(frontEnd.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        fail("the front end");
    // The program's statements sort names by its own collation.
    if (!Database::addNameOrder(m_db))
        fail("the name order");
    sqlite3_stmt* st = nullptr;
    QByteArray path;
    // Takes the first TableDefs row, in rowid order, whose Connect contains DATABASE=, and uses
    // everything after those nine characters as the path: ";DATABASE=/tmp/w/Board.mdb" gives
    // "/tmp/w/Board.mdb".
    if (sqlite3_prepare_v2(m_db, "SELECT Connect FROM TableDefs WHERE Connect <> '' ORDER BY rowid", -1, &st, nullptr)
        != SQLITE_OK)
        fail("the links");
    while (path.isEmpty() && sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray connect(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const int at = connect.indexOf("DATABASE=");
        if (at >= 0)
            path = connect.mid(at + 9);
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(m_db, "ATTACH DATABASE ? AS datafile", -1, &st, nullptr) != SQLITE_OK)
        fail("attach");
    // SQLITE_TRANSIENT makes SQLite copy the text, so path need not outlive the bind.
    sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE)
        fail("attach");
    sqlite3_finalize(st);
}

FloorDatabase::~FloorDatabase()
{
    sqlite3_close(m_db);
}

// Parameters are bound as 64-bit integers to positions 1, 2 and so on. Each column is read with
// the accessor for its stored type, so SQLite converts nothing, and DoNotOptimize keeps the reads.
// Column 0 of the first keep rows is collected as an integer; with keep at 0 nothing is.
long long FloorDatabase::stepAll(const QString& sql, const std::vector<qint64>& bound, std::vector<qint64>* firstColumn,
                                 size_t keep)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n%s\n", sqlite3_errmsg(m_db), text.constData());
        std::exit(1);
    }
    for (size_t i = 0; i < bound.size(); ++i)
        sqlite3_bind_int64(st, int(i) + 1, bound[i]);
    long long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        // Every value as it is stored: numbers as numbers, texts in place.
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
            case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(st, c)); break;
            default: break;
            }
        }
        if (firstColumn && firstColumn->size() < keep)
            firstColumn->push_back(sqlite3_column_int64(st, 0));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// Each column goes through sqlite3_column_text, so numbers are converted to text. The byte count
// is taken after that call, so it measures the converted text. Rows are appended to *rows, which
// must not be null.
void FloorDatabase::stepTexts(const QString& sql, std::vector<std::vector<QString>>* rows)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n%s\n", sqlite3_errmsg(m_db), text.constData());
        std::exit(1);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> row(size_t(sqlite3_column_count(st)));
        for (size_t c = 0; c < row.size(); ++c)
            row[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, int(c))),
                                       sqlite3_column_bytes(st, int(c)));
        rows->push_back(std::move(row));
    }
    sqlite3_finalize(st);
}

namespace {

// Shows `w` (maximised, when asked, to the whole available screen also where
// no window manager maximises windows) and draws it once.
void showAndDraw(QWidget& w, bool maximized)
{
    // grab() paints the widget once into a pixmap, so drawing is part of what gets measured.
    if (maximized) {
        if (const QScreen* s = w.screen())
            w.setGeometry(s->availableGeometry());
        w.setWindowState(Qt::WindowMaximized);
    }
    w.show();
    benchmark::DoNotOptimize(w.grab());
}

} // namespace

// The widget is destroyed on return, so each call pays for making and showing a new window.
void showMinimalWindow(const QString& title, int width, int height, bool maximized)
{
    QWidget w;
    w.setWindowTitle(title);
    w.resize(width, height);
    showAndDraw(w, maximized);
}

const Schema::SavedQuery& savedQuery(const char* name)
{
    // A linear search by exact name.
    for (const Schema::SavedQuery& q : Schema::savedQueries())
        if (q.name == QLatin1String(name))
            return q;
    std::fprintf(stderr, "no saved query %s\n", name);
    std::exit(1);
}

void drawFirstWindow()
{
    // It stays open, as the main window does behind a task window.
    static QWidget* first = nullptr;
    // Later calls return at once, so only the first call in a process pays for this window; the
    // widget is never deleted.
    if (first)
        return;
    first = new QWidget;
    QWidget& w = *first;
    w.setWindowTitle(Ui::kAppTitle);
    TextWindow::addMenuBarAndText(w);
    // No smallest size handed to the platform: offscreen has no use for it
    // (and would say so in every child).
    w.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Maximised, as the main window is.
    showAndDraw(w, true);
}

void setUpWindowCold(const QString& dataFile, const std::function<void()>& install)
{
    Database::writeLinks(dataFile);
    install();
    drawFirstWindow();
}

// True only when writeLinks returns an empty message; otherwise that message becomes the skip
// reason.
bool linkOrSkip(benchmark::State& state, const QString& dataFile)
{
    const QString err = Database::writeLinks(dataFile);
    if (!err.isEmpty())
        state.SkipWithError(qPrintable(err));
    return err.isEmpty();
}

bool prepareWindow(benchmark::State& state, const QString& dataFile, const std::function<void()>& install)
{
    if (!linkOrSkip(state, dataFile))
        return false;
    // The connection lives only for this if statement, so the file's first-open work is done and
    // closed before anything is timed.
    if (Database::Connection c = Database::open(); !c.isOpen()) {
        state.SkipWithError(qPrintable(c.error()));
        return false;
    }
    install();
    return true;
}

// Reports the program's time, in seconds, as the manual iteration time and stores both times of
// the round. It belongs after program() and floor(), or a previous round's value is recorded
// again.
void PairedTimer::next(benchmark::State& state)
{
    state.SetIterationTime(m_p);
    m_program.push_back(m_p);
    m_floor.push_back(m_f);
}

// No counters are set when the floor median is 0 or less, as with no rounds. floor_ms converts
// seconds to milliseconds, so a 0.012 s median gives 12.
void PairedTimer::report(benchmark::State& state) const
{
    const double f = median(m_floor);
    if (f <= 0)
        return;
    state.counters["floor_ms"] = f * 1000.0;
    state.counters["ratio"] = median(m_program) / f;
}
