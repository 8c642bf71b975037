// Start-up: the program started until its main window is shown and the
// event loop idle, beside a minimal Qt Widgets window program built with the
// project (the floor: 640 x 480, and maximised as the main window is), in
// paired runs. Run it under a display server for
// the real figure (xvfb-run -a build/bench/bench_startup); without one both
// run offscreen.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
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
    double ms = 0;     // started until shown and idle
    double exitMs = 0; // started until the process has ended
    double peakMB = 0;
    bool ok = false;
};

// One start of `program` with the probe on: the time until it reports its
// window shown and the event loop idle (one byte on a pipe), the time until
// it has ended, and its peak memory.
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
    const auto t2 = std::chrono::steady_clock::now();
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r.exitMs = std::chrono::duration<double, std::milli>(t2 - t0).count();
    r.peakMB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    r.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The environment of both programs: ours, with a home of its own (the
// program fills its program folder there on the first start) and the probe.
std::vector<std::string> environment(const QString& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s(*e);
        if (s.rfind("HOME=", 0) == 0 || s.rfind("XDG_", 0) == 0)
            continue;
        env.push_back(s);
    }
    env.push_back("HOME=" + home.toStdString());
    env.push_back("ZIVIREZ_QUIT_WHEN_SHOWN=1");
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

void BM_StartUntilShown(benchmark::State& state)
{
    QTemporaryDir home;
    const std::vector<std::string> env = environment(home.path());
    // The first start makes the program folder and its databases.
    if (!start(ZIVIREZ_PROGRAM, env).ok || !start(ZIVIREZ_MINIMAL_WINDOW, env).ok) {
        state.SkipWithError("a program did not start and end cleanly");
        return;
    }
    std::vector<double> program, floor, floorMax, programExit, floorExit, programPeak, floorPeak, floorMaxPeak;
    for (auto _ : state) {
        const Run m = start(ZIVIREZ_MINIMAL_WINDOW, env);
        const Run mm = start(ZIVIREZ_MINIMAL_WINDOW, env, "--maximized");
        const Run p = start(ZIVIREZ_PROGRAM, env);
        if (!m.ok || !mm.ok || !p.ok) {
            state.SkipWithError("a program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(p.ms / 1000.0);
        program.push_back(p.ms);
        floor.push_back(m.ms);
        floorMax.push_back(mm.ms);
        floorMaxPeak.push_back(mm.peakMB);
        programExit.push_back(p.exitMs);
        floorExit.push_back(m.exitMs);
        programPeak.push_back(p.peakMB);
        floorPeak.push_back(m.peakMB);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["program_ms"] = median(program);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio"] = median(floor) > 0 ? median(program) / median(floor) : 0;
    // Until the process has ended, for comparison (not start-up).
    state.counters["program_exit_ms"] = median(programExit);
    state.counters["floor_exit_ms"] = median(floorExit);
    // The floor shown maximised, as the program's main window is.
    state.counters["floor_max_ms"] = median(floorMax);
    state.counters["ratio_max"] = median(floorMax) > 0 ? median(program) / median(floorMax) : 0;
    state.counters["floor_max_peak_MB"] = median(floorMaxPeak);
    state.counters["program_peak_MB"] = median(programPeak);
    state.counters["floor_peak_MB"] = median(floorPeak);
}
BENCHMARK(BM_StartUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
