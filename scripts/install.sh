#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds the Debian package of Kistrel (build/package/) and installs
# it with apt-get, with sudo when you are not root. The game is then in the
# desktop's menu, opens .xsb files, and keeps its settings and its copy of
# the puzzles in your own folders.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
build="$root/build/package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKISTREL_WITH_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -f "$build"/deb/kistrel_*.deb
(cd "$build" && cpack -G DEB -B "$build/deb")

package="$(ls "$build"/deb/kistrel_*.deb)"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Built $package; install it as root: apt-get install $package" >&2
    exit 1
  fi
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get install -y -qq "$package"
echo "Installed $package: Kistrel is in the desktop's menu (Games), or run kistrel."
