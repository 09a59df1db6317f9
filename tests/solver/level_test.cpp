// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/SolverFixtures.h"

// The analysis before any search: the pusher's area, the dead squares found
// by pulling boxes back from the destinations, the push distances, and the
// puzzles that are refused or hopeless before a search starts.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;
using test_support::cellOf;

struct DeadCase {
  const char* name;
  std::vector<std::string_view> rows;
  // Over the same cells: "x" a dead square, "-" a live floor cell; other
  // characters are not looked at.
  std::vector<std::string_view> dead;
};

void PrintTo(const DeadCase& c, std::ostream* out) { *out << c.name; }

class DeadSquares : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadSquares, MatchTheTable) {
  const Level level = analyseLevel(test_support::boardFromRows(GetParam().rows));
  ASSERT_EQ(level.status, LevelStatus::Ready);
  for (std::size_t r = 0; r < GetParam().dead.size(); ++r) {
    const std::string_view marks = GetParam().dead[r];
    for (std::size_t c = 0; c < marks.size(); ++c) {
      if (marks[c] != 'x' && marks[c] != '-') continue;
      const int cell = cellOf(level, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
      ASSERT_GE(cell, 0) << "row " << r + 1 << " column " << c + 1;
      EXPECT_EQ(level.dead[cell] != 0, marks[c] == 'x') << "row " << r + 1 << " column " << c + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DeadSquares,
    ::testing::Values(
        // Along a wall a box only slides; the walls without a destination
        // and every corner are dead, the row with the destination is not.
        DeadCase{"room",
                 {"#######",
                  "#@   .#",
                  "# $   #",
                  "#     #",
                  "#######"},
                 {"       ",
                  " x---- ",
                  " x---- ",
                  " xxxxx ",
                  "       "}},
        // A corridor's dead end beyond the destination is dead; a box can
        // still be drawn out of the side pocket towards the destination.
        DeadCase{"corridor",
                 {"########",
                  "#@ $ . #",
                  "#### ###",
                  "   # #",
                  "   ###"},
                 {"        ",
                  " x----x ",
                  "    x   ",
                  "    x   "}},
        // A destination in a corner is alive even though it is a corner.
        DeadCase{"goal in a corner",
                 {"#####",
                  "#.  #",
                  "# $ #",
                  "#  @#",
                  "#####"},
                 {"     ",
                  " --x ",
                  " --x ",
                  " xxx "}}),
    [](const auto& info) { return test_support::testName(info.param.name); });

TEST(Level, DistancesArePushesOfALoneBox) {
  // The box needs three pushes right; from the cell below the destination
  // the pusher must first get round it, which costs walks but no pushes.
  const Level level = analyseLevel(boardFrom({
      "#######",
      "#@$  .#",
      "#     #",
      "#######",
  }));
  ASSERT_EQ(level.goals.size(), 1u);
  EXPECT_EQ(level.goalDistance(0, cellOf(level, 2, 3)), 3);
  EXPECT_EQ(level.goalDistance(0, cellOf(level, 2, 6)), 0);
  EXPECT_EQ(level.goalDistance(0, cellOf(level, 3, 6)), kUnreachable);  // bottom row: no way up
  EXPECT_EQ(level.goalDistance(0, cellOf(level, 3, 2)), kUnreachable);
}

TEST(Level, CellsOutsideThePushersAreaAreWalls) {
  // The right room is closed off: its box already home is left out.
  const Level level = analyseLevel(boardFrom({
      "#########",
      "#@$ .#* #",
      "#########",
  }));
  EXPECT_EQ(level.status, LevelStatus::Ready);
  EXPECT_EQ(level.cellCount, 4);
  EXPECT_EQ(level.goals.size(), 1u);
  EXPECT_EQ(level.startBoxes.size(), 1u);
  EXPECT_EQ(cellOf(level, 2, 7), -1);
}

struct HopelessCase {
  const char* name;
  std::vector<std::string_view> rows;
  LevelStatus status;
  LegalityResult legality;
};

TEST(Level, RefusedAndHopelessPuzzles) {
  const HopelessCase cases[] = {
      {"no pusher", {"#####", "#$ .#", "#####"}, LevelStatus::Illegal, LegalityResult::PusherCountWrong},
      {"two pushers", {"######", "#@$.@#", "######"}, LevelStatus::Illegal, LegalityResult::PusherCountWrong},
      {"more boxes", {"######", "#@$$.#", "######"}, LevelStatus::Illegal, LegalityResult::BoxesUnmatched},
      {"box out of reach", {"#########", "#@  .#$ #", "#########"}, LevelStatus::NoSolution, LegalityResult::Legal},
      {"destination out of reach", {"#########", "#@ $ #. #", "#########"}, LevelStatus::NoSolution,
       LegalityResult::Legal},
      {"box on a dead square", {"#####", "#$ .#", "#  @#", "#####"}, LevelStatus::NoSolution,
       LegalityResult::Legal},
  };
  for (const HopelessCase& c : cases) {
    const Level level = analyseLevel(test_support::boardFromRows(c.rows));
    EXPECT_EQ(level.status, c.status) << c.name;
    EXPECT_EQ(level.legality, c.legality) << c.name;
  }
}

}  // namespace
}  // namespace kistrel::solver

namespace kistrel::solver {
namespace {

const std::vector<std::string_view> kStoreRoom = {
    "##########",
    "#@       #",
    "# $ $ $  #",
    "#        #",
    "##### ####",
    "   #   #",
    "   #   #",
    "   #...#",
    "   #####",
};

TEST(GoalRooms, ARoomBehindOneDoorIsFilledFromTheFarEnd) {
  // The corridor cell before the room belongs to it: the door is the last
  // cell of the hall.
  const Level level = analyseLevel(test_support::boardFromRows(kStoreRoom));
  ASSERT_EQ(level.goalRooms.size(), 1u);
  const Level::GoalRoom& room = level.goalRooms[0];
  EXPECT_EQ(room.door, cellOf(level, 4, 6));
  EXPECT_EQ(room.first, cellOf(level, 5, 6));
  EXPECT_EQ(level.roomByDoor[room.door], 0);
  const auto at = [&](int row, int col) { return static_cast<std::int16_t>(cellOf(level, row, col)); };
  EXPECT_EQ(room.fillOrder, (std::vector<std::int16_t>{at(8, 5), at(8, 7), at(8, 6)}));
}

TEST(GoalRooms, NoRoomWhereTwoDoorsLeadIn) {
  std::vector<std::string_view> twoDoors = kStoreRoom;
  twoDoors[4] = "####  ####";
  EXPECT_TRUE(analyseLevel(test_support::boardFromRows(twoDoors)).goalRooms.empty());
  // A box still off its destination inside is no reason: the search waits
  // for it to be home before it fills the room by the macro.
  std::vector<std::string_view> boxInside = kStoreRoom;
  boxInside[6] = "   # $ #";
  boxInside[2] = "# $ $    #";
  EXPECT_EQ(analyseLevel(test_support::boardFromRows(boxInside)).goalRooms.size(), 1u);
}

}  // namespace
}  // namespace kistrel::solver
