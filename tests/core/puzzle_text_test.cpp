// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/PuzzleText.h"
#include "support/BoardText.h"

namespace kistrel {
namespace {

using test_support::boardFrom;
using test_support::rowsOf;

// Feeds puzzle text in the forms it is shared in to the reader, and turns a board back into such
// text. readPuzzleText gives a game holding the first puzzle, or nothing when no row is found;
// readPuzzleEntries lists the puzzles as rows and texts without building games; isPuzzleTextRow
// tells whether a single line is a row. A TextCase pairs a text with the first four rows expected
// of it, a shorter puzzle ending in empty ones, and with its trimmed title and author.
struct TextCase {
  const char* name;
  const char* text;
  const char* rows;  // rows 1..4 of the first puzzle joined by "|"
  const char* title;
  const char* author;
};

TEST(PuzzleText, TheFirstPuzzleOfTheCommunitysForms) {
  // A number repeats the character after it and a bar ends a row, so 2#-2# is two walls, a floor
  // and two walls, and 12# is twelve walls, its digits read as one number.
  const TextCase cases[] = {
      {"plain rows with their lines after", "#####\n#@$.#\n#####\nTitle: One\nAuthor: Ann\n", "#####|#@$.#|#####|",
       "One", "Ann"},
      {"dashes and underscores are floor", "######\n#@-$.#\n#_-__#\n######", "######|#@ $.#|#    #|######", "",
       ""},
      {"counts and bars", "5#|#@$.#|2#-2#|5#", "#####|#@$.#|## ##|#####", "", ""},
      {"a count of two digits", "12#\n#10-#\n12#", "############|#          #|############|", "", ""},
      {"leading comment lines", "Level 1\nfrom a web page\n\n###\n#@#\n###\n", "###|#@#|###|", "", ""},
      {"several puzzles: the first is taken", "###\n#@#\n###\nTitle: A\n\n####\n#@.#\n####\nTitle: B\n",
       "###|#@#|###|", "A", ""},
      {"a title before the rows when none follows", "Title: Ahead\n###\n#@#\n###\n", "###|#@#|###|", "Ahead", ""},
      {"the title after the rows wins", "Title: Ahead\n###\n#@#\nTitle: After\n", "###|#@#||", "After", ""},
      {"a separator starts the next puzzle", "; 1\nTitle: Own\n###\n#@#\n; 2\n####\n", "###|#@#||", "Own", ""},
      {"a header before the first separator is no puzzle's", "Title: Header\n; 1\n###\n", "###|||", "", ""},
      {"spaces around the texts are dropped", "#\nTitle:   Spaced \t\nAuthor:\tBo \n", "#|||", "Spaced", "Bo"},
      {"carriage returns", "###\r\n#@#\r\n###\r\nTitle: CR\r\n", "###|#@#|###|", "CR", ""},
  };
  for (const TextCase& c : cases) {
    const std::optional<GameState> game = readPuzzleText(c.text);
    ASSERT_TRUE(game.has_value()) << c.name;
    EXPECT_EQ(rowsOf(game->board, 4), c.rows) << c.name;
    EXPECT_EQ(game->titleText(), c.title) << c.name;
    EXPECT_EQ(game->authorText(), c.author) << c.name;
    // A puzzle taken from text starts afresh, with no moves to undo or redo and no cell selected.
    EXPECT_EQ(game->history.end, 0) << c.name;
    EXPECT_FALSE(game->hasSelection()) << c.name;
  }
}

TEST(PuzzleText, LinesThatAreNoRows) {
  // These fail for one of two reasons: the line has nothing but blanks, dashes or digits, or it
  // holds a character that no row may have, such as the letters of # level or the tab before ###.
  for (const char* line : {"", "   ", "12", "---", "Title: #1", "; ####", "# level", "\t###"}) {
    EXPECT_FALSE(isPuzzleTextRow(line)) << '"' << line << '"';
  }
  for (const char* line : {"#", "  #", "3#", "#|#", "-#_"}) EXPECT_TRUE(isPuzzleTextRow(line)) << line;
  EXPECT_FALSE(readPuzzleText("Just some words\nand moves uuRRdd\n").has_value());
  EXPECT_FALSE(readPuzzleText("").has_value());
}

TEST(PuzzleText, PuzzlesStayInsideThePlayableArea) {
  std::string tall;
  for (int i = 0; i < 60; ++i) tall += std::string(70, '#') + "\n";
  // The first count has twenty digits, more than 64 bits can hold, and the second is one past the
  // largest 32-bit int, so a count that overflowed would show. Here both come after sixty full
  // rows; further down they are read alone.
  const std::optional<GameState> game = readPuzzleText(tall + "99999999999999999999#|2147483648-#\n");
  ASSERT_TRUE(game.has_value());
  const std::vector<PuzzleEntry> entries = readPuzzleEntries(tall);
  ASSERT_EQ(entries.size(), 1u);
  // Entries are already cut to the playable 48 by 48, before any board is filled from them.
  EXPECT_EQ(entries[0].rows.size(), 48u);
  EXPECT_EQ(entries[0].rows[0].size(), 48u);
  for (int i = 0; i < kBoardSize; ++i) {
    EXPECT_EQ(game->board.cell(0, i), ' ');
    EXPECT_EQ(game->board.cell(49, i), ' ');
    EXPECT_EQ(game->board.cell(i, 0), ' ');
    EXPECT_EQ(game->board.cell(i, 49), ' ');
  }
  // A count far past a row's width fills the row and no more.
  const std::optional<GameState> counted = readPuzzleText("99999999999999999999#|2147483648-#\n");
  ASSERT_TRUE(counted.has_value());
  EXPECT_EQ(counted->board.rowText(1).view(), std::string(48, '#'));
  // The second row is a run of floors with a wall after it. The floors use up the width, the wall
  // falls outside, and a row of blanks alone has length 0.
  EXPECT_EQ(counted->board.rowText(2).length, 0);
}

TEST(PuzzleText, EntriesOfBothCollectionForms) {
  // Once ; lines part the text, a blank line no longer does: the one after ;2 stays inside that
  // puzzle, whose title and rows still belong together.
  const char* separated = "header\n;1\n###\n#@#\n###\n;2\n\nTitle: Second\n####\n#@.#\n;3\n;4\n#\n";
  const std::vector<PuzzleEntry> bySeparators = readPuzzleEntries(separated);
  ASSERT_EQ(bySeparators.size(), 3u);  // the section between ;3 and ;4 holds no rows
  EXPECT_EQ(bySeparators[1].title, "Second");
  EXPECT_EQ(bySeparators[2].rows, std::vector<std::string>{"#"});

  // Here the ; line is only a comment and the blank lines do the parting. The opening words have
  // no rows and make no entry, which leaves three.
  const char* blankSeparated = "A collection\n\n###\n#@#\n###\nTitle: One\n\n; a comment\n####\n#@.#\n\n#\n";
  const std::vector<PuzzleEntry> byBlankLines = readPuzzleEntries(blankSeparated);
  ASSERT_EQ(byBlankLines.size(), 3u);
  EXPECT_EQ(byBlankLines[0].title, "One");
  // The title is absent, not empty, so a caller can tell a puzzle without one from a puzzle whose
  // title is blank.
  EXPECT_FALSE(byBlankLines[1].title.has_value());
  EXPECT_EQ(byBlankLines[1].rows, (std::vector<std::string>{"####", "#@.#"}));
}

TEST(PuzzleText, CopyTextIsRowsThenTitleAndAuthorAndReadsBack) {
  // The puzzle stands one row down and five columns in, with an empty row inside it. The copy
  // drops all three, so reading it back gives three rows that start at row 1.
  const Board board = boardFrom({"", "     #####", "     #@$.#", "", "     #####"});
  const std::string text = puzzleCopyText(board, "Twin", "Ann");
  EXPECT_EQ(text, "#####\n#@$.#\n#####\nTitle: Twin\nAuthor: Ann\n");
  // Empty texts keep their keys, but without the space that otherwise follows the colon.
  EXPECT_EQ(puzzleCopyText(board, "", ""), "#####\n#@$.#\n#####\nTitle:\nAuthor:\n");

  const std::optional<GameState> back = readPuzzleText(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(rowsOf(back->board, 3), "#####|#@$.#|#####");
  EXPECT_EQ(back->titleText(), "Twin");
  EXPECT_EQ(back->authorText(), "Ann");
}

}  // namespace
}  // namespace kistrel
