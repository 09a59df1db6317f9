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

// The file is a line or two; anything longer is not ours.
constexpr std::streamsize kLargestFile = 16 * 1024;

// Finds out whether the game runs from an installation and whether a path lies in its folders. A
// small text file beside the executable names the puzzles folder; without that file or a usable
// line in it there is no layout, and no path counts as installed. Both sides of a comparison are
// resolved in the same way first.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : absolute;
}

}  // namespace

std::optional<InstallLayout> ReadInstallLayout(std::string_view executablePath) {
  if (executablePath.empty()) return std::nullopt;
  const fs::path folder = resolved(fs::path(fileBesideExecutable(executablePath, "")));
  std::ifstream file(folder / kInstallationFileName, std::ios::binary);
  if (!file) return std::nullopt;
  // Room for one byte more than allowed: a file of exactly kLargestFile bytes is accepted, while a
  // longer one fills the extra byte and is refused by its count.
  std::string text(static_cast<std::size_t>(kLargestFile) + 1, '\0');
  file.read(text.data(), kLargestFile + 1);
  if (file.bad() || file.gcount() > kLargestFile) return std::nullopt;
  text.resize(static_cast<std::size_t>(file.gcount()));

  constexpr std::string_view kPuzzlesKey = "Puzzles:";
  std::optional<std::string> puzzles;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kPuzzlesKey) && line.size() > kPuzzlesKey.size()) {
      // A relative folder is taken from the executable's folder, and an absolute one replaces it.
      // Of several such lines the last wins.
      puzzles = resolved(folder / line.substr(kPuzzlesKey.size())).string();
    }
  }
  if (!puzzles) return std::nullopt;
  return InstallLayout{folder.string(), *puzzles};
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty()) return false;
  const fs::path inner = resolved(fs::path(path));
  fs::path outer = resolved(fs::path(folder));
  if (!outer.has_filename()) outer = outer.parent_path();  // written with a trailing "/"
  // Compares whole path components, not characters: /a/bc is not inside /a/b, though the text
  // begins alike. A folder counts as inside itself.
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

bool IsInInstalledFolders(const std::optional<InstallLayout>& layout, std::string_view path) {
  return layout && (IsInsideFolder(path, layout->programFolder) || IsInsideFolder(path, layout->puzzles));
}

}  // namespace kistrel
