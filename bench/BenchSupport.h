#pragma once
// A world for benchmarks: a temporary program folder and settings file with
// the program's databases in it, message boxes that answer at once, and
// synthetic data files of any size (made once per run and shared).
#include <QString>
#include <QTemporaryDir>
#include <chrono>

class BenchWorld {
public:
    // The one world of this benchmark run.
    static BenchWorld& instance();

    QString programFolder() const;
    // A data file of groups x peoplePerGroup made-up people under `name`
    // in the program folder; made on first request, then reused.
    QString dataFile(const QString& name, int groups, int peoplePerGroup);

private:
    BenchWorld();
    QTemporaryDir m_dir;
};

namespace benchmark { class State; }

// A figure and its floor measured side by side in every round: the
// benchmark's time is the program's (manual time), and the counters give
// the floor's mean time and the ratio program / floor.
//
//   PairedTimer t;
//   for (auto _ : state) {
//       t.program([&] { ... });
//       t.floor([&] { ... });
//       t.next(state);
//   }
//   t.report(state);
class PairedTimer {
public:
    template <class F> void program(F&& f) { m_p = timed(f); }
    template <class F> void floor(F&& f) { m_f = timed(f); }
    // Ends a round: its time is the program's.
    void next(benchmark::State& state);
    void report(benchmark::State& state) const;

private:
    template <class F> static double timed(F& f);
    double m_p = 0, m_f = 0, m_sumP = 0, m_sumF = 0;
    long m_n = 0;
};

template <class F> double PairedTimer::timed(F& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Points the front end at a data file; on failure the benchmark is skipped
// with the reason and false comes back.
bool linkOrSkip(benchmark::State& state, const QString& dataFile);

// The main function of every benchmark program: an application object
// (offscreen unless told otherwise), then the benchmarks the command line
// selects.
int runBenchmarks(int argc, char** argv);
