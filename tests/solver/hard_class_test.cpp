// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/MoveLetters.h"
#include "solver/SolverFixtures.h"
#include "support/ReadFile.h"

// The benchmark's hard class (tools/puzzles/warehouse.py): every puzzle is
// solvable, shown by the solution kept beside it, which the game's own
// GameState plays to a solve at its last letter; and each is of the size
// the class promises. Only the benchmark solves them.

namespace kistrel::solver {
namespace {

const std::filesystem::path kClass = std::filesystem::path(KISTREL_SOURCE_DIR) / "bench" / "puzzles" / "h_warehouse";

struct KeptSolution {
  std::string file;
  std::string letters;
};

void PrintTo(const KeptSolution& solution, std::ostream* out) { *out << solution.file; }

// Each line is split at its first space, so "a.xsb rrU" gives the file "a.xsb" and the letters
// "rrU"; a file name must therefore hold no space itself. Lines without a space are skipped. If
// the text cannot be read the list is empty, which leaves HardPuzzle without cases and makes the
// comparison of the two sets in HardClass fail.
std::vector<KeptSolution> keptSolutions() {
  std::vector<KeptSolution> result;
  std::istringstream lines(kistrel::test_support::readWholeFile((kClass / "solutions.txt").string()).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos) result.push_back({line.substr(0, space), line.substr(space + 1)});
  }
  return result;
}

class HardPuzzle : public ::testing::TestWithParam<KeptSolution> {};

TEST_P(HardPuzzle, IsSolvedByItsKeptSolution) {
  GameState game{};
  game.reset();
  game.readPuzzle((kClass / GetParam().file).string());
  ASSERT_EQ(game.board.checkLegal(), LegalityResult::Legal);
  const int boxes = game.boxCount();
  EXPECT_GE(boxes, 10);
  EXPECT_LE(boxes, 30);
  const std::string& letters = GetParam().letters;
  int pushes = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Asked before each letter, so a solution that solves the puzzle early and then plays on fails
    // too.
    ASSERT_FALSE(game.isSolved()) << "solved before letter " << i;
    game.moveToward(letters[i]);
    // The history must grow by one with each letter: after the letter at index 4 its end is 5. A
    // letter that adds no step stops the test here.
    ASSERT_EQ(game.history.end, static_cast<int>(i) + 1) << "letter " << i << " did not play";
    pushes += isPushLetter(letters[i]);
  }
  EXPECT_TRUE(game.isSolved());
  EXPECT_GE(pushes, 150);
  EXPECT_LE(pushes, 600);
}

// The extension stays in the test name, its dot turned into "_": "a_01.xsb" becomes "a_01_xsb".
// Names must stay distinct after that replacement.
INSTANTIATE_TEST_SUITE_P(Warehouse, HardPuzzle, ::testing::ValuesIn(keptSolutions()),
                         [](const auto& info) { return test_support::testName(info.param.file); });

TEST(HardClass, HasFortyPuzzlesOrMoreEachWithASolution) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kClass)) {
    if (entry.path().extension() == ".xsb") files.insert(entry.path().filename().string());
  }
  std::set<std::string> solved;
  for (const KeptSolution& solution : keptSolutions()) solved.insert(solution.file);
  EXPECT_GE(files.size(), 40u);
  // Equality works both ways: a puzzle without a solution line fails, and so does a line that
  // names no puzzle.
  EXPECT_EQ(files, solved);
}

}  // namespace
}  // namespace kistrel::solver
