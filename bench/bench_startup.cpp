// Start-up: the program started until its main window is mapped, drawn
// once and taken by the display server, beside a minimal Qt Widgets window
// program built with the project under the same title and shown maximised
// as the main window is (the floor). Both report that moment themselves
// through the same probe (platform/StartupProbe.h). Run it under a display
// server for the real figure
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_startup
// and without one (both then run offscreen).
//
// Every start is a fresh process. Each round starts every program twice in
// a row, each program first in turn: the first start of a pair is "cold"
// (another program ran last), the second "warm" (the same program a moment
// before, its files in the page cache). Figures are medians over the
// rounds; peak memory is the process's peak resident set. A second floor
// shows what drawing words costs any window: the minimal window with a menu
// bar and a line of text (text_floor_ms, text_ratio).
// One more start per round finds the user's cache folder empty, as the very
// first start of the program does. ZIVIREZ_BENCH_PROGRAM names another
// build of the program to measure in its place (an earlier version, say).
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0; // started until shown
    double peakMB = 0;
    bool ok = false;
};

// One start of `program` with the probe on: the time until it reports its
// window shown (one byte on a pipe), and its peak memory.
Run start(const char* program, std::vector<std::string> env, const char* argument = nullptr)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    // The child keeps the writing end open across exec.
    const int shownFd = fcntl(fds[1], F_DUPFD, 10);
    close(fds[1]);
    if (shownFd < 0) {
        close(fds[0]);
        return {};
    }
    env.push_back("ZIVIREZ_SHOWN_FD=" + std::to_string(shownFd));
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data());
    close(shownFd);
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }
    char byte = 0;
    const bool reported = read(fds[0], &byte, 1) == 1;
    const auto t1 = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r.peakMB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    r.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The environment of both programs: ours, with a home and a cache folder of
// their own (the program fills its program folder on the first start) and
// the probe.
std::vector<std::string> environment(const QString& home, const QString& cache)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s(*e);
        if (s.rfind("HOME=", 0) == 0 || s.rfind("XDG_", 0) == 0)
            continue;
        env.push_back(s);
    }
    env.push_back("HOME=" + home.toStdString());
    env.push_back("XDG_CACHE_HOME=" + cache.toStdString());
    env.push_back("ZIVIREZ_QUIT_WHEN_SHOWN=1");
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

struct Series {
    std::vector<double> ms, peakMB;
    void add(const Run& r)
    {
        ms.push_back(r.ms);
        peakMB.push_back(r.peakMB);
    }
};

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// One program as the benchmark starts it, and its figures.
struct Contender {
    const char* path;
    const char* argument;
    Series cold, warm;
};

void BM_StartUntilShown(benchmark::State& state)
{
    QTemporaryDir home;
    const QString cache = QDir(home.path()).filePath(QStringLiteral("cache"));
    const std::vector<std::string> env = environment(home.path(), cache);
    const QByteArray other = qgetenv("ZIVIREZ_BENCH_PROGRAM");
    // The program, the floor, and the floor with words to draw (a menu bar
    // and a line of text: what any window that shows words needs on top).
    Contender contenders[] = {{other.isEmpty() ? ZIVIREZ_PROGRAM : other.constData(), nullptr, {}, {}},
                              {ZIVIREZ_MINIMAL_WINDOW, "--maximized", {}, {}},
                              {ZIVIREZ_MINIMAL_WINDOW, "--with-text", {}, {}}};
    Contender& program = contenders[0];
    Contender& floor = contenders[1];
    Contender& textFloor = contenders[2];
    constexpr int kContenders = 3;
    // The first start makes the program folder and its databases.
    for (const Contender& c : contenders)
        if (!start(c.path, env, c.argument).ok) {
            state.SkipWithError("a program did not start and end cleanly");
            return;
        }
    const double loadBefore = loadAverage();
    Series firstStart;
    int round = 0;
    for (auto _ : state) {
        // Each in turn comes first, so that none always meets the caches
        // another left.
        for (int k = 0; k < kContenders; ++k) {
            Contender& c = contenders[(round + k) % kContenders];
            const Run cold = start(c.path, env, c.argument);
            const Run warm = start(c.path, env, c.argument);
            if (!cold.ok || !warm.ok) {
                state.SkipWithError("a program did not start and end cleanly");
                return;
            }
            c.cold.add(cold);
            c.warm.add(warm);
            if (&c == &program)
                state.SetIterationTime(cold.ms / 1000.0);
        }
        ++round;
        // The program once more, as on its very first start: nothing in
        // the user's cache folder.
        QDir(cache).removeRecursively();
        const Run first = start(program.path, env, program.argument);
        if (!first.ok) {
            state.SkipWithError("a program did not start and end cleanly");
            return;
        }
        firstStart.add(first);
    }
    const auto ratio = [](const Series& p, const Series& f) {
        return median(f.ms) > 0 ? median(p.ms) / median(f.ms) : 0;
    };
    state.counters["cold_ms"] = median(program.cold.ms);
    state.counters["cold_floor_ms"] = median(floor.cold.ms);
    state.counters["cold_ratio"] = ratio(program.cold, floor.cold);
    state.counters["warm_ms"] = median(program.warm.ms);
    state.counters["warm_floor_ms"] = median(floor.warm.ms);
    state.counters["warm_ratio"] = ratio(program.warm, floor.warm);
    state.counters["peak_MB"] = median(program.cold.peakMB);
    state.counters["floor_peak_MB"] = median(floor.cold.peakMB);
    state.counters["text_floor_ms"] = median(textFloor.cold.ms);
    state.counters["text_ratio"] = ratio(program.cold, textFloor.cold);
    state.counters["text_floor_peak_MB"] = median(textFloor.cold.peakMB);
    state.counters["empty_cache_ms"] = median(firstStart.ms);
    state.counters["empty_cache_peak_MB"] = median(firstStart.peakMB);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = loadAverage();
}
BENCHMARK(BM_StartUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
