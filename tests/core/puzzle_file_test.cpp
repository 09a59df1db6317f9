// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameState.h"
#include "core/PuzzleFile.h"
#include "support/BoardText.h"
#include "support/ReadCounter.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using test_support::rowsOf;
using test_support::TempFolder;

// Reads and writes puzzle files in temporary folders and checks the board, the title and author,
// and the bytes on disk. readText puts a text into p.xsb and reads it into a fresh record; the
// writing tests go the other way, from cells set by hand to a file. Writing a puzzle also concerns
// the solution file of the same name beside it, which must go when the write succeeds and stay
// when it fails. The last test covers the rule that derives that file's name.
GameState readText(const TempFolder& folder, std::string_view text) {
  const std::string path = folder.write("p.xsb", text);
  GameState game{};
  game.reset();
  game.readPuzzle(path);
  return game;
}

// Four rows are compared whatever the puzzle's height, so a short one ends in empty rows: a single
// # reads as #|||. Blanks at the end of a row do not show, which is why a row of spaces appears as
// nothing between two bars.
struct ReadCase {
  const char* name;
  const char* text;
  const char* rows;  // rows 1..4 joined by "|"
  const char* title;
  const char* author;
};

TEST(PuzzleFile, Reading) {
  // In these cases a line that begins with a space or a board character is taken whole as a row,
  // so the indented Title:x lands on the board. The lines note and title:abc begin with neither
  // and match no key, so they are dropped without leaving a gap.
  const ReadCase cases[] = {
      {"blank and comment lines close up", "; comment\n\n#####\n\n#@$.#\nnote\n#####\n",
       "#####|#@$.#|#####|", "", ""},
      {"a line of spaces is a row", "###\n   \n###", "###||###|", "", ""},
      {"title key after a space is a row", "#@#\n Title:x\n", "#@#| Title:x||", "", ""},
      {"lower-case key sets nothing", "title:abc\nauthor:def\n#\n", "#|||", "", ""},
      {"last title wins, leading space kept", "Title:one\nTitle: two\nAuthor:Ann\n", "|||",
       " two", "Ann"},
      {"CR LF and LF give the same board", "#@$.#\r\n#####\r\nTitle:t\r\n", "#@$.#|#####||",
       "t", ""},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const GameState game = readText(folder, c.text);
    EXPECT_EQ(rowsOf(game.board, 4), c.rows) << c.name;
    EXPECT_EQ(game.titleText(), c.title) << c.name;
    EXPECT_EQ(game.authorText(), c.author) << c.name;
  }
}

TEST(PuzzleFile, OversizedInputStaysInsideThePlayableArea) {
  std::string text;
  // Sixty rows of 70 walls against a playable area of 48 by 48, rows and columns 1 to 48. The
  // border at 0 and 49 must stay blank, and (48, 48) must still be filled.
  for (int row = 0; row < 60; ++row) text += std::string(70, '#') + "\n";
  text += "Title:" + std::string(120, 't') + "\nAuthor:" + std::string(90, 'a') + "\n";
  TempFolder folder;
  const GameState game = readText(folder, text);
  for (int col = 0; col < kBoardSize; ++col) {
    EXPECT_EQ(game.cell(0, col), ' ');
    EXPECT_EQ(game.cell(49, col), ' ');
  }
  for (int row = 0; row < kBoardSize; ++row) {
    EXPECT_EQ(game.cell(row, 0), ' ');
    EXPECT_EQ(game.cell(row, 49), ' ');
  }
  EXPECT_EQ(game.cell(48, 48), '#');
  // Long texts are cut, not refused: 79 of 120 letters are kept for the title and 39 of 90 for the
  // author.
  EXPECT_EQ(game.titleText(), std::string(79, 't'));
  EXPECT_EQ(game.authorText(), std::string(39, 'a'));
}

// A file of any size opens at once: only its first kMaxPuzzleFileBytes are
// read, and they give the board, title and author the whole file gives.
TEST(PuzzleFile, AHugeFileIsReadNoFurtherThanItsReadablePart) {
  TempFolder folder;
  const std::string path = folder.write("huge.xsb", "#####\n#@$.#\n#####\nTitle:Big\nAuthor:Ann\n");
  std::filesystem::resize_file(path, 1ull << 30);  // a gigabyte of zero bytes, without using the disk
  // The counter runs on across reads, so only the difference belongs to this one.
  const auto before = test_support::bytesReadSoFar();
  GameState game{};
  game.reset();
  game.readPuzzle(path);
  // The bound allows 64 KiB beyond the readable part, while a read through the whole file would
  // count 1,073,741,824 bytes.
  EXPECT_LE(test_support::bytesReadSoFar() - before, kMaxPuzzleFileBytes + 64 * 1024);
  EXPECT_EQ(rowsOf(game.board, 4), "#####|#@$.#|#####|");
  EXPECT_EQ(game.titleText(), "Big");
  EXPECT_EQ(game.authorText(), "Ann");
}

TEST(PuzzleFile, TheLongestNamesAreWrittenWithTheirSolutionsRemoved) {
  TempFolder folder;
  // With .xsb this makes a name of 248 characters, seven short of the 255 that common file systems
  // allow. Any temporary name used for the write has to fit within that as well.
  const std::string name = std::string(244, 'p');
  folder.write(name + ".slt", "r\r\nr\r\nr\r\nr");
  GameState game{};
  game.reset();
  game.board.setCell(1, 1, '@');
  ASSERT_TRUE(game.writePuzzle(folder.file(name + ".xsb")));
  EXPECT_EQ(folder.read(name + ".xsb"), "@\r\nAuthor:\r\nTitle:");
  EXPECT_FALSE(folder.exists(name + ".slt"));
}

TEST(PuzzleFile, MissingFileReadsAsEmpty) {
  TempFolder folder;
  GameState game{};
  game.reset();
  game.readPuzzle(folder.file("absent.xsb"));
  // The board is left empty, and the check reports that as a wrong pusher count, since there is no
  // pusher.
  EXPECT_EQ(game.board.checkLegal(), LegalityResult::PusherCountWrong);
  EXPECT_EQ(game.titleText(), "");
}

TEST(PuzzleFile, WriteThenReadBack) {
  TempFolder folder;
  GameState game{};
  game.reset();
  // A puzzle in rows 5..12 and columns 7..20.
  for (int row = 5; row <= 12; ++row) {
    for (int col = 7; col <= 20; ++col) {
      const bool edge = row == 5 || row == 12 || col == 7 || col == 20;
      game.board.setCell(row, col, edge ? '#' : ' ');
    }
  }
  game.board.setCell(6, 8, '@');
  game.board.setCell(7, 9, '$');
  game.board.setCell(8, 10, '.');
  game.setTitle("Long Hall");
  game.setAuthor("Kim");
  const std::string path = folder.file("hall.xsb");
  // Solutions left under this name would be taken for those of the new puzzle, so a successful
  // write must remove them.
  const std::string solutions = folder.write("hall.slt", "uU\r\nuU\r\nuU\r\nuU");
  ASSERT_TRUE(game.writePuzzle(path));
  EXPECT_FALSE(folder.exists("hall.slt"));

  const std::string bytes = folder.read("hall.xsb");
  EXPECT_TRUE(bytes.starts_with("##############\r\n#@           #\r\n"));
  EXPECT_TRUE(bytes.ends_with("#\r\nAuthor:Kim\r\nTitle:Long Hall"));

  GameState back{};
  back.reset();
  back.readPuzzle(path);
  // The file holds only the puzzle's own rectangle, so reading puts its corner (5, 7) at (1, 1).
  // Every cell moves up 4 and left 6: the pusher from (6, 8) to (2, 2), the far corner from (12,
  // 20) to (8, 14).
  EXPECT_EQ(back.cell(1, 1), '#');
  EXPECT_EQ(back.cell(2, 2), '@');
  EXPECT_EQ(back.cell(3, 3), '$');
  EXPECT_EQ(back.cell(8, 14), '#');
  EXPECT_EQ(back.cell(9, 1), ' ');
  EXPECT_EQ(back.titleText(), "Long Hall");
  EXPECT_EQ(back.authorText(), "Kim");
}

TEST(PuzzleFile, EmptyTitleAndAuthorEndTheFile) {
  TempFolder folder;
  GameState game{};
  game.reset();
  game.board.setCell(1, 1, '@');
  ASSERT_TRUE(game.writePuzzle(folder.file("a.xsb")));
  // Both keys are written even when empty, the author first, and no line break follows the title.
  EXPECT_EQ(folder.read("a.xsb"), "@\r\nAuthor:\r\nTitle:");
}

TEST(PuzzleFile, FailedWriteKeepsOldFileAndSolutions) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "level.xsb");  // cannot be replaced
  folder.write("level.slt", "r\r\nr\r\nr\r\nr");
  GameState game{};
  game.reset();
  game.board.setCell(1, 1, '@');
  // A folder stands where the file should go, so the write fails. The solutions may go only once
  // the new puzzle is in place, or a failed save would lose them and gain nothing.
  EXPECT_FALSE(game.writePuzzle(folder.file("level.xsb")));
  EXPECT_EQ(folder.read("level.slt"), "r\r\nr\r\nr\r\nr");
  EXPECT_FALSE(game.writePuzzle(folder.file("no-such-folder/level.xsb")));
}

TEST(PuzzleFile, SolutionPath) {
  // The three characters after the dot are replaced whatever their case, so level.TXT gives
  // level.slt. An empty result means that the puzzle has no solution file; level.slt gets one
  // because it would otherwise be its own.
  const std::pair<const char*, const char*> cases[] = {
      {"/a/level.xsb", "/a/level.slt"},
      {"level.TXT", "level.slt"},
      {".xsb", ".slt"},
      {"my.puzzles/set.xsb", "my.puzzles/set.slt"},
      // The last three characters must be the file name's extension: a
      // shorter name would take its solution file's name from the folder's,
      // a name without one from its own last letters, shared with others.
      {"ab", ""},
      {"puzzles/1", ""},
      {"puzzles/22", ""},
      {"a.b/c", ""},
      {"/a/", ""},
      {"abc", ""},
      {"/a/abc", ""},
      {"set001", ""},
      {"level.ab", ""},
      {"level.slt", ""},
  };
  for (const auto& [puzzle, solution] : cases) EXPECT_EQ(solutionPathFor(puzzle), solution) << puzzle;
}

}  // namespace
}  // namespace kistrel
