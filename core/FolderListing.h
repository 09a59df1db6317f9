// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kistrel {

// The order in which a folder's puzzles are taken, by the game's Next and
// Last and by kistrel-solve alike.
//
// Names (not paths) of the files in a folder that match a pattern of the form
// "*.ext" (extension compared without regard to letter case) or "*.*", in
// natural name order: runs of digits compare as numbers, so "set_2.xsb" comes
// before "set_10.xsb". An empty folder means the working folder. A folder that
// cannot be read lists nothing.
std::vector<std::string> listFolder(const std::string& folder, std::string_view pattern);

// Natural order of two names, as the listing uses it.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace kistrel
