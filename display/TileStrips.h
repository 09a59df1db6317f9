// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/TileSet.h"
#include "platform/Image.h"

// The strip the painter makes from the tile bitmap for what the bitmap has no
// tiles of: marked cells.
namespace kistrel {

// Tiles after the bitmap's 25: a dead square (floor no box can ever leave
// for a destination) and a frozen box (one that can never move again, off a
// destination), plain and selected, each its tile of the bitmap tinted.
namespace tile {
inline constexpr int DeadFloor = kTileCount;
inline constexpr int FrozenBox = kTileCount + 1;
inline constexpr int FrozenSelectedBox = kTileCount + 2;
}  // namespace tile
inline constexpr int kMarkedTileCount = 3;

// The tint of a marked tile, 0x00RRGGBB, mixed half and half with its pixels.
inline constexpr std::uint32_t kMarkTint = 0x00C02020;

// The bitmap's first 25 tiles of its tile size, then the marked ones: a strip
// of 28 tiles. An unusable bitmap gives an empty picture.
platform::Image WithMarkedTiles(const platform::Image& bitmap);

}  // namespace kistrel
