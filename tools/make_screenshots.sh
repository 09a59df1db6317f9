#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots the package installs and its metainfo shows, in
# packaging/screenshots/, with the game's own painter on the Qt desktop
# (offscreen). Run from anywhere after a build with the Qt backend:
#   tools/make_screenshots.sh [BUILD_FOLDER]   (default build/dev)
# The pictures' sizes are the metainfo's (packaging/kistrel.metainfo.xml.in).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/dev}
cmake --build "$build" --target kistrel_screenshot
shot="$build/bin/kistrel_screenshot"
out="$root/packaging/screenshots"
mkdir -p "$out"
# A puzzle partway through: a box just pushed onto its destination.
QT_QPA_PLATFORM=offscreen "$shot" "$root/puzzles/20_tangle.xsb" lld "$out/playing.png"
# The first puzzle as a new player meets it.
QT_QPA_PLATFORM=offscreen "$shot" "$root/puzzles/01_first_push.xsb" "" "$out/first-puzzle.png"
echo "Made $out/playing.png and $out/first-puzzle.png"
