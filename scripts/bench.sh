#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release in build-bench and runs them.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Fast]
# The options go to every Google Benchmark program:
#   kistrel_bench      box route searches; one keypress through the whole
#                      program on the headless desktop at 0 to 9999 letters;
#                      the status bar's counts after a step, at 0 and 9999
#   kistrel_qt_bench   1000 arrow keys on the Qt desktop (offscreen) at a game
#                      of 8999 letters, beside a plain Qt main window
#   hyperfine          exec to the main window shown, beside a plain Qt main
#                      window in the same run, as whole processes on a real
#                      X server (Xvfb); the goal is at most 1.3 times the
#                      plain window
# The solver's benchmark runs for hours: scripts/bench-solver.sh runs it, and
# so does this script when the filter names the solver's rows:
#   scripts/bench.sh --benchmark_filter=Solver
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
for arg in "$@"; do
  case "$arg" in
    --benchmark_filter=*Solver*) exec "$root/scripts/bench-solver.sh" "$@" ;;
  esac
done
"$root/scripts/setup.sh" --bench
build="$root/build-bench"
jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S "$root" -B "$build" -DKISTREL_WITH_BENCH=ON -DKISTREL_WITH_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target kistrel_bench -j "$jobs"
cmake --build "$build" --target kistrel_qt_bench kistrel_shown plain_qt_shown -j "$jobs"
cmake --build "$build" --target kistrel_files_bench -j "$jobs"
export QT_QPA_PLATFORM=offscreen
"$build/bin/kistrel_bench" "$@"
"$build/bin/kistrel_qt_bench" "$@"
"$build/bin/kistrel_files_bench" "$@"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  hyperfine --warmup 5 --runs 40 -N -n kistrel "$build/bin/kistrel_shown $root/puzzles/01_first_push.xsb" \
  -n "plain Qt main window" "$build/bin/plain_qt_shown"
