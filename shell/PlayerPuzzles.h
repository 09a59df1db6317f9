// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "shell/InstallLayout.h"
#include "shell/UserFolders.h"

// The player's own copy of the bundled puzzles, for an installed game. The
// installed puzzles are read-only and shared, while the game writes each
// puzzle's solutions beside it: so an installed game plays the copy in
// $XDG_DATA_HOME/kistrel/puzzles (~/.local/share/kistrel/puzzles).
//
// A stamp in that folder (kReleaseStampName) names the release that last
// brought the copy up to date and every bundled puzzle offered so far:
//   Release:0.18
//   01_first_push.xsb
//   ...
// A later release copies the puzzles it bundles that were never offered. So
// a puzzle the player deleted stays deleted, and a file the player changed,
// or made under a bundled puzzle's name, is never overwritten.
namespace kistrel {

inline constexpr std::string_view kReleaseStampName = ".kistrel-release";

// The player's copy: $XDG_DATA_HOME/kistrel/puzzles; empty when the user has
// no data folder.
std::string PlayerPuzzleFolder(const UserEnvironment& user);

// Brings the player's copy at `player` up to the bundled puzzles at `bundled`
// for release `release`. A missing copy is made whole in a folder of its own
// and renamed into place, so that a start cut short leaves no half-filled
// copy. A copy without a stamp (made before there were stamps, or by the
// player) counts as having been offered every puzzle bundled now. Failures
// are silent: the game starts with what there is.
void UpdatePlayerPuzzles(const std::string& bundled, const std::string& player, std::string_view release);

// The path of a folder's first puzzle in the game's own folder order (as
// Next goes through it); empty when it holds none.
std::string FirstPuzzleOf(const std::string& folder);

// The command line an installed game starts with. Without a puzzle named,
// the first puzzle of the player's copy, brought up to date first; a
// bundled puzzle named is opened in the player's copy, where its solutions
// may be written; any other line is kept as it is.
std::string InstalledCommandLine(const InstallLayout& layout, const UserEnvironment& user,
                                 std::string_view commandLine);

}  // namespace kistrel
