// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TileStrips.h"

#include <cstddef>

namespace kistrel {

namespace {

// Each channel is averaged with the tint's on its own and rounded down, so nothing carries into
// the next channel: 0xFF with 0xC0 gives 0xDF. The top byte comes out zero.
std::uint32_t tinted(std::uint32_t colour) {
  std::uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t own = (colour >> shift) & 0xFFu;
    const std::uint32_t tint = (kMarkTint >> shift) & 0xFFu;
    mixed |= ((own + tint) / 2) << shift;
  }
  return mixed;
}

}  // namespace

platform::Image WithMarkedTiles(const platform::Image& bitmap) {
  const TileGeometry size = tileGeometry(bitmap);
  if (!size.usable()) return {};
  constexpr int kTiles = kTileCount + kMarkedTileCount;
  // Sized from whole tiles, so columns left over after the 25th tile are dropped: a bitmap 130
  // wide has tiles of 5 and gives a strip of 140.
  platform::Image strip{kTiles * size.width, size.height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(kTiles) * size.width * size.height)};
  const auto copyTile = [&](int from, int to, bool tint) {
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t colour = bitmap.at(from * size.width + x, y);
        // Rows step by the strip's own width, which differs from the bitmap's.
        strip.pixels[static_cast<std::size_t>(y) * strip.width + to * size.width + x] = tint ? tinted(colour) : colour;
      }
    }
  };
  for (int index = 0; index < kTileCount; ++index) copyTile(index, index, false);
  copyTile(tile::Floor, tile::DeadFloor, true);
  copyTile(tile::Box, tile::FrozenBox, true);
  copyTile(tile::SelectedBox, tile::FrozenSelectedBox, true);
  return strip;
}

}  // namespace kistrel
