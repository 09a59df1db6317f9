// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "shell/Program.h"
#include "shell/UserFolders.h"

// Where cfg.ini lives. Beside the executable for a copy run where it was
// built or unpacked from a build, as it always has; for an installed copy
// (shell/InstallLayout.h), in the user's configuration folder:
// $XDG_CONFIG_HOME/kistrel/cfg.ini, or ~/.config/kistrel/cfg.ini. An
// installed copy never writes beside its executable, whoever runs it.
namespace kistrel {

// What the rule looks at.
struct SettingsSurroundings {
  std::string_view executablePath;
  bool installed = false;
  UserEnvironment user;
};

// The path of cfg.ini; empty when there is no place for it: an installed
// copy for a user without an absolute configuration or home folder. Reading from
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
