// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "solver/Deadline.h"
#include "solver/Optimiser.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"
#include "support/ClockSlack.h"

// The limits of a run: the clock holds on any board, hundreds of boxes
// included, for the search and the optimiser alike; memory holds; and the
// verdict names what stopped the run.

namespace kistrel::solver {
namespace {

using test_support::pairedRows;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// What a limit may overrun here.
constexpr double kOverrun = kistrel::test_support::kClockSlack;

struct BigBoard {
  const char* name;
  Board board;
};

const BigBoard kBigBoards[] = {
    {"240 boxes", pairedRows(20, 12, 1)},
    {"480 boxes", pairedRows(20, 24, 2)},
};

TEST(Limits, TheClockHoldsOnHundredsOfBoxes) {
  for (const BigBoard& big : kBigBoards) {
    ASSERT_EQ(big.board.checkLegal(), LegalityResult::Legal) << big.name;
    // One and two threads, and a best-first search with the search
    // backwards beside it, as more threads run one.
    SearchConfig pulling;
    pulling.weight = 3;
    pulling.pulls = true;
    for (const int threads : {1, 2, 0}) {
      SolveOptions options;
      options.seconds = 0.3;
      options.threads = std::max(threads, 1);
      if (threads == 0) options.configs = {pulling};
      const Clock::time_point start = Clock::now();
      const SolveReport report = SolvePuzzle(big.board, options);
      EXPECT_LT(secondsSince(start), options.seconds + kOverrun) << big.name << ", " << threads << " threads";
      if (report.verdict == Verdict::Solved) {
        EXPECT_TRUE(replaySolves(big.board, report.moves)) << big.name;
      } else {
        EXPECT_EQ(report.verdict, Verdict::TimeLimit) << big.name;
      }
    }
  }
}

TEST(Limits, TheOptimiserHoldsTheClockOnHundredsOfBoxes) {
  for (const BigBoard& big : kBigBoards) {
    const Level level = analyseLevel(big.board);
    const auto letters = expandPushes(big.board, level, test_support::pairedRowsPushes(level, big.board));
    ASSERT_TRUE(letters && replaySolves(big.board, *letters)) << big.name;
    for (const OptimiseCriterion criterion : {OptimiseCriterion::Moves, OptimiseCriterion::Pushes}) {
      OptimiseLimits limits;
      const Clock::time_point start = Clock::now();
      limits.deadline = deadlineAfter(start, 0.3);
      const OptimiseReport report = OptimiseSolution(big.board, *letters, criterion, limits);
      EXPECT_LT(secondsSince(start), 0.3 + kOverrun) << big.name;
      EXPECT_TRUE(replaySolves(big.board, report.moves)) << big.name;
      EXPECT_LE(report.moves.size(), letters->size()) << big.name;
    }
  }
}

const Board kEndless = test_support::endlessPuzzle();

TEST(Limits, TheEndlessPuzzleIsTheBoardWithTheTrap) {
  EXPECT_EQ(kEndless.cells, test_support::pairedRowsWithTrap(8, 6, 1).cells);
}

// The peak reported is memory granted: a request the limit refused (a
// table twice the size, a new block) is not counted as used.
TEST(Limits, StopsAtTheMemoryLimit) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SolveOptions options;
    options.memoryBytes = (std::size_t{4} << 20) * threads;
    options.threads = threads;
    const SolveReport report = SolvePuzzle(kEndless, options);
    EXPECT_EQ(report.verdict, Verdict::MemoryLimit);
    EXPECT_GT(report.states, 10000u);
    EXPECT_LE(report.peakBytes, options.memoryBytes);
  }
}

// A search ends at the memory limit with the memory used: when there is no
// room left for a table twice the size, the table fills on instead. (With
// these limits the table's growth is refused while a tenth of the memory or
// more is still free.)
TEST(Limits, TheMemoryIsUsedUpBeforeTheSearchEnds) {
  for (const std::size_t megabytes : {9, 16}) {
    SCOPED_TRACE(megabytes);
    SolveOptions options;
    options.memoryBytes = megabytes << 20;
    options.threads = 1;
    options.configs = {SearchConfig{}};
    const SolveReport report = SolvePuzzle(kEndless, options);
    EXPECT_EQ(report.verdict, Verdict::MemoryLimit);
    EXPECT_LE(report.peakBytes, options.memoryBytes);
    EXPECT_GE(report.peakBytes, options.memoryBytes / 100 * 92);
  }
}

TEST(Limits, StopsAtTheTimeLimit) {
  SolveOptions options;
  options.seconds = 0.05;
  options.configs = {SearchConfig{}};
  const SolveReport report = SolvePuzzle(kEndless, options);
  EXPECT_EQ(report.verdict, Verdict::TimeLimit);
  EXPECT_LT(report.seconds, 0.05 + kOverrun);
}

// Two searches side by side: the one with the nearest-destination bound
// fills its half of the memory long before the clock runs out, the one that
// works out a whole matching of 240 boxes for every position is still going
// when it does. The clock stopped the run.
TEST(Limits, TheVerdictNamesWhatStoppedTheRun) {
  SolveOptions options;
  options.seconds = 1;
  options.threads = 2;
  options.memoryBytes = std::size_t{20} << 20;
  SearchConfig slow, nearest;
  slow.incrementalBound = false;
  nearest.matching = false;
  options.configs = {slow, nearest};
  const SolveReport report = SolvePuzzle(test_support::pairedRowsWithTrap(20, 12, 1), options);
  EXPECT_EQ(report.verdict, Verdict::TimeLimit);
}

struct EndingCase {
  const char* name;
  std::vector<SearchEnding> endings;
  bool outOfTime;
  Verdict verdict;
};

TEST(Limits, VerdictOfTheSearchesEndings) {
  using enum SearchOutcome;
  const EndingCase cases[] = {
      {"memory then the clock", {{MemoryLimit}, {TimeLimit}}, false, Verdict::TimeLimit},
      {"the clock then memory", {{TimeLimit}, {MemoryLimit}}, false, Verdict::TimeLimit},
      {"memory alone", {{MemoryLimit}, {MemoryLimit}}, false, Verdict::MemoryLimit},
      {"macros exhausted, no time left to search without", {{Exhausted, true}, {MemoryLimit}}, true,
       Verdict::TimeLimit},
      {"macros exhausted, then memory without them", {{Exhausted, true}, {MemoryLimit}}, false,
       Verdict::MemoryLimit},
      {"every position tried", {{MemoryLimit}, {Exhausted}}, false, Verdict::NoSolution},
      {"every position short enough tried", {{TimeLimit}, {Exhausted, false, true}}, false, Verdict::TooLong},
      {"stopped by the other search", {{Stopped}, {Exhausted}}, false, Verdict::NoSolution},
  };
  for (const EndingCase& c : cases) EXPECT_EQ(verdictOf(c.endings, c.outOfTime), c.verdict) << c.name;
}

}  // namespace
}  // namespace kistrel::solver
