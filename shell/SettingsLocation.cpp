// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsLocation.h"

#include "core/FileReplacement.h"
#include "display/TileSet.h"
#include "shell/InstallLayout.h"
#include "shell/Settings.h"

namespace kistrel {

std::string SettingsFilePath(const SettingsSurroundings& surroundings) {
  // Only an installed copy looks at the user's folders; here surroundings.user goes unused.
  if (!surroundings.installed) return fileBesideExecutable(surroundings.executablePath, kSettingsFileName);
  const std::string config = UserConfigFolder(surroundings.user);
  // The empty path is passed on as the sign for no place, which WriteInSettingsFolder refuses.
  if (config.empty()) return {};
  return JoinedPath(JoinedPath(config, kUserFolderName), kSettingsFileName);
}

std::string SettingsFilePath(std::string_view executablePath) {
  return SettingsFilePath(
      {executablePath, ReadInstallLayout(executablePath).has_value(), CurrentUserEnvironment()});
}

bool WriteSettingsFile(const Settings& settings, const std::string& path) {
  return WriteInSettingsFolder(path, SettingsText(settings));
}

// Stops at the first step that fails. The folders come before the file, which cannot be created in
// a missing one: for ~/.config/kistrel/cfg.ini, ~/.config/kistrel must exist first.
bool WriteInSettingsFolder(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  if (!MakeUserFolders(folderOf(path))) return false;
  return replaceFile(path, bytes);
}

}  // namespace kistrel
