// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether this copy of the program is installed, and where its install put
// things. The install writes a small file beside the executable saying so;
// a copy run where it was built has none. Being installed is thus decided by
// how the copy came to be, never by whether its folder happens to be
// writable (for the superuser every folder is).
//
// The file holds lines of a key and a path relative to the executable's
// folder, so that an installed tree works wherever it is unpacked:
//   Prefix:../..
//   Puzzles:../../share/kistrel/puzzles
namespace kistrel {

inline constexpr std::string_view kInstallationFileName = "installation.ini";

struct InstallLayout {
  std::string prefix;   // the installation prefix: nothing is written under it
  std::string puzzles;  // the bundled puzzles' folder
};

// The layout of the copy whose executable is at `executablePath`, or nothing
// when it is not installed (no file, or a file without both keys). The
// paths come back absolute and without "." or ".." parts.
std::optional<InstallLayout> ReadInstallLayout(std::string_view executablePath);

// Whether `path` lies inside `folder` (both as the file system resolves
// them, links followed), the folder itself included.
bool IsInsideFolder(std::string_view path, std::string_view folder);

}  // namespace kistrel
