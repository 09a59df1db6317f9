// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "solver/Optimiser.h"
#include "solver/Solution.h"
#include "solver/SolverFixtures.h"

// The optimiser shortens a solution and never makes it worse; what it gives
// back always replays as a solve.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;

const Board kRoom = boardFrom({
    "########",
    "#      #",
    "# $  $ #",
    "#  @   #",
    "#.    .#",
    "########",
});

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
