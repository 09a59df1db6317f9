#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts Kistrel with the first bundled puzzle.
# Any arguments are passed on to the game instead (a puzzle file to open).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$root/build/app" -DCMAKE_BUILD_TYPE=Release -DKISTREL_WITH_TESTS=OFF >/dev/null
cmake --build "$root/build/app" --target kistrel -j "$jobs"

if [ $# -gt 0 ]; then
  exec "$root/build/app/bin/kistrel" "$@"
fi
# Letters without regard to case and digit runs as numbers, as Next goes.
first="$(ls "$root"/puzzles/*.xsb 2>/dev/null | LC_ALL=C sort -f -V | head -n 1 || true)"
if [ -n "$first" ]; then
  exec "$root/build/app/bin/kistrel" "$first"
fi
exec "$root/build/app/bin/kistrel"
