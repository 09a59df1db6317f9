#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: a normal build (which also runs each
# benchmark once, briefly, as a smoke test), one under AddressSanitizer and
# UndefinedBehaviorSanitizer, the thread tests under ThreadSanitizer, and a
# short run of each fuzz target (built with clang).
# Exits non-zero when any test fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" || exit 1

jobs="$(nproc 2>/dev/null || echo 2)"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
status=0

# run_suite NAME CTEST-ARGS... -- CMAKE-ARGS...
# Builds the tree at $suite_source, the whole project unless set; only the
# target $suite_target when that is set.
run_suite() {
  local name="$1"; shift
  local ctest_args=()
  while [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  local dir="$root/build/$name"
  echo "== $name build"
  if ! cmake -S "${suite_source:-$root}" -B "$dir" "$@" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"; status=1; return
  fi
  if ! cmake --build "$dir" -j "$jobs" ${suite_target:+--target "$suite_target"} >"$dir.build.log" 2>&1; then
    tail -n 60 "$dir.build.log"; echo "== $name: build failed"; status=1; return
  fi
  grep -E 'warning:' "$dir.build.log" | sort -u | head -n 20
  echo "== $name tests"
  local log="$dir.ctest.log"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 "${ctest_args[@]}") >"$log" 2>&1
  local rc=$?
  grep -E -A 40 'The following tests FAILED|Errors while running' "$log" || true
  grep -E 'tests passed|tests failed' "$log" | tail -n 1
  local total fails
  total=$(grep -Eo 'out of [0-9]+' "$log" | tail -n 1 | grep -Eo '[0-9]+' || echo 0)
  fails=$(grep -Eo '[0-9]+ tests failed' "$log" | tail -n 1 | grep -Eo '^[0-9]+' || echo 0)
  if [ "$rc" -ne 0 ] && [ "$fails" -eq 0 ]; then fails=1; fi
  passed=$((passed + total - fails))
  failed=$((failed + fails))
  [ "$rc" -eq 0 ] || status=1
}

mkdir -p "$root/build"
run_suite tests -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKISTREL_WITH_BENCH=ON
run_suite asan -- -DCMAKE_BUILD_TYPE=Debug -DKISTREL_SANITIZE=address,undefined
suite_target=kistrel_threads_tests run_suite tsan -L threads -- -DCMAKE_BUILD_TYPE=Debug -DKISTREL_SANITIZE=thread -DKISTREL_WITH_QT=ON
suite_source="$root/fuzz" run_suite fuzz -- -DCMAKE_CXX_COMPILER=clang++

echo "tests: $passed passed, $failed failed"
exit "$status"
