#pragma once
// A world for benchmarks: a temporary program folder and settings file with
// the program's databases in it, message boxes that answer at once, and
// synthetic data files of any size (made once per run and shared).
#include "data/Schema.h"

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <vector>

class BenchWorld {
public:
    // The one world of this benchmark run.
    static BenchWorld& instance();

    QString programFolder() const;
    // A data file of groups x peoplePerGroup made-up people under `name`
    // in the program folder; made on first request, then reused.
    QString dataFile(const QString& name, int groups, int peoplePerGroup);

    // The folder that holds the program folder and the settings; a child
    // process started for a cold figure opens the same world.
    QString folder() const;

private:
    BenchWorld();
    QTemporaryDir m_dir;
    QString m_folder;
};

namespace benchmark { class State; }
struct sqlite3;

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
//
// The counters are medians over the rounds: floor_ms, and ratio (the
// median program time over the median floor time).
class PairedTimer {
public:
    template <class F> void program(F&& f) { m_p = timed(f); }
    template <class F> void floor(F&& f) { m_f = timed(f); }
    // Ends a round: its time is the program's.
    void next(benchmark::State& state);
    void report(benchmark::State& state) const;

private:
    template <class F> static double timed(F& f);
    double m_p = 0, m_f = 0;
    std::vector<double> m_program, m_floor;
};

template <class F> double PairedTimer::timed(F& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> values);

// Cold figures: an operation timed as the first of a fresh process, beside
// its floor, also the first of a fresh process. A benchmark program
// registers its operations by name (at namespace scope):
//
//   const ColdOperation openBoard("board", [] { ...untimed set-up... },
//                                 [] { ...the operation... });
//
// and measures them in interleaved pairs of fresh processes (the program
// re-runs itself with --cold=<name>; the child opens the same BenchWorld):
//
//   coldPairs(state, "board", "board-floor", 7);
//
// which sets the counters cold_ms, cold_floor_ms and cold_ratio (medians),
// and cold_peak_MB / cold_floor_peak_MB (the children's peak memory); a
// second floor of the same operation takes another prefix in place of
// "cold" (the last argument).
//
// For a window, cold means the first opening of that window in a fresh run
// of the program. A user can open a task window only from the main window,
// which has been shown and drawn by then (menus, captions, pictures): the
// fonts are found and loaded, the style is made. So the set-up of both the
// window's child and its floor's child calls drawFirstWindow(), and nothing
// else of the window's own work is done ahead: its database is not opened,
// its pictures are not read, the window is not made.
class ColdOperation {
public:
    ColdOperation(const char* name, std::function<void()> setUp, std::function<void()> operation);
};
void coldPairs(benchmark::State& state, const char* program, const char* floor, int rounds, const char* prefix = "cold");

// What a floor does in place of the program's data layer: SQLite's own C
// interface on the current database as the program reaches it (the front
// end opened, its link read, the data file attached), each statement's
// rows stepped and every value read as it is stored.
class FloorDatabase {
public:
    FloorDatabase();
    ~FloorDatabase();
    FloorDatabase(const FloorDatabase&) = delete;
    FloorDatabase& operator=(const FloorDatabase&) = delete;

    // Steps every row of `sql` with whole numbers bound in order; the
    // first column of up to `keep` rows goes to *firstColumn when given.
    // The number of rows; exits the program when the statement fails.
    long long stepAll(const QString& sql, const std::vector<qint64>& bound = {},
                      std::vector<qint64>* firstColumn = nullptr, size_t keep = 0);

    // Every row of `sql`, each column as text, into *rows.
    void stepTexts(const QString& sql, std::vector<std::vector<QString>>* rows);

private:
    sqlite3* m_db = nullptr;
};

// The program's saved query `name`; exits the program when there is none.
const Schema::SavedQuery& savedQuery(const char* name);

// What a program run has drawn before any task window opens, as a plain
// window: a menu bar and a line of text (as the start-up benchmark's text
// floor), shown and drawn once; it stays open, as the main window does.
// No pictures: the main window draws its own from the pictures kept
// between runs, without a decoder.
void drawFirstWindow();
// The set-up of a window's own cold child: the front end pointed at the
// data file the window opens, the windows registered by `install`, then
// drawFirstWindow().
void setUpWindowCold(const QString& dataFile, const std::function<void()>& install);

// The floor of showing a window: a plain Qt window of the same title and
// size (maximised like the board when asked), shown and drawn once.
void showMinimalWindow(const QString& title, int width, int height, bool maximized = false);

// Points the front end at a data file; on failure the benchmark is skipped
// with the reason and false comes back.
bool linkOrSkip(benchmark::State& state, const QString& dataFile);
// The warm set-up of a window's benchmark: the front end pointed at the
// data file, the file opened once as the program opens it (which gives it
// its sort indexes) before anything is timed, the windows registered by
// `install`. On failure the benchmark is skipped and false comes back.
bool prepareWindow(benchmark::State& state, const QString& dataFile, const std::function<void()>& install);

// The main function of every benchmark program: an application object
// (offscreen unless told otherwise), then the benchmarks the command line
// selects.
int runBenchmarks(int argc, char** argv);
