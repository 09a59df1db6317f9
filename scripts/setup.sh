#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kistrel is built with, when they are missing.
# Run by run.sh and test.sh; safe to run on its own. With --bench, also what
# scripts/bench.sh needs beyond the build: hyperfine for whole-process timings
# and Xvfb, the X server they run on.
set -euo pipefail

KISTREL_PACKAGES=(
  g++ cmake make pkg-config
  clang
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev
  fonts-dejavu-core
  # the install and the Debian package, and their tests: the desktop's
  # validators and type database, dpkg-shlibdeps and dpkg-buildflags, the
  # manual page's typesetter, the package checker, and a sound server for
  # the test that hears the failure sound
  desktop-file-utils appstream shared-mime-info libxml2-utils dpkg-dev groff-base lintian pulseaudio
)
if [ "${1:-}" = "--bench" ]; then
  KISTREL_PACKAGES+=(hyperfine xvfb xauth)
fi

# install_missing PACKAGE...: installs those that are not installed yet.
install_missing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "Kistrel needs these Debian packages: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${KISTREL_PACKAGES[@]}"
# The fuzz targets link libFuzzer, which comes with the runtime libraries of
# the clang version installed above.
install_missing "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
