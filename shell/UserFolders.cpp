// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kistrel {

namespace {

// Picks the per-user configuration and data folders from three environment values, and creates
// folders on demand. Both lookups make the same choice: an absolute value wins, else a fixed
// subfolder of an absolute home, else an empty string. The environment is held as views into the
// process's own strings, so it must be used before those variables change.
bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

std::string baseFolder(std::string_view value, std::string_view home, std::string_view underHome) {
  if (isAbsolute(value)) return std::string(value);
  if (isAbsolute(home)) return JoinedPath(home, underHome);
  return {};
}

}  // namespace

UserEnvironment CurrentUserEnvironment() {
  return {variable("XDG_CONFIG_HOME"), variable("XDG_DATA_HOME"), variable("HOME")};
}

std::string UserConfigFolder(const UserEnvironment& environment) {
  return baseFolder(environment.configHome, environment.home, ".config");
}

std::string UserDataFolder(const UserEnvironment& environment) {
  return baseFolder(environment.dataHome, environment.home, ".local/share");
}

bool MakeUserFolders(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> missing;
  std::error_code error;
  // Climbs until something exists: for /a/b/c with only /a present it collects /a/b/c, then /a/b.
  // The list is walked backwards below because a parent must exist before its child.
  for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
    missing.push_back(at);
    // The root is its own parent, so the climb has to stop here.
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // False without an error means the folder already exists, perhaps made since the climb, and is
    // no failure.
    if (!fs::create_directory(*it, error) && error) return false;
    fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  return fs::is_directory(folder, error);
}

std::string JoinedPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace kistrel
