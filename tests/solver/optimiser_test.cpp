// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "solver/Optimiser.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"

// The optimiser shortens a solution and never makes it worse; what it gives
// back always replays as a solve.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;

const Board kRoom = test_support::twoBoxRoom();

OptimiseLimits seconds(double s) {
  OptimiseLimits limits;
  limits.deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
  return limits;
}

// The right box pushed away and back again, and the pusher taking no
// shortest walk: 25 moves and 8 pushes where 15 and 6 will do.
const std::string kLongWay = "rrruLulldRlLulDDrrruRurDD";

TEST(Optimiser, ShortensAWastefulSolution) {
  ASSERT_TRUE(replaySolves(kRoom, kLongWay)) << "the fixture must be a solution";
  for (const OptimiseCriterion criterion : {OptimiseCriterion::Moves, OptimiseCriterion::Pushes}) {
    const OptimiseReport report = OptimiseSolution(kRoom, kLongWay, criterion, seconds(20));
    EXPECT_TRUE(report.improved);
    EXPECT_TRUE(replaySolves(kRoom, report.moves));
    if (criterion == OptimiseCriterion::Moves) {
      EXPECT_LT(report.moves.size(), kLongWay.size());
    } else {
      EXPECT_LT(countPushes(report.moves), countPushes(kLongWay));
    }
  }
}

// Generated puzzles where the windows of fewest moves alone stay far from
// what fewest pushes reach in the same time.
TEST(Optimiser, FewestMovesNeverEndsBehindFewestPushes) {
  for (const char* file : {"bench/puzzles/b_medium/b_medium_04.xsb", "bench/puzzles/b_medium/b_medium_05.xsb"}) {
    const Board board = test_support::puzzleAt(file);
    SolveOptions options;
    options.threads = 1;
    const SolveReport found = SolvePuzzle(board, options);
    ASSERT_EQ(found.verdict, Verdict::Solved) << file;
    const OptimiseReport byPushes = OptimiseSolution(board, found.moves, OptimiseCriterion::Pushes, seconds(20));
    const OptimiseReport byMoves = OptimiseSolution(board, found.moves, OptimiseCriterion::Moves, seconds(20));
    EXPECT_TRUE(replaySolves(board, byMoves.moves)) << file;
    EXPECT_LE(byMoves.moves.size(), byPushes.moves.size()) << file;
    EXPECT_LE(byMoves.moves.size(), found.moves.size()) << file;
    EXPECT_LE(countPushes(byPushes.moves), countPushes(found.moves)) << file;
  }
}

TEST(Optimiser, KeepsASolutionThatCannotBeBeaten) {
  const Board corridor = boardFrom({"#######", "#@ $ .#", "#######"});
  const OptimiseReport report = OptimiseSolution(corridor, "rRR", OptimiseCriterion::Moves, seconds(5));
  EXPECT_FALSE(report.improved);
  EXPECT_EQ(report.moves, "rRR");
}

TEST(Optimiser, GivesBackWhatIsNoSolution) {
  for (const char* letters : {"", "rR", "rRRx", "rRRl"}) {
    const Board corridor = boardFrom({"#######", "#@ $ .#", "#######"});
    const OptimiseReport report = OptimiseSolution(corridor, letters, OptimiseCriterion::Moves, seconds(5));
    EXPECT_FALSE(report.improved) << letters;
    EXPECT_EQ(report.moves, letters);
  }
}

}  // namespace
}  // namespace kistrel::solver
