// Start-up: the program started until its main window is shown and the
// event loop idle, beside a minimal Qt Widgets window program built with the
// project (the floor), in paired runs. Run it under a display server for
// the real figure (xvfb-run -a build/bench/bench_startup); without one both
// run offscreen.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    double peakMB = 0;
    bool ok = false;
};

// One start of `program` with the probe on, its wall time and peak memory.
Run start(const char* program, const std::vector<std::string>& env)
{
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    const auto t1 = std::chrono::steady_clock::now();
    Run r;
    r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r.peakMB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    std::vector<double> program, floor, programPeak, floorPeak;
    for (auto _ : state) {
        const Run m = start(ZIVIREZ_MINIMAL_WINDOW, env);
        const Run p = start(ZIVIREZ_PROGRAM, env);
        if (!m.ok || !p.ok) {
            state.SkipWithError("a program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(p.ms / 1000.0);
        program.push_back(p.ms);
        floor.push_back(m.ms);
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
    state.counters["program_peak_MB"] = median(programPeak);
    state.counters["floor_peak_MB"] = median(floorPeak);
}
BENCHMARK(BM_StartUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
