// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "solver/DeadlockTable.h"
#include "solver/Deadlocks.h"
#include "solver/Level.h"
#include "solver/PiCorrals.h"
#include "solver/Search.h"
#include "solver/Solution.h"
#include "solver/SolverFixtures.h"

// Each deadlock rule on small positions that are dead and that are alive.
// The rule is asked about the box at (row, col), as the search asks about
// the box it has just pushed.

namespace kistrel::solver {
namespace {

using test_support::boxesOf;
using test_support::cellOf;

struct DeadlockCase {
  const char* name;
  std::vector<std::string_view> rows;
  Position box;
  bool dead;
};

void PrintTo(const DeadlockCase& c, std::ostream* out) { *out << c.name; }

std::string caseName(const ::testing::TestParamInfo<DeadlockCase>& info) {
  return test_support::testName(info.param.name);
}

class Freeze : public ::testing::TestWithParam<DeadlockCase> {};

TEST_P(Freeze, MatchesTheTable) {
  const Board board = test_support::boardFromRows(GetParam().rows);
  const Level level = analyseLevel(board);
  ASSERT_NE(level.status, LevelStatus::Illegal);
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  for (const std::int16_t b : boxesOf(level, board)) occupied[b] = 1;
  const std::vector<std::uint8_t> before = occupied;
  const int box = cellOf(level, GetParam().box.row, GetParam().box.col);
  ASSERT_TRUE(box >= 0 && occupied[box]);
  EXPECT_EQ(isFreezeDeadlock(level, occupied, box), GetParam().dead);
  EXPECT_EQ(occupied, before);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Freeze,
    ::testing::Values(
        DeadlockCase{"square of four boxes", {"#######", "#.. ..#", "# $$  #", "# $$  #", "#   @ #", "#######"},
                     {3, 3}, true},
        DeadlockCase{"square of four boxes home", {"#######", "#     #", "# **  #", "# **  #", "#   @ #", "#######"},
                     {3, 3}, false},
        DeadlockCase{"square with one box off its destination",
                     {"#######", "#.    #", "# **  #", "# *$  #", "#   @ #", "#######"}, {3, 3}, true},
        DeadlockCase{"two boxes along a wall", {"#######", "#  $$ #", "#  .. #", "#  @  #", "#######"}, {2, 4},
                     true},
        DeadlockCase{"two boxes in the open", {"#######", "#  .. #", "#  $$ #", "#  @  #", "#######"}, {3, 4},
                     false},
        DeadlockCase{"box between dead squares under a wall",
                     {"#######", "#  $  #", "#  .  #", "#  @  #", "#######"}, {2, 4}, true},
        DeadlockCase{"box under a wall with a destination in its row",
                     {"#######", "#  $ .#", "#     #", "#  @  #", "#######"}, {2, 4}, false}),
    caseName);

class Corral : public ::testing::TestWithParam<DeadlockCase> {};

TEST_P(Corral, MatchesTheTable) {
  const Board board = test_support::boardFromRows(GetParam().rows);
  const Level level = analyseLevel(board);
  ASSERT_EQ(level.status, LevelStatus::Ready);
  const Position pusher = *board.findPusher();
  PushSearch search(level);
  const int box = cellOf(level, GetParam().box.row, GetParam().box.col);
  ASSERT_GE(box, 0);
  EXPECT_EQ(search.corralDeadlock(boxesOf(level, board), cellOf(level, pusher.row, pusher.col), box),
            GetParam().dead);
}

// None of the dead positions here is caught by the dead squares or by
// freeze: each box could still move, but only into a closed pocket from
// which it cannot come back.
INSTANTIATE_TEST_SUITE_P(
    Boards, Corral,
    ::testing::Values(
        DeadlockCase{"box in the door of an empty pocket",
                     {"#######", "#.    #", "#  @  #", "###$###", "  # #", "  ###"}, {4, 4}, true},
        DeadlockCase{"box in the door of a pocket with a destination",
                     {"#######", "#*    #", "#  @  #", "###$###", "  #.#", "  ###"}, {4, 4}, false},
        DeadlockCase{"two doors of a closed corridor",
                     {"########", "#.   . #", "#  @   #", "##$##$##", "#      #", "########"}, {4, 3}, true},
        DeadlockCase{"two doors of a corridor with destinations below them",
                     {"########", "#      #", "#  @   #", "##$##$##", "# .  . #", "########"}, {4, 3}, false},
        // Where sliding aside leads only to dead squares, the door box is as
        // stuck as in a narrow door.
        DeadlockCase{"door box with dead squares beside it",
                     {"#######", "#.    #", "#  @  #", "## $ ##", "  # #", "  ###"}, {4, 4}, true},
        DeadlockCase{"door box on its destination",
                     {"#######", "#     #", "#  @  #", "###*###", "  # #", "  ###"}, {4, 4}, false}),
    caseName);

struct PiCase {
  const char* name;
  std::vector<std::string_view> rows;
  PiCorrals::Found found;
  std::vector<Position> pushed;  // the boxes whose pushes are left, for Restrict
};

void PrintTo(const PiCase& c, std::ostream* out) { *out << c.name; }

class PiCorral : public ::testing::TestWithParam<PiCase> {};

TEST_P(PiCorral, MatchesTheTable) {
  const Board board = test_support::boardFromRows(GetParam().rows);
  const Level level = analyseLevel(board);
  ASSERT_EQ(level.status, LevelStatus::Ready);
  const std::vector<std::int16_t> boxes = boxesOf(level, board);
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  for (const std::int16_t b : boxes) occupied[b] = 1;
  // The pusher's region.
  std::vector<std::uint32_t> reach(level.cellCount, 0);
  const Position pusher = *board.findPusher();
  std::vector<int> queue{cellOf(level, pusher.row, pusher.col)};
  reach[queue[0]] = 1;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    for (const std::int16_t n : level.next[queue[i]]) {
      if (n >= 0 && !occupied[n] && reach[n] == 0) {
        reach[n] = 1;
        queue.push_back(n);
      }
    }
  }
  PiCorrals corrals(level);
  corrals.label(occupied, reach, 1);
  EXPECT_EQ(corrals.find(boxes, occupied, reach, 1), GetParam().found);
  if (GetParam().found != PiCorrals::Found::Restrict) return;
  std::vector<Position> pushed;
  for (const PiCorrals::Push& push : corrals.pushes()) pushed.push_back(level.position[push.box]);
  EXPECT_EQ(pushed, GetParam().pushed);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PiCorral,
    ::testing::Values(
        PiCase{"a door box that only goes in", {"#######", "#@    #", "###$###", "#  .  #", "#######"},
               PiCorrals::Found::Restrict, {{3, 4}}},
        PiCase{"two boxes over a pocket", {"#######", "#@    #", "#     #", "#$$   #", "#..#  #", "#######"},
               PiCorrals::Found::Restrict, {{4, 2}, {4, 3}}},
        PiCase{"a box that may also slide aside", {"#######", "#@    #", "#     #", "#  $  #", "###.###", "#######"},
               PiCorrals::Found::None, {}},
        // The two boxes in the bottom wall could go up only from the pocket
        // below them, and down only onto its dead squares.
        PiCase{"boxes that only the pocket below could push",
               {"########", "#@     #", "#  $   #", "### ####", "#  . ..#", "####$$##", "   #  #", "   ####"},
               PiCorrals::Found::Dead, {}},
        PiCase{"a pocket with nothing to do", {"#######", "#@    #", "###*###", "#     #", "#######"},
               PiCorrals::Found::None, {}}),
    [](const ::testing::TestParamInfo<PiCase>& info) { return test_support::testName(info.param.name); });

// A learned pattern holds wherever its boxes stand, whatever more, with the
// pusher in the same region among them.
TEST(DeadlockTable, APatternHoldsForEveryPositionThatContainsIt) {
  const Board board = test_support::boardFrom({
      "#########",
      "#.      #",
      "#  @    #",
      "###$#####",
      "  # #",
      "  ###",
  });
  const Level level = analyseLevel(board);
  ASSERT_EQ(level.status, LevelStatus::Ready);
  DeadlockTable table(level);
  const int door = cellOf(level, 4, 4), top = cellOf(level, 3, 4), pocket = cellOf(level, 5, 4);
  table.add(std::vector<std::int16_t>{static_cast<std::int16_t>(door)}, top);
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  const auto holds = [&](std::vector<std::int16_t> boxes, int moved, int pusher) {
    std::fill(occupied.begin(), occupied.end(), 0);
    for (const std::int16_t box : boxes) occupied[box] = 1;
    return table.holds(boxes, occupied, moved, pusher);
  };
  const auto elsewhere = static_cast<std::int16_t>(cellOf(level, 2, 7));  // a box more elsewhere
  EXPECT_TRUE(holds({static_cast<std::int16_t>(door), elsewhere}, door, cellOf(level, 2, 2)));
  EXPECT_FALSE(holds({static_cast<std::int16_t>(door), elsewhere}, door, pocket))
      << "the pusher in the pocket is in another region";
  EXPECT_FALSE(holds({static_cast<std::int16_t>(top), elsewhere}, top, cellOf(level, 2, 2)))
      << "no pattern with a box there";
}

// Patterns of a few boxes in a hall of more cells than the 64 bits a
// position's boxes are folded into: a position holds a pattern exactly when
// every box of the pattern is among its boxes, whatever cells share a bit.
TEST(DeadlockTable, APatternHoldsExactlyWhenAllItsBoxesAreThere) {
  std::vector<std::string> rows(12, "#" + std::string(22, ' ') + "#");
  rows.front() = rows.back() = std::string(24, '#');
  rows[1][1] = '@';
  rows[1][2] = '$';
  rows[1][3] = '.';
  const Level level = analyseLevel(test_support::boardFromRows(rows));
  ASSERT_EQ(level.status, LevelStatus::Ready);
  const int corner = cellOf(level, 2, 2);  // the pusher's: the board's rows and columns start at 1
  ASSERT_GE(corner, 0);
  std::vector<std::int16_t> floor;
  for (int cell = 0; cell < level.cellCount; ++cell) {
    if (cell != corner) floor.push_back(static_cast<std::int16_t>(cell));
  }
  ASSERT_GT(floor.size(), 128u);
  std::mt19937 random(7);
  const auto someCells = [&](std::size_t count) {
    std::vector<std::int16_t> cells = floor;
    std::shuffle(cells.begin(), cells.end(), random);
    cells.resize(count);
    return cells;
  };
  // The pusher stands where each pattern's pusher stood: whether the boxes
  // are there decides alone.
  DeadlockTable table(level);
  std::vector<std::vector<std::int16_t>> patterns;
  for (int k = 0; k < 300; ++k) {
    patterns.push_back(someCells(2 + k % 4));
    table.add(patterns.back(), corner);
  }
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  int held = 0;
  for (int k = 0; k < 3000; ++k) {
    std::vector<std::int16_t> boxes = someCells(20 + k % 60);
    // Most positions are given a pattern, often all but one of its boxes.
    const std::vector<std::int16_t>& given = patterns[k % patterns.size()];
    for (std::size_t i = k % 3 == 0 ? 1 : 0; i < given.size(); ++i) {
      if (std::find(boxes.begin(), boxes.end(), given[i]) == boxes.end()) boxes.push_back(given[i]);
    }
    std::sort(boxes.begin(), boxes.end());
    std::fill(occupied.begin(), occupied.end(), 0);
    for (const std::int16_t box : boxes) occupied[box] = 1;
    const int moved = given.back();
    bool expected = false;
    for (const std::vector<std::int16_t>& pattern : patterns) {
      const bool has = std::find(pattern.begin(), pattern.end(), moved) != pattern.end() &&
                       std::all_of(pattern.begin(), pattern.end(), [&](std::int16_t c) { return occupied[c] != 0; });
      expected = expected || has;
    }
    held += expected;
    EXPECT_EQ(table.holds(boxes, occupied, moved, corner), expected) << "position " << k;
  }
  EXPECT_GT(held, 1000);
  EXPECT_LT(held, 2900);
}

// In a search the corral rule looks at the positions it expands: on a depot
// of the benchmark it proves corrals dead, learns them and sets aside later
// positions by what it learned, and the search still solves.
TEST(Corral, TheSearchProvesCorralsDeadAsItGoes) {
  const Board board = test_support::puzzleAt("bench/puzzles/g_depot/g_depot_01.xsb");
  const Level level = analyseLevel(board);
  ASSERT_EQ(level.status, LevelStatus::Ready);
  SearchConfig config;
  config.features = true;
  PushSearch search(level);
  const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
  ASSERT_EQ(result.outcome, SearchOutcome::Solved);
  EXPECT_GT(result.learned, 0u);
  EXPECT_GT(result.patternCuts, 0u);
  const auto moves = expandPushes(board, level, result.pushes);
  ASSERT_TRUE(moves.has_value());
  EXPECT_TRUE(replaySolves(board, *moves));
}

}  // namespace
}  // namespace kistrel::solver
