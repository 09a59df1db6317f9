// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "shell/Program.h"

// Where cfg.ini lives. Beside the executable while the program may write in
// the executable's folder (a build folder, a copy unpacked anywhere), as it
// always has; otherwise, for a copy installed in a system folder, in the
// user's configuration folder: $XDG_CONFIG_HOME/kistrel/cfg.ini, or
// ~/.config/kistrel/cfg.ini when XDG_CONFIG_HOME is unset, empty or not an
// absolute path (such a value is to be ignored).
namespace kistrel {

inline constexpr std::string_view kUserSettingsFolderName = "kistrel";

// What the rule looks at.
struct SettingsSurroundings {
  std::string_view executablePath;
  bool executableFolderWritable = false;
  std::string_view configHome;  // $XDG_CONFIG_HOME; empty when unset
  std::string_view home;        // $HOME; empty when unset
};

// The path of cfg.ini; empty when there is no place for it: the executable's
// folder is not writable and no absolute home folder is known. Reading from
// an empty path gives the defaults, and nothing is written there.
std::string SettingsFilePath(const SettingsSurroundings& surroundings);

// The same for the running program, asking the system.
std::string SettingsFilePath(std::string_view executablePath);

// Writes cfg.ini at `path` (from SettingsFilePath), through the one durable
// write, after making the missing folders above it (open to their owner
// only, as a new configuration folder should be). Answers whether the file
// was written; false for an empty path, where there is no place for it.
bool WriteSettingsFile(const Settings& settings, const std::string& path);

// Writes another file of the program's settings in cfg.ini's folder, the same
// way: `path` lies beside cfg.ini's path.
bool WriteInSettingsFolder(const std::string& path, std::string_view bytes);

}  // namespace kistrel
