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
// The file holds a line of a key and a path relative to the executable's
// folder, so that an installed tree works wherever it is unpacked:
//   Puzzles:../../share/games/kistrel/puzzles
namespace kistrel {

inline constexpr std::string_view kInstallationFileName = "installation.ini";

// The folders an install made, where the game writes nothing of its own,
// whoever runs it. Not the whole prefix: a prefix such as ~/.local holds
// the player's own folders too.
struct InstallLayout {
  std::string programFolder;  // the executable's, with what it reads from there
  std::string puzzles;        // the bundled puzzles'
};

// The layout of the copy whose executable is at `executablePath`, or nothing
// when it is not installed (no file, or one without the key). The paths
// come back absolute and without "." or ".." parts.
std::optional<InstallLayout> ReadInstallLayout(std::string_view executablePath);

// Whether `path` lies inside `folder` (both as the file system resolves
// them, links followed), the folder itself included.
bool IsInsideFolder(std::string_view path, std::string_view folder);

// Whether `path` lies in one of an installed copy's folders; never for a
// copy that is not installed.
bool IsInInstalledFolders(const std::optional<InstallLayout>& layout, std::string_view path);

}  // namespace kistrel
