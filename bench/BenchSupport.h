#pragma once
// A world for benchmarks: a temporary program folder and settings file with
// the program's databases in it, message boxes that answer at once, and
// synthetic data files of any size (made once per run and shared).
#include <QString>
#include <QTemporaryDir>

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

// Points the front end at a data file; on failure the benchmark is skipped
// with the reason and false comes back.
bool linkOrSkip(benchmark::State& state, const QString& dataFile);

// The main function of every benchmark program: an application object
// (offscreen unless told otherwise), then the benchmarks the command line
// selects.
int runBenchmarks(int argc, char** argv);
