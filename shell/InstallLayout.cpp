// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/InstallLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "display/TileSet.h"

namespace kistrel {

namespace {

namespace fs = std::filesystem;

// The file is a few short lines; anything longer is not ours.
constexpr std::size_t kLongestLine = 4096;

fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : absolute;
}

}  // namespace

std::optional<InstallLayout> ReadInstallLayout(std::string_view executablePath) {
  if (executablePath.empty()) return std::nullopt;
  const fs::path folder = fs::path(fileBesideExecutable(executablePath, ""));
  std::ifstream file(folder / kInstallationFileName, std::ios::binary);
  if (!file) return std::nullopt;
  std::optional<std::string> prefix;
  std::optional<std::string> puzzles;
  for (std::string line; std::getline(file, line);) {
    if (line.size() > kLongestLine) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto take = [&](std::string_view key, std::optional<std::string>& field) {
      if (!line.starts_with(key) || line.size() == key.size()) return;
      field = resolved(folder / line.substr(key.size())).string();
    };
    take("Prefix:", prefix);
    take("Puzzles:", puzzles);
  }
  if (!prefix || !puzzles) return std::nullopt;
  return InstallLayout{*prefix, *puzzles};
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty()) return false;
  const fs::path inner = resolved(fs::path(path));
  fs::path outer = resolved(fs::path(folder));
  if (!outer.has_filename()) outer = outer.parent_path();  // written with a trailing "/"
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace kistrel
