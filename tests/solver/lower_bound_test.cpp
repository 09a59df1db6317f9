// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/LowerBound.h"
#include "solver/Search.h"
#include "solver/SolverFixtures.h"

// The matching bound against the truth: on small puzzles whose every
// position is searched, it never exceeds the fewest pushes left, it is 0
// exactly on solved positions, and it finds the dead ones it claims; A* with
// it finds the fewest pushes.

namespace kistrel::solver {
namespace {

using test_support::boxesOf;
using test_support::ExhaustivePushes;

const std::vector<std::vector<std::string_view>> kSmallPuzzles = {
    {"#######",
     "#.  . #",
     "# $$  #",
     "#  @  #",
     "#######"},
    {"######",
     "#.   #",
     "# #  #",
     "# $$ #",
     "#. @ #",
     "######"},
    {"#######",
     "#  .  #",
     "# $$$ #",
     "#. @ .#",
     "#######"},
    {"########",
     "#  .   #",
     "# $$#  #",
     "#  @ $.#",
     "#.     #",
     "########"},
};

TEST(LowerBound, NeverExceedsTheFewestPushesLeft) {
  for (const auto& rows : kSmallPuzzles) {
    const Board start = test_support::boardFromRows(rows);
    const Level level = analyseLevel(start);
    ASSERT_EQ(level.status, LevelStatus::Ready);
    const ExhaustivePushes truth(start);
    MatchingBound matching(level);
    int alive = 0;
    for (int id = 0; id < truth.positions(); ++id) {
      const std::vector<std::int16_t> boxes = boxesOf(level, truth.board(id));
      const int bound = matching(boxes);
      const int fewest = truth.fewestPushes(id);
      if (fewest < 0) continue;  // a dead position may get any bound
      ++alive;
      EXPECT_LE(bound, fewest) << kistrel::test_support::rowsOf(truth.board(id), 9);
      EXPECT_EQ(bound == 0, fewest == 0);
      EXPECT_LE(nearestGoalBound(level, boxes), bound);
    }
    EXPECT_GT(alive, 1);
  }
}

TEST(LowerBound, AStarFindsTheFewestPushes) {
  for (const auto& rows : kSmallPuzzles) {
    const Board start = test_support::boardFromRows(rows);
    const Level level = analyseLevel(start);
    const ExhaustivePushes truth(start);
    SearchConfig config;
    config.tunnels = false;
    PushSearch search(level);
    const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
    ASSERT_EQ(result.outcome, SearchOutcome::Solved);
    EXPECT_EQ(result.pushCount, truth.fewestPushes(0));
  }
}

}  // namespace
}  // namespace kistrel::solver
