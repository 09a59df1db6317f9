// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Board.h"
#include "support/BoardText.h"

namespace kistrel {
namespace {

using test_support::boardFrom;

// The board starts full of walls, so a cell that clear() missed would still hold '#'.
TEST(Board, ClearFillsEveryCellWithSpaces) {
  Board board;
  board.cells.fill('#');
  board.clear();
  for (char c : board.cells) ASSERT_EQ(c, ' ');
}

// Both '@' and '+' count as pushers. The second stands in a later row but an earlier column, so a
// search going column by column would end on (3, 4) instead.
TEST(Board, FindPusherTakesTheLastInRowMajorOrder) {
  Board board;
  board.clear();
  board.setCell(3, 4, '@');
  board.setCell(7, 2, '+');
  EXPECT_EQ(board.findPusher(), (Position{7, 2}));
  EXPECT_EQ(board.checkLegal(), LegalityResult::PusherCountWrong);
  board.setCell(7, 2, ' ');
  board.setCell(3, 4, ' ');
  EXPECT_FALSE(board.findPusher().has_value());
}

// `rows` only refers to an array that lives as long as the case it initialises; a copy of the list
// kept longer would dangle.
struct LegalityCase {
  const char* name;
  std::initializer_list<std::string_view> rows;
  LegalityResult expected;
};

TEST(Board, CheckLegal) {
  // Boxes are weighed against destinations: '+' adds a destination, '*' adds one to both sides. So
  // "+$" balances at 1 and 1, while "@$$$.." fails with 3 against 2.
  const LegalityCase cases[] = {
      {"one pusher, box on destination", {"#####", "#@$.#", "#####"}, LegalityResult::Legal},
      {"no pusher", {"#####", "# $.#", "#####"}, LegalityResult::PusherCountWrong},
      {"two pushers", {"@ @", "$."}, LegalityResult::PusherCountWrong},
      {"three boxes, two destinations", {"@$$$..", ""}, LegalityResult::BoxesUnmatched},
      {"pusher on destination is the destination", {"+$"}, LegalityResult::Legal},
      {"box on destination counts as both", {"@*"}, LegalityResult::Legal},
      {"nothing but a pusher", {"@"}, LegalityResult::Legal},
      {"empty board", {}, LegalityResult::PusherCountWrong},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boardFrom(c.rows).checkLegal(), c.expected) << c.name;
  }
}

// The ring is row and column 0 and 49, around the playing area of 1 to 48. The box at (0, 10) is
// counted and unplaced, yet checkLegal() passes over it; otherwise one box without a destination
// would give BoxesUnmatched.
TEST(Board, RingTakesPartInCountsButNotInLegality) {
  Board board = boardFrom({"@"});
  board.setCell(0, 10, '$');
  EXPECT_EQ(board.countBoxes(), 1);
  EXPECT_FALSE(board.allBoxesPlaced());
  EXPECT_EQ(board.checkLegal(), LegalityResult::Legal);
  board.setCell(0, 10, ' ');
  board.setCell(49, 49, '@');
  EXPECT_EQ(board.findPusher(), (Position{49, 49}));
}

// One '$' is enough to make the board unplaced, and a board with no boxes counts as placed.
TEST(Board, BoxCountsAndPlacement) {
  const Board board = boardFrom({"@$*."});
  EXPECT_EQ(board.countBoxes(), 2);
  EXPECT_FALSE(board.allBoxesPlaced());
  const Board placed = boardFrom({"@**"});
  EXPECT_TRUE(placed.allBoxesPlaced());
  EXPECT_TRUE(boardFrom({"@"}).allBoxesPlaced());
  EXPECT_EQ(boardFrom({"@"}).countBoxes(), 0);
}

// A row's text covers columns 1 to 48 with trailing spaces cut: marks in columns 3 and 6 give two
// spaces, '#', two spaces, '$'. Ring rows give no text.
TEST(Board, RowText) {
  Board board;
  board.clear();
  board.setCell(4, 3, '#');
  board.setCell(4, 6, '$');
  EXPECT_EQ(board.rowText(4).view(), "  #  $");
  EXPECT_EQ(board.rowText(5).view(), "");
  board.setCell(0, 5, '#');
  board.setCell(49, 5, '#');
  EXPECT_EQ(board.rowText(0).view(), "");
  EXPECT_EQ(board.rowText(49).view(), "");
  for (int col = 1; col <= 48; ++col) board.setCell(7, col, '#');
  // The wall in column 49 must not become a 49th character.
  board.setCell(7, 49, '#');
  EXPECT_EQ(board.rowText(7).view(), std::string(48, '#'));
}

TEST(Board, SetCellInAreaKeepsOutOfTheRing) {
  Board board;
  board.clear();
  // Before the area too: a mouse held left of or above the view maps there.
  for (const Position outside : {Position{49, 10}, Position{10, 49}, Position{0, 10}, Position{10, 0},
                                 Position{0, -1}, Position{-1, 5}, Position{5, -3}, Position{50, 50}}) {
    board.setCellInArea(outside.row, outside.col, '#');
  }
  // The whole grid is checked, so a write that wrapped into a neighbouring row would show too.
  for (char c : board.cells) ASSERT_EQ(c, ' ');
  board.setCellInArea(1, 1, '#');
  EXPECT_EQ(board.cell(1, 1), '#');
  board.setCellInArea(48, 48, '#');
  EXPECT_EQ(board.cell(48, 48), '#');
}

TEST(Board, Transitions) {
  struct Case {
    void (Board::*transition)(int, int);
    char before, after;
  };
  // Two cases pin cells without the expected piece: boxLeaves keeps a bare '.', and
  // boxEntersPusherCell turns '#' into '*'.
  const Case cases[] = {
      {&Board::boxLeaves, '$', ' '},           {&Board::boxLeaves, '*', '.'},
      {&Board::boxLeaves, '.', '.'},           {&Board::boxEnters, ' ', '$'},
      {&Board::boxEnters, '.', '*'},           {&Board::pusherLeaves, '@', ' '},
      {&Board::pusherLeaves, '+', '.'},        {&Board::pusherEnters, ' ', '@'},
      {&Board::pusherEnters, '.', '+'},        {&Board::pusherEntersBoxCell, '$', '@'},
      {&Board::pusherEntersBoxCell, '*', '+'}, {&Board::boxEntersPusherCell, '@', '$'},
      {&Board::boxEntersPusherCell, '+', '*'}, {&Board::boxEntersPusherCell, '#', '*'},
  };
  for (const auto& c : cases) {
    Board board;
    board.clear();
    board.setCell(2, 2, c.before);
    (board.*c.transition)(2, 2);
    EXPECT_EQ(board.cell(2, 2), c.after) << c.before;
  }
}

// shiftLeftOnce() returns true once column 1 is occupied, without moving anything. The wall goes
// from column 6 to 1 in five shifts, and the pusher from 9 to 4.
TEST(Board, TrimLeft) {
  Board board;
  board.clear();
  board.setCell(3, 6, '#');
  board.setCell(4, 9, '@');
  int shifts = 0;
  while (!board.shiftLeftOnce()) ++shifts;
  EXPECT_EQ(shifts, 5);
  EXPECT_EQ(board.cell(3, 1), '#');
  EXPECT_EQ(board.cell(4, 4), '@');

  Board already = boardFrom({"#@"});
  const Board before = already;
  already.trimLeft();
  EXPECT_EQ(already.cells, before.cells);

  // Column 1 of an empty board never fills, so waiting for that alone would loop forever.
  Board empty;
  empty.clear();
  empty.trimLeft();  // must stop
  EXPECT_TRUE(empty.rowText(1).view().empty());
}

// The 'x' in column 0 neither stops the shift nor is overwritten, and column 48 is filled with a
// space rather than the 'y' beside it.
TEST(Board, ShiftLeftLeavesTheRingAlone) {
  Board board;
  board.clear();
  board.setCell(5, 0, 'x');
  board.setCell(5, 49, 'y');
  board.setCell(5, 3, '#');
  EXPECT_FALSE(board.shiftLeftOnce());
  EXPECT_EQ(board.cell(5, 0), 'x');
  EXPECT_EQ(board.cell(5, 49), 'y');
  EXPECT_EQ(board.cell(5, 2), '#');
  EXPECT_EQ(board.cell(5, 48), ' ');
}

}  // namespace
}  // namespace kistrel
