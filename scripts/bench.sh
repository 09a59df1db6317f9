#!/bin/sh
# Builds the benchmarks in Release in build-bench and runs them.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Fast]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -DKISTREL_WITH_BENCH=ON -DKISTREL_WITH_QT=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target kistrel_bench -j "$(nproc 2>/dev/null || echo 4)"
cmake --build "$build" --target kistrel_files_bench -j "$(nproc 2>/dev/null || echo 4)"
"$build/bin/kistrel_bench" "$@"
"$build/bin/kistrel_files_bench" "$@"
