#pragma once

#include <string>
#include <string_view>

namespace kistrel {

// The solution file that belongs to a puzzle path: its last three characters
// replaced by "slt". Empty when the path is shorter than three characters.
std::string solutionPathFor(std::string_view puzzlePath);

}  // namespace kistrel
