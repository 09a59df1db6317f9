#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds kistrel-solve, then runs it with the arguments given:
#   scripts/solve.sh [OPTION]... PATH...   (scripts/solve.sh --help lists them)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$root/build/app" -DCMAKE_BUILD_TYPE=Release -DKISTREL_WITH_TESTS=OFF >/dev/null
cmake --build "$root/build/app" --target kistrel-solve -j "$jobs" >/dev/null
exec "$root/build/app/bin/kistrel-solve" "$@"
