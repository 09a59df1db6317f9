#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang and runs them all at once,
# each for SECONDS (default 60) on its own working corpus, which starts from
# the seeds in fuzz/corpus/ and keeps what earlier runs found.
#   scripts/fuzz.sh [SECONDS]
# Exits non-zero when any target finds a crash, a hang, a leak or a sanitizer
# report; the input is left beside the target's log in build/fuzz/run/.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="$root/build/fuzz"
run="$build/run"
"$root/scripts/setup.sh" || exit 1

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$build.build.log" 2>&1 ||
  { tail -n 60 "$build.build.log"; exit 1; }

targets=()
for seeds in "$root"/fuzz/corpus/*/; do
  targets+=("$(basename "$seeds")")
done

pids=()
for target in "${targets[@]}"; do
  work="$run/$target"
  mkdir -p "$work/corpus"
  cp -n "$root/fuzz/corpus/$target/"* "$work/corpus/" 2>/dev/null
  echo "== ${target}_fuzz for ${seconds}s"
  "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work.log" 2>&1 &
  pids+=($!)
done

passed=0
failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    runs=$(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$run/$target.log" | grep -Eo '[0-9]+$')
    echo "${target}_fuzz: clean after ${runs:-?} inputs"
  else
    failed=$((failed + 1))
    echo "${target}_fuzz: FAILED, see $run/$target.log"
    grep -E 'ERROR|broken promise|SUMMARY|Test unit written' "$run/$target.log" | head -n 10
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
