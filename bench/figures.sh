#!/usr/bin/env bash
# Runs, in one go, the benchmarks whose figures docs/performance.md shows
# beside their floors (cold and warm), with the load average before and
# after each, and keeps their output in one file.
#
#   bench/figures.sh [build folder] [output file]
#
# The report paths on 1,000,000 people make a data file of that size first
# (about two minutes) and take about ten minutes in all; the start-up runs
# under Xvfb when xvfb-run is at hand, and offscreen as well.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$build/figures.txt}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

load() { cut -d' ' -f1-3 /proc/loadavg; }

run() {
  local title="$1"
  shift
  {
    echo "## $title"
    echo "load before: $(load)"
    "$@" --benchmark_counters_tabular=false 2>&1 | grep -v -e '^QStandardPaths' -e 'does not support propagateSizeHints'
    echo "load after: $(load)"
    echo
  } | tee -a "$out"
}

: > "$out"
{
  echo "# Figures of $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo 'this tree'), $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "$(nproc) processors; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo
} | tee "$out"

run "start-up under Xvfb" xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_startup"
run "start-up offscreen" env QT_QPA_PLATFORM=offscreen "$build/bench/bench_startup"
run "grouping board for everyone" "$build/bench/bench_board" --benchmark_filter='OpenBoardForEveryone'
run "move/copy people window (0 Move, 1 Copy)" "$build/bench/bench_groupchange" --benchmark_filter='OpenGroupChange'
run "chosen-people window" "$build/bench/bench_print" --benchmark_filter='OpenChosenPeople'
run "type tables to PDF and text" "$build/bench/reports/bench_reports" --benchmark_filter='BM_Path/typetable'
run "roster to PDF" "$build/bench/reports/bench_reports" --benchmark_filter='BM_Path/roster-pdf/'
echo "Kept in $out"
