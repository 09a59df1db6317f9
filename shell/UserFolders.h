// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The user's own folders as the desktop's base directory rules name them:
// $XDG_CONFIG_HOME (~/.config) for settings and $XDG_DATA_HOME
// (~/.local/share) for data. A value that is empty or not an absolute path is
// to be ignored, as the rules say, and then the folder under the home
// folder counts; with no absolute home folder either there is none.
namespace kistrel {

// Kistrel's own folder in each of them.
inline constexpr std::string_view kUserFolderName = "kistrel";

// What the rules look at: the variables' values, empty when unset.
struct UserEnvironment {
  std::string_view configHome;  // $XDG_CONFIG_HOME
  std::string_view dataHome;    // $XDG_DATA_HOME
  std::string_view home;        // $HOME
};

// The running program's environment.
UserEnvironment CurrentUserEnvironment();

// The user's configuration and data folders; empty when there is none.
std::string UserConfigFolder(const UserEnvironment& environment);
std::string UserDataFolder(const UserEnvironment& environment);

// Makes the folder and every missing one above it, each open to its owner
// only, as a new folder of a user's own should be. Answers whether the
// folder is there now.
bool MakeUserFolders(const std::string& folder);

// A path with a name appended, one separator between them.
std::string JoinedPath(std::string_view folder, std::string_view name);

}  // namespace kistrel
