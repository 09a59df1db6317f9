// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/Search.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"

// The push search with each technique switched on and off, its verdicts for
// unsolvable and illegal puzzles, and its limits.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;
using test_support::boxesOf;
using test_support::cellOf;
using test_support::ExhaustivePushes;
using test_support::walkedRegion;

const Board kTwoRooms = test_support::twoRooms();

// The corridor on the right is a tunnel: walls on both sides of box and
// pusher.
const Board kTunnel = boardFrom({
    "###########",
    "#   #######",
    "#@$      .#",
    "#   #######",
    "###########",
});

struct ConfigCase {
  const char* name;
  SearchConfig config;
};

SearchConfig with(void (*change)(SearchConfig&)) {
  SearchConfig config;
  change(config);
  return config;
}

// Whatever the techniques, A* finds a solution with the fewest pushes; the
// tunnel macro is the one technique that may skip a way, which these
// puzzles do not need.
TEST(Search, EveryTechniqueKeepsTheFewestPushes) {
  const ConfigCase configs[] = {
      {"all", SearchConfig{}},
      {"no matching", with([](SearchConfig& c) { c.matching = false; })},
      {"no freeze", with([](SearchConfig& c) { c.freeze = false; })},
      {"no corrals", with([](SearchConfig& c) { c.corrals = false; })},
      {"no tunnels", with([](SearchConfig& c) { c.tunnels = false; })},
      {"no goal rooms", with([](SearchConfig& c) { c.goalRooms = false; })},
      {"whole matchings", with([](SearchConfig& c) { c.incrementalBound = false; })},
      {"no PI-corrals", with([](SearchConfig& c) { c.piCorrals = false; })},
      {"no learned deadlocks", with([](SearchConfig& c) { c.learnDeadlocks = false; })},
      {"no same box first", with([](SearchConfig& c) { c.sameBoxFirst = false; })},
  };
  for (const Board& start : {kTwoRooms, kTunnel}) {
    const Level level = analyseLevel(start);
    ASSERT_EQ(level.status, LevelStatus::Ready);
    const int fewest = ExhaustivePushes(start).fewestPushes(0);
    ASSERT_GT(fewest, 0);
    for (const ConfigCase& c : configs) {
      PushSearch search(level);
      const SearchResult result = search.run(level.startBoxes, level.startPusher, c.config, SearchLimits{});
      ASSERT_EQ(result.outcome, SearchOutcome::Solved) << c.name;
      EXPECT_EQ(result.pushCount, fewest) << c.name;
      const auto moves = expandPushes(start, level, result.pushes);
      ASSERT_TRUE(moves.has_value()) << c.name;
      EXPECT_TRUE(replaySolves(start, *moves)) << c.name;
      EXPECT_EQ(countPushes(*moves), fewest) << c.name;
    }
  }
}

// The puzzle with a hall of 18 x 22 cells below it, entered by a gap in
// its bottom wall.
std::vector<std::string> hallBelow(std::vector<std::string> puzzle) {
  puzzle.back() = "## " + std::string(21, '#');
  for (int row = 0; row < 18; ++row) puzzle.push_back("#" + std::string(22, ' ') + "#");
  puzzle.push_back(std::string(24, '#'));
  return puzzle;
}

// Positions keep a byte a box where the level has at most 256 cells a box
// may stand on, and two bytes beyond. The same puzzle, alone and with a
// hall of nearly 400 cells below it, gets the same fewest pushes either way.
TEST(Search, ALevelTooLargeForABoxByteIsSearchedTheSame) {
  const std::vector<std::string> puzzle = {
      "#########",
      "#   #   #",
      "# $ $ . #",
      "#@ .#   #",
      "#########",
  };
  const Board small = test_support::boardFromRows(puzzle);
  int pushes[2] = {};
  int index = 0;
  for (const Board& start : {small, test_support::boardFromRows(hallBelow(puzzle))}) {
    const Level level = analyseLevel(start);
    ASSERT_EQ(level.status, LevelStatus::Ready);
    int live = 0;
    for (int cell = 0; cell < level.cellCount; ++cell) live += !level.dead[cell];
    EXPECT_EQ(live > 256, index == 1) << live;
    PushSearch search(level);
    SearchLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const SearchResult result = search.run(level.startBoxes, level.startPusher, with([](SearchConfig& c) {
                                             c.tunnels = false;
                                             c.goalRooms = false;
                                           }),
                                           limits);
    ASSERT_EQ(result.outcome, SearchOutcome::Solved) << index;
    const auto moves = expandPushes(start, level, result.pushes);
    ASSERT_TRUE(moves.has_value()) << index;
    EXPECT_TRUE(replaySolves(start, *moves)) << index;
    pushes[index++] = result.pushCount;
  }
  EXPECT_EQ(pushes[0], pushes[1]);
}

TEST(Search, TunnelMacroPushesOnToTheTunnelsEnd) {
  const Level level = analyseLevel(kTunnel);
  PushSearch search(level);
  const SearchResult result = search.run(level.startBoxes, level.startPusher, SearchConfig{}, SearchLimits{});
  ASSERT_EQ(result.outcome, SearchOutcome::Solved);
  EXPECT_TRUE(result.usedMacros);
  bool longStep = false;
  for (const PushStep& step : result.pushes) longStep = longStep || step.count > 1;
  EXPECT_TRUE(longStep);
}

TEST(Search, GoalRoomMacroTakesEachBoxToItsPlace) {
  const Board store = boardFrom({
      "##########",
      "#@       #",
      "# $ $ $  #",
      "#        #",
      "##### ####",
      "   #   #",
      "   #   #",
      "   #...#",
      "   #####",
  });
  const Level level = analyseLevel(store);
  ASSERT_EQ(level.goalRooms.size(), 1u);
  SearchConfig config;
  config.tunnels = false;
  PushSearch search(level);
  const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
  ASSERT_EQ(result.outcome, SearchOutcome::Solved);
  EXPECT_TRUE(result.usedMacros);
  const auto moves = expandPushes(store, level, result.pushes);
  ASSERT_TRUE(moves.has_value());
  EXPECT_TRUE(replaySolves(store, *moves));
  // Without the macro the same fewest pushes are found, with more positions.
  config.goalRooms = false;
  PushSearch plain(level);
  const SearchResult without = plain.run(level.startBoxes, level.startPusher, config, SearchLimits{});
  ASSERT_EQ(without.outcome, SearchOutcome::Solved);
  EXPECT_FALSE(without.usedMacros);
  EXPECT_EQ(result.pushCount, without.pushCount);
  EXPECT_LT(result.states, without.states);
}

TEST(Search, GoalRoomWithABoxOffItsPlaceIsSortedOutFirst) {
  // The box inside must go home before the room can be filled in order;
  // while it stands off its destination, boxes come in by single pushes.
  const Board store = boardFrom({
      "##########",
      "#@       #",
      "# $ $    #",
      "#        #",
      "##### ####",
      "   #   #",
      "   # $ #",
      "   #...#",
      "   #####",
  });
  const Level level = analyseLevel(store);
  ASSERT_EQ(level.goalRooms.size(), 1u);
  for (const int weight : {1, 3}) {
    SearchConfig config;
    config.weight = weight;
    PushSearch search(level);
    const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
    ASSERT_EQ(result.outcome, SearchOutcome::Solved) << weight;
    const auto moves = expandPushes(store, level, result.pushes);
    ASSERT_TRUE(moves.has_value()) << weight;
    EXPECT_TRUE(replaySolves(store, *moves)) << weight;
  }
}

// A generated store room behind one door: the goal room macro sends the
// first box in to a destination that costs two pushes more than the
// shortest solution. The proving mode runs without the macros.
TEST(Solve, TheProvingModeFindsTheFewestPushesWhereTheMacrosDoNot) {
  const Board store = boardFrom({
      "#########",
      "#       #",
      "# #  $  #",
      "# $     #",
      "#   @$  #",
      "##### ###",
      "  #  .. #",
      "  # .   #",
      "  ###   #",
      "    #####",
  });
  const int fewest = ExhaustivePushes(store).fewestPushes(0);
  ASSERT_EQ(fewest, 17);
  SolveOptions options;
  options.threads = 1;
  const SolveReport quick = SolvePuzzle(store, options);
  ASSERT_EQ(quick.verdict, Verdict::Solved);
  EXPECT_GT(quick.pushCount, fewest) << "the fixture no longer shows what the macros lose";
  EXPECT_FALSE(quick.fewestPushes);
  options.threads = 4;  // one A* search all the same
  options.fewestPushes = true;
  const SolveReport proven = SolvePuzzle(store, options);
  ASSERT_EQ(proven.verdict, Verdict::Solved);
  EXPECT_EQ(proven.pushCount, fewest);
  EXPECT_TRUE(proven.fewestPushes);
  EXPECT_TRUE(replaySolves(store, proven.moves));
}

// The order by features solves the generated puzzles of the benchmark's
// large rooms and its store behind a door, and what it finds replays.
TEST(Search, TheOrderByFeaturesSolves) {
  for (const char* file : {"bench/puzzles/c_large/c_large_02.xsb", "bench/puzzles/g_depot/g_depot_03.xsb",
                           "bench/puzzles/d_maze/d_maze_05.xsb"}) {
    const Board board = test_support::puzzleAt(file);
    const Level level = analyseLevel(board);
    SearchConfig config;
    config.features = true;
    PushSearch search(level);
    const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
    ASSERT_EQ(result.outcome, SearchOutcome::Solved) << file;
    const auto moves = expandPushes(board, level, result.pushes);
    ASSERT_TRUE(moves.has_value()) << file;
    EXPECT_TRUE(replaySolves(board, *moves)) << file;
  }
}

TEST(Search, GreedyOrdersStillSolve) {
  for (const int weight : {2, 3, 8}) {
    SolveOptions options;
    SearchConfig config;
    config.weight = weight;
    options.configs = {config};
    const SolveReport report = SolvePuzzle(kTwoRooms, options);
    EXPECT_EQ(report.verdict, Verdict::Solved) << weight;
    EXPECT_TRUE(replaySolves(kTwoRooms, report.moves)) << weight;
  }
}

struct VerdictCase {
  const char* name;
  std::vector<std::string_view> rows;
  Verdict verdict;
  LegalityResult legality;
};

TEST(Solve, UnsolvableAndIllegalPuzzles) {
  const VerdictCase cases[] = {
      // Each box can only drop into a corridor it never leaves.
      {"two doors of a closed corridor",
       {"########", "#.   . #", "#  @   #", "##$##$##", "#      #", "########"}, Verdict::NoSolution,
       LegalityResult::Legal},
      {"a room where the last box always blocks",
       {"#######", "#.#   #", "#.$ $ #", "#.$  @#", "#######"}, Verdict::NoSolution, LegalityResult::Legal},
      {"a box that has to pass another in a corridor",
       {"########", "#@$ $..#", "########"}, Verdict::NoSolution, LegalityResult::Legal},
      {"box out of reach", {"#########", "#@  .#$ #", "#########"}, Verdict::NoSolution, LegalityResult::Legal},
      {"no pusher", {"#####", "#$ .#", "#####"}, Verdict::Illegal, LegalityResult::PusherCountWrong},
      {"boxes and destinations differ", {"######", "#@$$.#", "######"}, Verdict::Illegal,
       LegalityResult::BoxesUnmatched},
  };
  for (const VerdictCase& c : cases) {
    if (c.verdict == Verdict::NoSolution) {
      ASSERT_EQ(ExhaustivePushes(test_support::boardFromRows(c.rows)).fewestPushes(0), -1) << c.name;
    }
    SolveOptions options;
    options.seconds = 30;
    const SolveReport report = SolvePuzzle(test_support::boardFromRows(c.rows), options);
    EXPECT_EQ(report.verdict, c.verdict) << c.name;
    EXPECT_EQ(report.legality, c.legality) << c.name;
    EXPECT_TRUE(report.moves.empty()) << c.name;
  }
}

TEST(Solve, ASolvedPuzzleNeedsNoMoves) {
  const SolveReport report = SolvePuzzle(boardFrom({"#####", "#@* #", "#####"}), SolveOptions{});
  EXPECT_EQ(report.verdict, Verdict::Solved);
  EXPECT_EQ(report.moves, "");
}

// After every push from every position of these rooms the search's region,
// worked out from the one before, is the one a plain walk finds: pushes that
// cut nothing off, that cut off a part (the pusher's side the smaller or the
// larger), that split the floor in three, and pushes into or beside corrals.
TEST(Search, ThePushersRegionAfterAPushIsTheOneAWalkFinds) {
  const Board rooms[] = {
      boardFrom({
          "#########",
          "#  #    #",
          "# $ $ # #",
          "#@  $  .#",
          "## #  ..#",
          "#########",
      }),
      boardFrom({
          "########",
          "#   #  #",
          "# $$ $ #",
          "#@ #  .#",
          "#  . . #",
          "########",
      }),
  };
  int pushes = 0, cut = 0;
  for (const Board& room : rooms) {
    const Level level = analyseLevel(room);
    ASSERT_EQ(level.status, LevelStatus::Ready);
    PushSearch search(level);
    const ExhaustivePushes positions(room);
    for (int id = 0; id < positions.positions(); ++id) {
      const Board& board = positions.board(id);
      const std::vector<std::int16_t> boxes = boxesOf(level, board);
      const Position at = *board.findPusher();
      const int pusher = cellOf(level, at.row, at.col);
      std::vector<std::uint8_t> occupied(level.cellCount, 0);
      for (const std::int16_t b : boxes) occupied[b] = 1;
      const std::vector<std::int16_t> before = walkedRegion(level, occupied, pusher);
      for (const std::int16_t from : boxes) {
        for (int d = 0; d < kDirections; ++d) {
          const int to = level.next[from][d], behind = level.next[from][d ^ 1];
          if (to < 0 || behind < 0 || occupied[to] || !std::binary_search(before.begin(), before.end(), behind)) {
            continue;
          }
          occupied[from] = 0;
          occupied[to] = 1;
          const std::vector<std::int16_t> expected = walkedRegion(level, occupied, from);
          occupied[to] = 0;
          occupied[from] = 1;
          const PushSearch::Region region = search.regionAfterPush(boxes, pusher, from, d);
          ASSERT_EQ(region.cells, expected) << "position " << id << ", box " << from << ", direction " << d;
          ASSERT_EQ(region.first, expected.front()) << "position " << id << ", box " << from << ", direction " << d;
          ++pushes;
          cut += expected.size() + 1 < before.size();
        }
      }
    }
  }
  // The rooms hold enough of both kinds to mean something.
  EXPECT_GT(pushes, 1000);
  EXPECT_GT(cut, 100);
}

}  // namespace
}  // namespace kistrel::solver
