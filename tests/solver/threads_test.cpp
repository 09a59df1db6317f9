// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>

#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"

// The searches of a portfolio run side by side on their own threads and
// share one level; the first solution ends them all.

namespace kistrel::solver {
namespace {

TEST(PortfolioThreads, FindsASolutionThatReplays) {
  const Board room = test_support::puzzleAt("bench/puzzles/c_large/c_large_01.xsb");
  for (const int threads : {2, 4}) {
    SolveOptions options;
    options.threads = threads;
    const SolveReport report = SolvePuzzle(room, options);
    ASSERT_EQ(report.verdict, Verdict::Solved) << threads;
    EXPECT_TRUE(replaySolves(room, report.moves)) << threads;
  }
}

TEST(PortfolioThreads, ReportsProgressFromTheCallingThread) {
  // One A* search, far from done in 0.6 s, still runs on a thread of its
  // own while this one reports.
  SolveOptions options;
  options.threads = 1;
  options.seconds = 0.6;
  std::atomic<int> calls{0};
  options.progress = [&](double, std::uint64_t) { ++calls; };
  const Board big = test_support::hardPuzzle();
  const SolveReport report = SolvePuzzle(big, options);
  EXPECT_NE(report.verdict, Verdict::Solved);
  EXPECT_GE(calls.load(), 1);
}

}  // namespace
}  // namespace kistrel::solver
