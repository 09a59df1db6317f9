// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "DisplayFixtures.h"
#include "display/TileStrips.h"

namespace kistrel {
namespace {

using display_test::makeStrip;

// Checks the strip WithMarkedTiles builds: the bitmap's 25 tiles unchanged, then three tinted
// copies, 28 in all, so the indexes of the first 25 stay valid.
TEST(TileStrips, MarkedTilesFollowTheBitmapsOwnTinted) {
  const platform::Image bitmap = makeStrip(4, 3, 7);  // columns past the 25th tile are left out
  const platform::Image strip = WithMarkedTiles(bitmap);
  ASSERT_EQ(strip.width, 28 * 4);
  ASSERT_EQ(strip.height, 3);
  for (int index = 0; index < kTileCount; ++index) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(strip.at(index * 4 + x, y), bitmap.at(index * 4 + x, y)) << index;
    }
  }
  // Averages each of the three colour channels with the tint, rounding down: 255 with 0 gives 127.
  // Halving before the shift keeps a sum above 255 out of the next channel.
  const auto half = [](std::uint32_t colour) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      mixed |= ((((colour >> shift) & 0xFF) + ((kMarkTint >> shift) & 0xFF)) / 2) << shift;
    }
    return mixed;
  };
  const std::pair<int, int> marked[] = {{tile::DeadFloor, tile::Floor},
                                        {tile::FrozenBox, tile::Box},
                                        {tile::FrozenSelectedBox, tile::SelectedBox}};
  for (const auto& [index, of] : marked) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(strip.at(index * 4 + x, y), half(bitmap.at(of * 4 + x, y))) << index;
    }
    // A tint that changed nothing would pass the comparison above, so one pixel has to differ.
    EXPECT_NE(strip.at(index * 4 + 1, 1), bitmap.at(of * 4 + 1, 1));
  }
  EXPECT_EQ(WithMarkedTiles(platform::Image{}).width, 0);
}

}  // namespace
}  // namespace kistrel
