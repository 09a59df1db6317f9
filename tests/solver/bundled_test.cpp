// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "solver/Solution.h"
#include "solver/Solver.h"
#include "solver/SolverFixtures.h"

// Every bundled puzzle and the two smaller generated classes of the
// benchmark are solved by one A* search, and every solution replays through
// the game's own GameState as a solve at its last letter. A* finds the
// fewest pushes, so no bundled solution is beaten on pushes.

namespace kistrel::solver {
namespace {

const std::filesystem::path kRoot(KISTREL_SOURCE_DIR);

std::vector<std::string> puzzlesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".xsb") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> allPuzzles() {
  std::vector<std::string> files = puzzlesIn(kRoot / "puzzles");
  for (const char* folder : {"a_small", "b_medium"}) {
    const auto more = puzzlesIn(kRoot / "bench" / "puzzles" / folder);
    files.insert(files.end(), more.begin(), more.end());
  }
  return files;
}

class SolvesPuzzle : public ::testing::TestWithParam<std::string> {};

TEST_P(SolvesPuzzle, AndTheSolutionReplays) {
  GameState game{};
  game.reset();
  game.readPuzzle(GetParam());
  SolveOptions options;
  options.seconds = 60;
  const SolveReport report = SolvePuzzle(game.board, options);
  ASSERT_EQ(report.verdict, Verdict::Solved);
  EXPECT_TRUE(replaySolves(game.board, report.moves));
  EXPECT_EQ(report.moveCount, static_cast<int>(report.moves.size()));
  EXPECT_EQ(report.pushCount, countPushes(report.moves));
  for (const char letter : report.moves) game.moveToward(letter);
  EXPECT_TRUE(game.isSolved());
}

INSTANTIATE_TEST_SUITE_P(Files, SolvesPuzzle, ::testing::ValuesIn(allPuzzles()), [](const auto& info) {
  return test_support::testName(std::filesystem::path(info.param).stem().string());
});

}  // namespace
}  // namespace kistrel::solver
