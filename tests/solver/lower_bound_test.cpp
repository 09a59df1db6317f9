// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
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

// A child's bound from its parent's matching equals the whole matching of
// the child, over every push of the positions of a random walk through a
// generated puzzle, with all its boxes and with half of them (as a corral's
// proof searches). The walk goes on from a child's kept matching, as a
// search goes on from a position it has just made.
TEST(LowerBound, TheMovedBoxsRowAloneGivesTheWholeMatching) {
  const Board room = test_support::puzzleAt("bench/puzzles/c_large/c_large_03.xsb");
  const Level level = analyseLevel(room);
  MatchingBound parent(level), whole(level);
  std::uint64_t seed = 7;
  int compared = 0;
  const auto walk = [&](std::vector<std::int16_t> boxes) {
    parent.reserveKept(64, static_cast<int>(boxes.size()));
    parent(boxes);
    for (std::uint32_t step = 0; step < 300; ++step) {
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (int d = 0; d < kDirections; ++d) {
          const int to = level.next[boxes[i]][d];
          if (to < 0 || std::find(boxes.begin(), boxes.end(), to) != boxes.end()) continue;
          std::vector<std::int16_t> child = boxes;
          child[i] = static_cast<std::int16_t>(to);
          ASSERT_EQ(parent.moved(boxes[i], to), whole(child)) << "step " << step;
          ++compared;
        }
      }
      // On to a random neighbour position, dead or not.
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      const std::size_t i = (seed >> 33) % boxes.size();
      const int to = level.next[boxes[i]][(seed >> 20) % kDirections];
      if (to < 0 || std::find(boxes.begin(), boxes.end(), to) != boxes.end()) continue;
      parent.moved(boxes[i], to);
      parent.advance();
      parent.keepBase(step);
      boxes[i] = static_cast<std::int16_t>(to);
      // Another position in between, as a search expands others.
      parent(level.startBoxes);
      ASSERT_TRUE(parent.restore(step));
    }
  };
  walk(level.startBoxes);
  walk({level.startBoxes.begin(), level.startBoxes.begin() + static_cast<long>(level.startBoxes.size() / 2)});
  EXPECT_GT(compared, 2000);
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
