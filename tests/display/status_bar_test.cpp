// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "display/BoardPainter.h"
#include "display/StatusBar.h"
#include "support/TempFolder.h"
#include "tests/display/DisplayFixtures.h"

namespace kistrel {
namespace {

using namespace display_test;

// Runs the functions that draw the board and write the window's texts against a FakeWindow, then
// compares what it recorded. One window is passed twice, as the board view and as the holder of
// the status texts and caption, so drawings and texts land in a single event list whose order can
// be checked. Tests read that list, the caption or the final texts; statusParts copies the texts
// into a vector so that they compare in one go.
std::vector<std::string> statusParts(const FakeWindow& window) {
  return {std::begin(window.statusTexts), std::end(window.statusTexts)};
}

TEST(StatusBar, RedrawAfterMoveWritesTheFourCountsOnly) {
  GameState game = gameFrom({"######", "#@$ .#", "#    #", "######"});
  FakeWindow window;
  const TileBitmap tiles = makeTiles(16, 16);
  game.moveRight();  // push
  game.moveDown();   // walk
  // The push and the walk make two moves, one push, one push line and one box moved, hence 2, 1,
  // 1, 1. The counts are handed in, so CountGame has to run again after every change of the game.
  RedrawAfterMove(window, window, game, CountGame(game), tiles);
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"draw", "status 0=2", "status 1=1", "status 2=1", "status 3=1"}));
  // Taking back the walk lowers the move count from 2 to 1; the push before it still stands.
  game.undo();
  RedrawAfterMove(window, window, game, CountGame(game), tiles);
  EXPECT_EQ(statusParts(window), (std::vector<std::string>{"1", "1", "1", "1", "", "", "", ""}));
  EXPECT_TRUE(window.caption.empty());
}

TEST(StatusBar, RefreshWritesEverythingInOrder) {
  GameState game = gameFrom({"#######", "#@$*$.#", "#  .. #", "#######"});
  game.setTitle("Corner");
  game.setAuthor("\xC9mile \xFF");  // bytes of the file, passed through as they are
  FakeWindow window;
  test_support::TempFolder folder;
  // Nothing was written into the folder, so there is no stored solution to find and part 7 reads
  // Unsolved. The 3 boxes include the one already on a goal, the asterisk.
  RefreshPuzzleView(window, window, game, CountGame(game), makeTiles(16, 16), folder.file("level.xsb"));
  EXPECT_EQ(window.events, (std::vector<std::string>{"draw", "status 0=0", "status 1=0", "status 2=0", "status 3=0",
                                                     "caption=Kistrel - [Corner]", "status 5=\xC9mile \xFF",
                                                     "status 6=Box: 3", "status 7=Unsolved"}));
  // The board was drawn in full, walls included.
  EXPECT_EQ(lastTileAt(window.view, 1, 1, 16, 16), 8);
}

TEST(StatusBar, RefreshShowsTheStoredBestSolutions) {
  test_support::TempFolder folder;
  GameState game =
      gameFrom({"#######", "#     #", "# @$  #", "#     #", "#   . #", "#######"});
  // One solution stored four times: 5 moves, 3 pushes, 2 push lines, 1 box.
  folder.write("level.slt", "RurDD\r\nRurDD\r\nRurDD\r\nRurDD");
  FakeWindow window;
  // The puzzle file itself need not exist: its path leads to level.slt. In RurDD the capitals are
  // pushes, 3 in all, and the two steps round the box split them into 2 push lines, R and DD.
  RefreshPuzzleView(window, window, game, CountGame(game), makeTiles(16, 16), folder.file("level.xsb"));
  EXPECT_EQ(window.statusTexts[status::Stored], "5-3-2-1");
  EXPECT_EQ(window.statusTexts[status::BoxCount], "Box: 1");
}

TEST(StatusBar, CaptionShowsAnyTitleWhole) {
  EXPECT_EQ(PuzzleCaption(""), "Kistrel - []");
  const std::string longest(kTitleSize - 1, 't');
  GameState game = gameFrom({"@"});
  game.setTitle(longest);
  FakeWindow window;
  test_support::TempFolder folder;
  RefreshPuzzleView(window, window, game, CountGame(game), nullptr, folder.file("x.xsb"));
  EXPECT_EQ(window.caption, "Kistrel - [" + longest + "]");
  game.setTitle("");
  RefreshPuzzleView(window, window, game, CountGame(game), nullptr, folder.file("x.xsb"));
  EXPECT_EQ(window.caption, "Kistrel - []");
  // Without tiles the texts are still written; nothing is drawn.
  EXPECT_TRUE(window.view.copies.empty());
  EXPECT_EQ(window.statusTexts[status::Stored], "Unsolved");
}

TEST(StatusBar, ClearEmptiesEveryPartThenDrawsFloorThenCaption) {
  FakeWindow window;
  for (int part = 0; part < kStatusPartCount; ++part) window.setStatusText(part, "old");
  window.setCaption("Kistrel - [Old]");
  // The set-up calls above are recorded as well, so they are dropped before the order is compared.
  window.events.clear();
  GameState game{};
  game.reset();
  ClearPuzzleView(window, window, game, makeTiles(16, 16));
  std::vector<std::string> expected;
  for (int part = 0; part < kStatusPartCount; ++part) expected.push_back("status " + std::to_string(part) + "=");
  expected.push_back("draw");
  expected.push_back("caption=Kistrel");
  EXPECT_EQ(window.events, expected);
  // No pixel keeps the background, so the drawing covered the whole view; the loop then checks
  // that what covered it is floor.
  EXPECT_EQ(std::count(window.view.pixels().begin(), window.view.pixels().end(), kBackground), 0);
  for (const std::uint32_t pixel : window.view.pixels()) ASSERT_EQ(tileOfPixel(pixel), tile::Floor);

  FakeWindow untiled;
  ClearPuzzleView(untiled, untiled, game, nullptr);
  EXPECT_EQ(statusParts(untiled), std::vector<std::string>(8));
  EXPECT_EQ(untiled.caption, "Kistrel");
}

}  // namespace
}  // namespace kistrel
