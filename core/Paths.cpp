// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Paths.h"

namespace kistrel {

// Splits paths purely as text, without touching the disk, with the name and the folder both
// derived from folderPartOf's search for the last separator.
bool isPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

std::string_view folderPartOf(std::string_view path) {
  std::size_t length = path.size();
  while (length > 0 && !isPathSeparator(path[length - 1])) --length;
  return path.substr(0, length);
}

std::string_view nameOf(std::string_view path) { return path.substr(folderPartOf(path).size()); }

// "a/b/c.xsb" has the folder part "a/b/" and gives "a/b"; "/c.xsb" gives "/".
std::string folderOf(const std::string& path) {
  const std::string_view folder = folderPartOf(path);
  if (folder.empty()) return ".";
  if (folder.size() == 1) return std::string(folder);  // the root folder keeps its separator
  return std::string(folder.substr(0, folder.size() - 1));
}

}  // namespace kistrel
