// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "display/BoardPainter.h"
#include "display/TileSet.h"
#include "support/TempFolder.h"
#include "tests/display/DisplayFixtures.h"
#include "tests/display/TileFiles.h"

namespace kistrel {
namespace {

using namespace display_test;

// Only checks that every copy stays inside the picture it was given.
class BoundsSurface : public platform::Surface {
 public:
  void copyImage(const platform::Image& source, int sourceX, int sourceY, int width, int height, int, int) override {
    ++copies;
    if (sourceX < 0 || sourceY < 0 || sourceX + width > source.width || sourceY + height > source.height ||
        source.pixels.size() < static_cast<std::size_t>(source.width) * source.height)
      overrun = true;
  }
  int copies = 0;
  bool overrun = false;
};

// A walk draws with whatever bitmap it read while the user-interface thread
// swaps the tiles back and forth and drops them now and then.
TEST(TileSetThreads, AWalkKeepsDrawingWhileTheTilesAreReplaced) {
  test_support::TempFolder folder;
  const std::string small = folder.write("small.bmp", bmpBytes(makeStrip(16, 16)));
  const std::string large = folder.write("large.bmp", bmpBytes(makeStrip(32, 32)));
  TileSet tiles;
  ASSERT_TRUE(tiles.load(small));
  const GameState game = gameFrom({"#####", "#@$.#", "#####"});

  std::atomic<bool> done{false};
  std::thread walk([&] {
    while (!done.load(std::memory_order_acquire)) {
      const TileBitmap bitmap = tiles.bitmap();
      if (!bitmap) continue;
      BoundsSurface surface;
      DrawBoard(surface, game, *bitmap);
      EXPECT_FALSE(surface.overrun);
      EXPECT_GE(surface.copies, 48 * 48);
    }
  });
  for (int i = 0; i < 60; ++i) {
    tiles.load(i % 2 ? small : large);
    if (i % 10 == 9) tiles.clear();
  }
  done.store(true, std::memory_order_release);
  walk.join();
}

}  // namespace
}  // namespace kistrel
