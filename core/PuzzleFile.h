// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kistrel {

// A puzzle file is read no further than this many bytes, far more than 48
// rows with any title, author and comments take: a file of any size opens at
// once, as its readable part.
inline constexpr std::uint64_t kMaxPuzzleFileBytes = 1024 * 1024;

// The solution file that belongs to a puzzle path: its last three characters
// replaced by "slt". Empty when the path is shorter than three characters,
// and when it would be the puzzle file itself (a path that ends in "slt"):
// such a puzzle has no solution file.
std::string solutionPathFor(std::string_view puzzlePath);
// A puzzle path that ends in "slt" is its own solution file's path.
bool isOwnSolutionPath(std::string_view puzzlePath);

}  // namespace kistrel
