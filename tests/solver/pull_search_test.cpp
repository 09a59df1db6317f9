// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/PullSearch.h"
#include "solver/Search.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"

// The search backwards on its own, and met by the push search.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;
using test_support::boxesOf;
using test_support::ExhaustivePushes;
using test_support::puzzleAt;
using test_support::walkedRegion;

// A host that holds the start position alone, as a push search does before
// its first expansion: the search backwards meets it when every box is
// pulled back to where it starts and the pusher into its start region. With
// `never` it holds nothing, and the search backwards only grows.
class StartOnly final : public PullSearch::Host {
 public:
  StartOnly(const Level& level, std::size_t memoryBytes, bool never = false)
      : boxes_(level.startBoxes), hash_(level.boxesKey(level.startBoxes)), memoryBytes_(memoryBytes), never_(never) {
    std::vector<std::uint8_t> occupied(level.cellCount, 0);
    for (const std::int16_t cell : boxes_) occupied[cell] = 1;
    region_ = walkedRegion(level, occupied, level.startPusher).front();
  }
  // As a push search answers: all the memory in use, the search
  // backwards' included, and the request.
  bool fits(std::size_t more) override {
    const std::size_t total = (pulls ? pulls->bytes() : 0) + more;
    if (total > memoryBytes_) return false;
    granted_ = std::max(granted_, total);
    return true;
  }
  bool holds(std::uint64_t hash, std::span<const std::int16_t> boxes, int region, std::uint32_t& id) override {
    id = 7;
    return !never_ && hash == hash_ && region == region_ &&
           std::equal(boxes.begin(), boxes.end(), boxes_.begin(), boxes_.end());
  }
  std::size_t granted() const { return granted_; }
  const PullSearch* pulls = nullptr;

 private:
  std::vector<std::int16_t> boxes_;
  std::uint64_t hash_;
  int region_ = 0;
  std::size_t memoryBytes_;
  bool never_;
  std::size_t granted_ = 0;
};

PullSearch::Step pullUntilDone(PullSearch& pulls, StartOnly& host) {
  Deadline deadline;
  PullSearch::Step step = PullSearch::Step::Growing;
  for (int i = 0; i < 1'000'000 && step == PullSearch::Step::Growing; ++i) step = pulls.step(host, deadline);
  return step;
}

const char* const kPuzzles[] = {
    "bench/puzzles/a_small/a_small_01.xsb",   "bench/puzzles/a_small/a_small_03.xsb",
    "bench/puzzles/a_small/a_small_08.xsb",   "bench/puzzles/b_medium/b_medium_04.xsb",
    "bench/puzzles/b_medium/b_medium_06.xsb", "bench/puzzles/b_medium/b_medium_08.xsb",
};

// Pulled back from the solved positions to the start, the pulls read
// forwards are pushes that solve the puzzle by the game's rules.
TEST(PullSearch, ItsWayFromTheStartSolvesThePuzzle) {
  for (const char* file : kPuzzles) {
    const Board board = puzzleAt(file);
    const Level level = analyseLevel(board);
    PullSearch pulls(level);
    StartOnly host(level, std::size_t{256} << 20);
    Deadline deadline;
    ASSERT_EQ(pulls.start(level.startBoxes, std::size_t{256} << 20, host, deadline), PullSearch::Step::Growing)
        << file;
    ASSERT_EQ(pullUntilDone(pulls, host), PullSearch::Step::Met) << file;
    EXPECT_EQ(pulls.met().host, 7u) << file;
    std::vector<PushStep> pushes;
    pulls.pushesToGoal(pulls.met().pulled, pushes);
    const auto moves = expandPushes(board, level, pushes);
    ASSERT_TRUE(moves.has_value()) << file;
    EXPECT_TRUE(replaySolves(board, *moves)) << file;
  }
}

// Out of memory, its own or the host's, it ends Full within what it was
// given, and the positions it stored are still found.
TEST(PullSearch, EndsFullWithinItsMemory) {
  const Board board = puzzleAt("bench/puzzles/h_warehouse/h_warehouse_29.xsb");
  const Level level = analyseLevel(board);
  constexpr std::size_t kLimit = std::size_t{2} << 20;
  for (const bool hostShort : {false, true}) {
    const std::size_t own = hostShort ? std::size_t{1} << 30 : kLimit;
    const std::size_t hosts = hostShort ? kLimit : std::size_t{1} << 30;
    PullSearch pulls(level);
    StartOnly host(level, hosts, true);
    host.pulls = &pulls;
    Deadline deadline;
    ASSERT_EQ(pulls.start(level.startBoxes, own, host, deadline), PullSearch::Step::Growing) << hostShort;
    EXPECT_EQ(pullUntilDone(pulls, host), PullSearch::Step::Full) << hostShort;
    EXPECT_LE(pulls.bytes(), kLimit) << hostShort;
    EXPECT_LE(host.granted(), kLimit) << hostShort;
    EXPECT_GT(pulls.states(), 10'000u) << hostShort;
    // A solved position, stored at the start, is found.
    std::vector<std::int16_t> goals(level.goals.begin(), level.goals.end());
    std::sort(goals.begin(), goals.end());
    const std::uint64_t hash = level.boxesKey(goals);
    std::vector<std::uint8_t> occupied(level.cellCount, 0);
    for (const std::int16_t cell : goals) occupied[cell] = 1;
    int free = 0;
    while (occupied[free]) ++free;
    EXPECT_GE(pulls.find(hash, goals, walkedRegion(level, occupied, free).front()), 0) << hostShort;
  }
}

// With more destinations than boxes (a part of a puzzle, as the proof of
// a corral searches) the solved positions are too many to set out from:
// the search backwards does not start.
TEST(PullSearch, DoesNotStartWithSpareDestinations) {
  const Board board = boardFrom({
      "#######",
      "#@ $ .#",
      "#  $ .#",
      "#######",
  });
  const Level level = analyseLevel(board);
  PullSearch pulls(level);
  StartOnly host(level, std::size_t{1} << 20);
  Deadline deadline;
  EXPECT_EQ(pulls.start(std::span(level.startBoxes).first(1), std::size_t{1} << 20, host, deadline),
            PullSearch::Step::Exhausted);
  EXPECT_EQ(pulls.states(), 0u);
}

// A push search with the search backwards beside it solves where the two
// meet, and the solution, its forward part and the pulls read forwards,
// plays by the game's rules.
TEST(PullSearch, APushSearchThatMeetsItSolves) {
  SearchConfig features, aStar, greedy;
  features.features = true;
  greedy.weight = 3;
  int met = 0;
  for (SearchConfig config : {features, aStar, greedy}) {
    config.pulls = true;
    for (const char* file : {"bench/puzzles/b_medium/b_medium_01.xsb", "bench/puzzles/b_medium/b_medium_04.xsb",
                             "bench/puzzles/b_medium/b_medium_06.xsb", "bench/puzzles/c_large/c_large_02.xsb",
                             "bench/puzzles/g_depot/g_depot_03.xsb"}) {
      const Board board = puzzleAt(file);
      const Level level = analyseLevel(board);
      PushSearch search(level);
      const SearchResult result = search.run(level.startBoxes, level.startPusher, config, SearchLimits{});
      ASSERT_EQ(result.outcome, SearchOutcome::Solved) << file << " weight " << config.weight;
      int pushes = 0;
      for (const PushStep& step : result.pushes) pushes += step.count;
      EXPECT_EQ(result.pushCount, pushes) << file;
      const auto moves = expandPushes(board, level, result.pushes);
      ASSERT_TRUE(moves.has_value()) << file;
      EXPECT_TRUE(replaySolves(board, *moves)) << file;
      met += result.metPulls;
    }
  }
  EXPECT_GT(met, 0);
}

// No solution: the box by the pusher can be taken to either destination,
// but the other box never to the other one. The tunnel in the middle row
// takes a box on by a macro, so a push search that tries every position
// shows nothing.
const Board kNoWayHome = boardFrom({
    "##########",
    "#        #",
    "#       ##",
    "### $ ## #",
    "#  @$    #",
    "#   ##   #",
    "# .  .  ##",
    "##########",
});

SearchConfig greedyWithPulls() {
  SearchConfig config;
  config.weight = 3;
  config.pulls = true;
  return config;
}

// Having pulled to every position it can without meeting the push search's
// start, the search backwards proves that there is no solution, which the
// push search with its macros cannot; and it never proves it where there is
// one. From every position of small puzzles, dead or not.
TEST(PullSearch, ProvesThatThereIsNoSolutionExactlyWhereThereIsNone) {
  const SearchConfig pulling = greedyWithPulls();
  SearchConfig pushing = pulling;
  pushing.pulls = false;
  {
    const Level level = analyseLevel(kNoWayHome);
    PushSearch search(level);
    const SearchResult alone = search.run(level.startBoxes, level.startPusher, pushing, SearchLimits{});
    EXPECT_EQ(alone.outcome, SearchOutcome::Exhausted);
    EXPECT_TRUE(alone.usedMacros);
    const SearchResult met = search.run(level.startBoxes, level.startPusher, pulling, SearchLimits{});
    EXPECT_EQ(met.outcome, SearchOutcome::Exhausted);
    EXPECT_FALSE(met.usedMacros);
    SolveOptions options;
    options.configs = {pulling};
    EXPECT_EQ(SolvePuzzle(kNoWayHome, options).verdict, Verdict::NoSolution);
  }
  const Board twoRooms = test_support::twoRooms();
  int proofs = 0, solved = 0;
  for (const Board& start : {kNoWayHome, twoRooms}) {
    const Level level = analyseLevel(start);
    const ExhaustivePushes truth(start);
    PushSearch search(level);
    for (int id = 0; id < truth.positions(); ++id) {
      const Board& position = truth.board(id);
      const Position at = *position.findPusher();
      const int pusher = level.cellAt[Board::index(at.row, at.col)];
      const SearchResult result = search.run(boxesOf(level, position), pusher, pulling, SearchLimits{});
      const bool proof = result.outcome == SearchOutcome::Exhausted && !result.usedMacros && !result.cutLong;
      if (proof) {
        ++proofs;
        EXPECT_EQ(truth.fewestPushes(id), -1) << kistrel::test_support::rowsOf(position, 8);
      } else {
        ASSERT_EQ(result.outcome, SearchOutcome::Solved) << kistrel::test_support::rowsOf(position, 8);
        EXPECT_GE(truth.fewestPushes(id), 0);
        ++solved;
      }
    }
  }
  EXPECT_GT(proofs, 10);
  EXPECT_GT(solved, 10);
}

}  // namespace
}  // namespace kistrel::solver
