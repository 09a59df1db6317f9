// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/Image.h"
#include "platform/UiTypes.h"

namespace kistrel::platform {

// For the backends' Surface::copyImage: the destination pixels that a copy of
// the source rectangle (sourceX, sourceY, width, height) to (destinationX,
// destinationY) may write, those inside `clip` whose source pixel exists, so
// that no copy reads or writes outside a buffer whatever its arguments.
// Rect{} when there are none, also for a source whose size does not match
// its pixels. Destination (x, y) takes source (x - destinationX + sourceX,
// y - destinationY + sourceY); those differences need 64 bits.
inline Rect copyArea(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                     int destinationY, Rect clip) {
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
      source.pixels.size() != static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height)) {
    return {};
  }
  using Wide = long long;
  const Wide left = std::max({Wide{clip.left}, Wide{destinationX}, Wide{destinationX} - sourceX});
  const Wide top = std::max({Wide{clip.top}, Wide{destinationY}, Wide{destinationY} - sourceY});
  const Wide right = std::min({Wide{clip.right}, Wide{destinationX} + width,
                               Wide{destinationX} + (Wide{source.width} - sourceX)});
  const Wide bottom = std::min({Wide{clip.bottom}, Wide{destinationY} + height,
                                Wide{destinationY} + (Wide{source.height} - sourceY)});
  if (left >= right || top >= bottom) return {};
  // Inside the clip, so each side fits an int.
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

}  // namespace kistrel::platform
