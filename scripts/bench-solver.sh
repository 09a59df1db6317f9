#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the solver benchmark in Release in build-bench and runs it: every
# puzzle class on one thread and as the portfolio, each technique, the
# speed with and without kept matchings, and the limits (some hours).
#   scripts/bench-solver.sh [Google Benchmark options]
#   scripts/bench-solver.sh --benchmark_filter=SolverClass/h_warehouse/1
# KISTREL_SOLVER_SECONDS sets the time limit of the class rows (default 60).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --bench
build="$root/build-bench"
jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S "$root" -B "$build" -DKISTREL_WITH_BENCH=ON -DKISTREL_WITH_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target kistrel_solver_bench -j "$jobs"
exec "$build/bin/kistrel_solver_bench" "$@"
