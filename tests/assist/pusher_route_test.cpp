// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "assist/PusherRoute.h"
#include "assist/WalkPath.h"
#include "tests/assist/TestBoards.h"

namespace kistrel {
namespace {

using test::boardFrom;
using test::gameFrom;

// Checks the pusher's walk search on small drawn boards and on one corridor that fills the area. A
// table of target cells in one room fixes the exact letters, so it also pins which of several
// equally short walks is chosen. The separate tests cover detours round a box, buffers one
// character too short, a board without a pusher, and the copying of boards. Boards are built or
// copied afresh for each search, so no result depends on what an earlier search left behind.
struct RouteCase {
  const char* name;
  int row, col;
  int result;
  const char* path;  // expected walk when result is 1
};

// A room with a box, a box on a destination, a destination and a pocket of
// floor that the pusher cannot reach.
Board room() {
  return boardFrom({
      "#########",
      "#   $ ###",
      "# @ .*#.#",
      "#     ###",
      "#########",
  });
}

class PusherRouteTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PusherRouteTable, GivesTheShortestWalkOrNothing) {
  const RouteCase& c = GetParam();
  Board scratch = room();
  WalkPath path;
  path.fill('x');
  EXPECT_EQ(FindPusherRoute(scratch, c.row, c.col, path), c.result);
  if (c.result == 1) {
    EXPECT_EQ(WalkPathText(path), c.path);
  } else {
    // Only the first character is read here: an untouched buffer is all x with no terminator, so
    // it must not be read as text.
    EXPECT_EQ(path[0], 'x') << "buffer must stay as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PusherRouteTable,
    ::testing::Values(RouteCase{"OwnCell", 3, 3, 1, ""},
                      RouteCase{"Neighbour", 3, 4, 1, "r"},
                      // (2, 2) lies up-left: up is tried before left.
                      RouteCase{"UpBeatsLeft", 2, 2, 1, "ul"},
                      RouteCase{"DestinationCell", 3, 5, 1, "rr"},
                      RouteCase{"BoxOnDestination", 3, 6, 0, ""},
                      RouteCase{"Box", 2, 5, 0, ""},
                      RouteCase{"Wall", 1, 1, 0, ""},
                      RouteCase{"BehindBoxes", 2, 6, 0, ""},
                      RouteCase{"Pocket", 3, 8, 0, ""},
                      RouteCase{"OutsideArea", 0, 3, 0, ""},
                      RouteCase{"FarCorner", 4, 6, 1, "drrr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PusherRoute, WalksOverDestinationsAndNeverThroughBoxes) {
  Board scratch = boardFrom({
      "#######",
      "#@.$  #",
      "# ### #",
      "#  .  #",
      "#######",
  });
  WalkPath path;
  ASSERT_EQ(FindPusherRoute(scratch, 2, 3, path), 1);
  EXPECT_EQ(WalkPathText(path), "r");
  scratch = boardFrom({
      "#######",
      "#@.$  #",
      "# ### #",
      "#  .  #",
      "#######",
  });
  // The box on (2, 4) blocks the direct way along row 2. The walk goes down to (4, 2), right over
  // the destination to (4, 6), up to (2, 6) and left to (2, 5), nine letters in all.
  ASSERT_EQ(FindPusherRoute(scratch, 2, 5, path), 1);
  EXPECT_EQ(WalkPathText(path), "ddrrrruul");
}

TEST(PusherRoute, RoutePusherToLeavesTheLiveBoardAlone) {
  GameState game = gameFrom({"#####", "#@  #", "#####"});
  const Board before = game.board;
  WalkPath path;
  ASSERT_EQ(RoutePusherTo(game, 2, 4, path), 1);
  EXPECT_EQ(WalkPathText(path), "rr");
  EXPECT_EQ(game.board.cells, before.cells);
}

TEST(PusherRoute, RefusesAWalkThatDoesNotFitTheBuffer) {
  Board scratch = boardFrom({"#####", "#@  #", "#####"});
  // The walk "rr" needs three characters with its terminator, so two are one short and the array
  // of three below is an exact fit.
  std::array<char, 2> small{'x', 'x'};
  EXPECT_EQ(FindPusherRoute(scratch, 2, 4, small), 0);
  EXPECT_EQ(small[0], 'x');
  scratch = boardFrom({"#####", "#@  #", "#####"});
  std::array<char, 3> exact{};
  EXPECT_EQ(FindPusherRoute(scratch, 2, 4, exact), 1);
  EXPECT_STREQ(exact.data(), "rr");
}

TEST(PusherRoute, NoPusherMeansNoWalk) {
  Board scratch = boardFrom({"#####", "#   #", "#####"});
  WalkPath path;
  EXPECT_EQ(FindPusherRoute(scratch, 2, 3, path), 0);
}

// A single corridor that winds through the whole area: the longest walks a
// board can ask for still fit the finder's bound, and replay exactly.
TEST(PusherRoute, WindingWalkAcrossTheWholeAreaReplays) {
  Board board;
  board.clear();
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      const bool corridor = row % 2 == 1;
      // Odd rows are open and even rows are wall but for one gap, at the right end for rows 2, 6,
      // 10 and at the left end for rows 4, 8, 12. Each corridor must therefore be walked from end
      // to end before the next can be entered.
      const bool link = (row % 4 == 2 && col == kLastCell) || (row % 4 == 0 && col == kFirstCell);
      board.setCell(row, col, corridor || link ? ' ' : '#');
    }
  }
  board.setCell(1, 1, '@');
  // The search gets the copy, so that board still has the pusher on (1, 1) when the letters are
  // replayed on it.
  Board scratch = board;
  std::array<char, kLongestWalk + 1> path;
  ASSERT_EQ(FindPusherRoute(scratch, 47, 1, path), 1);
  const std::size_t length = std::strlen(path.data());
  // Rows 1 to 47 hold 24 corridors of 47 steps each, joined by 23 gaps of two steps down: 1128 +
  // 46 = 1174 letters.
  EXPECT_EQ(length, 24u * 47u + 23u * 2u);
  for (std::size_t i = 0; i < length; ++i) ASSERT_EQ(board.stepToward(path[i]), path[i]) << i;
  EXPECT_EQ(board.findPusher(), (Position{47, 1}));
}

TEST(PusherRoute, CopyBoardCopiesEveryCell) {
  Board source = room();
  // Both corners lie in the ring outside the playable area, so a copy that covered only rows and
  // columns 1 to 48 would fail here.
  source.setCell(0, 0, 'q');
  source.setCell(49, 49, 'z');
  Board destination;
  destination.clear();
  CopyBoard(source, destination);
  EXPECT_EQ(destination.cells, source.cells);
}

}  // namespace
}  // namespace kistrel
