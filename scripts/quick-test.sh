#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quick lane for the edit-compile-test loop: one build (RelWithDebInfo,
# no sanitizers, no benchmarks) and its tests without the packaging tests and
# without the property tests (label "property": many generated cases against
# a plain reference). Further arguments go to ctest, for example
#   scripts/quick-test.sh -R HistoryCounts
# ./scripts/test.sh stays the full test command, the one CI runs.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" || exit 1

jobs="$(nproc 2>/dev/null || echo 2)"
dir="$root/build/quick"
export QT_QPA_PLATFORM=offscreen
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKISTREL_WITH_BENCH=OFF >/dev/null || exit 1
cmake --build "$dir" -j "$jobs" || exit 1
cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 -LE '^(property|packaging)$' "$@"
