// SPDX-License-Identifier: GPL-3.0-or-later
// Show dead squares as the user sees it: floor no box can leave for a
// destination and boxes frozen off one drawn marked, in a game and a replay.
#include <gtest/gtest.h>

#include "ProgramHarness.h"
#include "display/TileStrips.h"

namespace kistrel::e2e {
namespace {

class DeadSquares : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box can go right to its destination, or be pushed up against the
    // top wall, where it freezes.
    h.writePuzzle("room.xsb",
                  "#######\r\n"
                  "#     #\r\n"
                  "# $  .#\r\n"
                  "#@    #\r\n"
                  "#######\r\n");
    h.writePuzzle("room.slt", "urRRR\r\nurRRR\r\nurRRR\r\nurRRR");
    h.start();
    h.open(h.puzzleFile("room.xsb"));
  }

  // Cell (row, col) shows tile `index` of the strip with the marked tiles.
  bool shows(int row, int col, int index) {
    const platform::Image strip = WithMarkedTiles(*h.program().tiles.bitmap());
    const int w = strip.width / (kTileCount + kMarkedTileCount);
    const int height = strip.height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < w; ++x) {
        if (h.desktop().boardViewPixel((col - 1) * w + x, (row - 1) * height + y) != strip.at(index * w + x, y)) {
          return false;
        }
      }
    }
    return true;
  }

  ProgramHarness h;
};

TEST_F(DeadSquares, DeadFloorAndAFrozenBoxAreMarkedWhileShown) {
  EXPECT_TRUE(shows(2, 2, tile::Floor));
  h.press(KeyCode::F6);
  EXPECT_TRUE(h.desktop().menuItem(command::ShowDeadSquares)->checked);
  // Only the middle row leads to the destination: the rows along the walls
  // and the left column are dead.
  EXPECT_TRUE(shows(2, 2, tile::DeadFloor));
  EXPECT_TRUE(shows(2, 6, tile::DeadFloor));
  EXPECT_TRUE(shows(3, 2, tile::DeadFloor));
  EXPECT_TRUE(shows(3, 4, tile::Floor));
  EXPECT_TRUE(shows(3, 3, tile::Box));
  EXPECT_TRUE(shows(3, 6, tile::Destination));

  // Up against the top wall, between dead squares: frozen there.
  h.play("rU");
  EXPECT_TRUE(shows(2, 3, tile::FrozenBox));
  EXPECT_TRUE(shows(3, 3, tile::Pusher));
  h.press(KeyCode::F7);  // undone, the box can go home again
  EXPECT_TRUE(shows(3, 3, tile::Box));
  EXPECT_TRUE(shows(2, 3, tile::DeadFloor));

  h.press(KeyCode::F6);
  EXPECT_TRUE(shows(2, 2, tile::Floor));
  EXPECT_FALSE(h.desktop().menuItem(command::ShowDeadSquares)->checked);
}

TEST_F(DeadSquares, ReplayShowsThemTooButEditModeNot) {
  h.press(KeyCode::F6);
  h.clickMenu(command::ModeReplay);
  ASSERT_EQ(h.program().mode, AppMode::Replay);
  EXPECT_TRUE(shows(2, 2, tile::DeadFloor));
  h.clickMenu(command::ModeEdit);
  EXPECT_TRUE(shows(2, 2, tile::Floor));
  EXPECT_FALSE(h.desktop().menuItem(command::ShowDeadSquares)->enabled);
}

}  // namespace
}  // namespace kistrel::e2e
