// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/FileReplacement.h"
#include "display/TileSet.h"
#include "platform/FolderAccess.h"
#include "shell/Settings.h"

namespace kistrel {

namespace {

namespace fs = std::filesystem;

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

// Makes the folder and every missing one above it, each for its owner only.
bool makeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!fs::create_directory(*it, error) && error) return false;
    fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  return fs::is_directory(folder, error);
}

}  // namespace

std::string SettingsFilePath(const SettingsSurroundings& surroundings) {
  if (surroundings.executableFolderWritable) {
    return fileBesideExecutable(surroundings.executablePath, kSettingsFileName);
  }
  std::string configHome;
  if (isAbsolute(surroundings.configHome)) {
    configHome = surroundings.configHome;
  } else if (isAbsolute(surroundings.home)) {
    configHome = joined(surroundings.home, ".config");
  } else {
    return {};
  }
  return joined(joined(configHome, kUserSettingsFolderName), kSettingsFileName);
}

std::string SettingsFilePath(std::string_view executablePath) {
  const std::string folder = fileBesideExecutable(executablePath, "");
  return SettingsFilePath({executablePath, platform::canCreateFilesIn(folder), environment("XDG_CONFIG_HOME"),
                           environment("HOME")});
}

bool WriteSettingsFile(const Settings& settings, const std::string& path) {
  return WriteInSettingsFolder(path, SettingsText(settings));
}

bool WriteInSettingsFolder(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  if (!makeFolders(fs::path(path).parent_path())) return false;
  return replaceFile(path, bytes);
}

}  // namespace kistrel
