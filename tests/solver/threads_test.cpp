// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "solver/Advice.h"
#include "solver/Level.h"
#include "solver/MemoryPool.h"
#include "solver/Search.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"
#include "support/ClockSlack.h"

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
  const Board big = test_support::endlessPuzzle();
  const SolveReport report = SolvePuzzle(big, options);
  EXPECT_NE(report.verdict, Verdict::Solved);
  EXPECT_GE(calls.load(), 1);
}

// The game window's Cancel: a search that would never end on its own stops
// as soon as the flag is set, with one search or a portfolio, reporting or
// not.
TEST(PortfolioThreads, ACancelEndsTheSearchAtOnce) {
  const Board endless = test_support::pairedRowsWithTrap(20, 12, 1);
  for (const int threads : {1, 2}) {
    for (const bool progress : {false, true}) {
      std::atomic<bool> cancel{false};
      PositionSearch search;
      search.threads = threads;
      search.cancel = &cancel;
      if (progress) search.progress = [](double, std::uint64_t) {};
      Clock::time_point cancelledAt;
      std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelledAt = Clock::now();
        cancel.store(true);
      });
      const SolveReport report = SearchFromPosition(endless, search);
      const Clock::time_point returnedAt = Clock::now();
      canceller.join();
      EXPECT_EQ(report.verdict, Verdict::Cancelled) << threads;
      const double latency = std::chrono::duration<double>(returnedAt - cancelledAt).count();
      // 0.1 s is the goal (measured in bench/); the sanitizers slow every
      // step between two looks at the flag.
      EXPECT_LT(latency, kistrel::test_support::kClockSlack) << threads << " threads";
      EXPECT_GT(latency, 0.0) << "it ended before the cancel";
    }
  }
}

// Searches side by side share one memory: the first may grow as far as it
// would alone, the others ending when it runs short, and the pool never
// holds more than it has.
TEST(PortfolioThreads, TheFirstSearchGetsTheMemoryTheOthersGiveUp) {
  const Board endless = test_support::endlessPuzzle();
  const Level level = analyseLevel(endless);
  constexpr std::size_t kBytes = std::size_t{12} << 20;
  MemoryPool pool(kBytes);
  // The other search fills memory faster, without a matching to work out.
  SearchConfig faster;
  faster.matching = false;
  SearchResult first, other;
  // Both shares exist before either search starts, so that the first finds
  // the other there to give way; each goes when its search is gone.
  MemoryPool::Share firstShare(pool, true);
  auto otherShare = std::make_unique<MemoryPool::Share>(pool, false);
  std::thread otherThread([&] {
    {
      SearchLimits limits;
      limits.memoryBytes = kBytes;
      limits.share = otherShare.get();
      PushSearch search(level);
      other = search.run(level.startBoxes, level.startPusher, faster, limits);
    }
    otherShare.reset();
  });
  {
    SearchLimits limits;
    limits.memoryBytes = kBytes;
    limits.share = &firstShare;
    PushSearch search(level);
    first = search.run(level.startBoxes, level.startPusher, SearchConfig{}, limits);
  }
  otherThread.join();
  EXPECT_EQ(first.outcome, SearchOutcome::MemoryLimit);
  EXPECT_EQ(other.outcome, SearchOutcome::MemoryLimit);
  EXPECT_GE(first.peakBytes, kBytes / 100 * 90);
  EXPECT_LE(pool.peak(), kBytes);
}

// The run reports the most its searches held at once, within the limit,
// though the first grew into what the others had held.
TEST(PortfolioThreads, APortfolioStaysWithinItsMemory) {
  SolveOptions options;
  options.threads = 4;
  options.memoryBytes = std::size_t{24} << 20;
  const SolveReport report = SolvePuzzle(test_support::endlessPuzzle(), options);
  EXPECT_EQ(report.verdict, Verdict::MemoryLimit);
  EXPECT_LE(report.peakBytes, options.memoryBytes);
  EXPECT_GE(report.peakBytes, options.memoryBytes / 100 * 90);
}

}  // namespace
}  // namespace kistrel::solver
