// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kistrel {

inline constexpr int kWalkPathSize = 10000;                  // letters and the terminator
inline constexpr int kWalkPathCapacity = kWalkPathSize - 1;  // 9999 move letters

// Move letters for the pusher to perform, zero-terminated: the walk or box
// route of a click, shared by the click handling and the walking thread.
using WalkPath = std::array<char, kWalkPathSize>;

// The letters up to the terminator; the whole buffer if none is found.
inline std::string_view WalkPathText(const WalkPath& path) {
  const auto end = std::find(path.begin(), path.end(), '\0');
  return {path.data(), static_cast<std::size_t>(end - path.begin())};
}

}  // namespace kistrel
