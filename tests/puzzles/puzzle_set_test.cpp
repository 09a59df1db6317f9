// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

// The bundled puzzles: every file in puzzles/ is a legal puzzle with a title
// and an author, stored exactly as the game's own writer would store it, and
// solved by the solution kept for it in solutions.txt (one line per puzzle in
// playing order: file name, a space, the move letters).

namespace kistrel {
namespace {

const std::filesystem::path kPuzzleFolder = std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles";
const std::filesystem::path kSolutionList =
    std::filesystem::path(KISTREL_SOURCE_DIR) / "tests" / "puzzles" / "solutions.txt";
constexpr int kMinimumPuzzles = 20;

struct StoredSolution {
  std::string file;
  std::string letters;
};

// Failures name the puzzle rather than dump the record's bytes.
void PrintTo(const StoredSolution& solution, std::ostream* out) { *out << solution.file; }

std::vector<StoredSolution> storedSolutions() {
  std::vector<StoredSolution> result;
  std::istringstream lines(test_support::readWholeFile(kSolutionList.string()).value_or(""));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto space = line.find(' ');
    result.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
  }
  return result;
}

bool hasPuzzleExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".xsb";
}

GameState load(const std::string& file) {
  GameState game{};
  game.reset();
  game.readPuzzle((kPuzzleFolder / file).string());
  return game;
}

class BundledPuzzle : public ::testing::TestWithParam<StoredSolution> {};

TEST_P(BundledPuzzle, IsLegalAndNamed) {
  const GameState game = load(GetParam().file);
  int pushers = 0, boxes = 0, destinations = 0;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      const char c = game.cell(row, col);
      pushers += c == '@' || c == '+';
      boxes += c == '$' || c == '*';
      destinations += c == '.' || c == '*' || c == '+';
    }
  }
  EXPECT_EQ(pushers, 1);
  EXPECT_GT(boxes, 0);
  EXPECT_EQ(boxes, destinations);
  EXPECT_EQ(game.board.checkLegal(), LegalityResult::Legal);
  EXPECT_FALSE(game.titleText().empty());
  EXPECT_FALSE(game.authorText().empty());
}

// Walls closed around the pusher's area, nothing but blank space outside it,
// no wall standing apart from the floor, and small enough to show whole on a
// screen at 32-pixel tiles.
TEST_P(BundledPuzzle, IsClosedAndTidy) {
  const GameState game = load(GetParam().file);
  const auto pusher = game.board.findPusher();
  ASSERT_TRUE(pusher.has_value());
  // Cells the pusher's area takes (any non-wall cell it can get to with the
  // boxes thought away), and the blank margin open to the ring.
  const auto flood = [&](Position from, auto passable) {
    std::vector<bool> seen(kBoardSize * kBoardSize, false);
    std::vector<Position> queue{from};
    seen[from.row * kBoardSize + from.col] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const Position p = queue[i];
      for (const Position next : {Position{p.row - 1, p.col}, Position{p.row + 1, p.col},
                                  Position{p.row, p.col - 1}, Position{p.row, p.col + 1}}) {
        if (next.row < 0 || next.row >= kBoardSize || next.col < 0 || next.col >= kBoardSize) continue;
        const int at = next.row * kBoardSize + next.col;
        if (!seen[at] && passable(game.cell(next.row, next.col))) {
          seen[at] = true;
          queue.push_back(next);
        }
      }
    }
    return seen;
  };
  const auto inside = flood(*pusher, [](char c) { return c != '#'; });
  const auto outside = flood({0, 0}, [](char c) { return c == ' '; });
  ASSERT_FALSE(inside[0]) << "the walls leave a gap";

  int width = 0, height = 0;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      const char c = game.cell(row, col);
      if (c != ' ') {
        width = std::max(width, col);
        height = std::max(height, row);
      }
      if (c == '#') {
        bool bordersFloor = false;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) bordersFloor = bordersFloor || inside[(row + dr) * kBoardSize + col + dc];
        }
        EXPECT_TRUE(bordersFloor) << "wall at " << row << ", " << col << " stands apart";
      } else {
        EXPECT_TRUE(inside[row * kBoardSize + col] || outside[row * kBoardSize + col])
            << "'" << c << "' at " << row << ", " << col << " is out of the pusher's reach";
      }
    }
  }
  EXPECT_LE(width, 20);
  EXPECT_LE(height, 16);
}

TEST_P(BundledPuzzle, IsStoredAsTheGameWritesIt) {
  // Rows from column 1 without trailing spaces, CR LF line ends, the author
  // line before the title line and no line end after the title: a save from
  // the editor reproduces the file byte for byte.
  GameState game = load(GetParam().file);
  test_support::TempFolder folder;
  ASSERT_TRUE(game.writePuzzle(folder.file("copy.xsb")));
  EXPECT_EQ(folder.read("copy.xsb"), test_support::readWholeFile((kPuzzleFolder / GetParam().file).string()).value_or(""));
}

TEST_P(BundledPuzzle, StoredSolutionSolvesItAtTheLastLetter) {
  const std::string& letters = GetParam().letters;
  ASSERT_FALSE(letters.empty());
  GameState game = load(GetParam().file);
  ASSERT_FALSE(game.isSolved());
  for (std::size_t i = 0; i < letters.size(); ++i) {
    game.moveToward(letters[i]);
    // A walk stored as a push (or the other way round) or a blocked step
    // shows as a history that differs from the stored letters.
    ASSERT_EQ(game.history.text(), std::string_view(letters).substr(0, i + 1)) << "at letter " << i;
    ASSERT_EQ(game.isSolved(), i + 1 == letters.size()) << "at letter " << i;
  }
}

std::string caseName(const ::testing::TestParamInfo<StoredSolution>& info) {
  std::string name = std::filesystem::path(info.param.file).stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BundledPuzzle, ::testing::ValuesIn(storedSolutions()), caseName);

TEST(PuzzleSet, EveryFileHasASolutionInPlayingOrder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kPuzzleFolder)) {
    // Next walks this folder, so nothing but puzzles belongs in it.
    EXPECT_TRUE(entry.is_regular_file() && hasPuzzleExtension(entry.path())) << entry.path();
    files.insert(entry.path().filename().string());
  }
  const auto solutions = storedSolutions();
  ASSERT_GE(static_cast<int>(solutions.size()), kMinimumPuzzles);
  std::set<std::string> solved;
  for (const auto& solution : solutions) {
    EXPECT_TRUE(solved.insert(solution.file).second) << solution.file << " has two solution lines";
  }
  for (const auto& file : files) EXPECT_TRUE(solved.count(file)) << file << " has no stored solution";
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    const std::string& file = solutions[i].file;
    EXPECT_TRUE(files.count(file)) << file << " has a solution but no file";
    // A two-digit number that counts from 01 leads every name, so natural,
    // numeric and plain name order all agree with the playing order.
    const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "_";
    EXPECT_TRUE(file.starts_with(number)) << file << " is puzzle " << i + 1;
  }
}

TEST(PuzzleSet, PuzzlesAndTitlesAreAllDifferent) {
  std::set<std::string> boards;
  std::set<std::string> titles;
  for (const auto& solution : storedSolutions()) {
    const GameState game = load(solution.file);
    std::string board;
    for (int row = 1; row < kBoardSize - 1; ++row) board += std::string(game.board.rowText(row).view()) + "|";
    EXPECT_TRUE(boards.insert(board).second) << solution.file << " repeats a board";
    EXPECT_TRUE(titles.insert(std::string(game.titleText())).second) << solution.file << " repeats a title";
  }
}

}  // namespace
}  // namespace kistrel
