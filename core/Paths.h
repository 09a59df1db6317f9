// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kistrel {

// The longest path the program keeps, in characters, its terminator aside:
// the puzzle path and every path field.
inline constexpr std::size_t kPathCapacity = 259;

// A path splits at its last separator into the folder part (up to and
// including the separator) and the name part (what follows). The separator
// is "/"; on Windows a backslash separates as well, elsewhere it is a
// character of the name. A path without a separator is a name alone.
bool isPathSeparator(char c);

// The name part: the whole path when it has no separator.
std::string_view nameOf(std::string_view path);
// The folder part with its last separator: empty when the path has none.
std::string_view folderPartOf(std::string_view path);
// The folder as the system opens it: the folder part without its separator,
// "/" for a name in the root folder and "." for a path without a folder.
std::string folderOf(const std::string& path);

}  // namespace kistrel
