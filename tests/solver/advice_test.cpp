// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/Advice.h"
#include "solver/Solution.h"
#include "solver/SolverFixtures.h"

// What the game window asks of the solver: a solution from a position in
// the middle of a game, the dead squares and the frozen boxes, as the
// window would show them.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;

const Board kRoom = test_support::twoBoxRoom();

TEST(Advice, SolvesFromThePositionAsItStands) {
  Board board = kRoom;
  // Part of a game: a box pushed up against the top wall, where it can
  // only slide along dead squares.
  for (const char letter : std::string("rrU")) ASSERT_NE(board.stepToward(letter), 'f');
  PositionSearch search;
  search.threads = 1;
  SolveReport report = SearchFromPosition(board, search);
  EXPECT_EQ(report.verdict, Verdict::NoSolution);
  EXPECT_EQ(FrozenBoxes(board), (std::vector<Position>{{2, 6}}));

  board = kRoom;
  for (const char letter : std::string("uL")) ASSERT_NE(board.stepToward(letter), 'f');
  ASSERT_TRUE(board.isBox(3, 2));
  report = SearchFromPosition(board, search);
  ASSERT_EQ(report.verdict, Verdict::Solved);
  EXPECT_TRUE(replaySolves(board, report.moves)) << report.moves;

  // A solved position needs nothing more.
  const Board solved = boardFrom({"#####", "#@* #", "#####"});
  report = SearchFromPosition(solved, search);
  EXPECT_EQ(report.verdict, Verdict::Solved);
  EXPECT_EQ(report.moves, "");
}

TEST(Advice, RefusesWhatTheGameRefuses) {
  const Board twoPushers = boardFrom({"######", "#@$.@#", "######"});
  const SolveReport report = SearchFromPosition(twoPushers, PositionSearch{});
  EXPECT_EQ(report.verdict, Verdict::Illegal);
  EXPECT_EQ(report.legality, LegalityResult::PusherCountWrong);
  EXPECT_TRUE(DeadSquares(twoPushers).empty());
  EXPECT_TRUE(FrozenBoxes(twoPushers).empty());
}

TEST(Advice, DeadSquaresAreTheCellsNoBoxComesHomeFrom) {
  // The corners and the walls without a destination; the row and column of
  // the destination live.
  const Board board = boardFrom({
      "######",
      "#@  .#",
      "# $  #",
      "#    #",
      "######",
  });
  EXPECT_EQ(DeadSquares(board), (std::vector<Position>{
                                    {2, 2},
                                    {3, 2},
                                    {4, 2}, {4, 3}, {4, 4}, {4, 5},
                                }));
}

struct FrozenCase {
  const char* name;
  std::vector<std::string_view> rows;
  std::vector<Position> frozen;
};

TEST(Advice, FrozenBoxesAreTheOnesOffADestinationThatNeverMoveAgain) {
  const FrozenCase cases[] = {
      {"two boxes side by side against a wall",
       {"#######", "# $$  #", "#   @ #", "# ..  #", "#######"},
       {{2, 3}, {2, 4}}},
      {"a box in a corner", {"######", "#$ @ #", "#   .#", "######"}, {{2, 2}}},
      {"a box home in a corner is not lost", {"######", "#* @ #", "#    #", "######"}, {}},
      {"a square of boxes, two home",
       {"########", "#  **  #", "#  $$  #", "#@  .. #", "########"},
       {{3, 4}, {3, 5}}},
      {"a box where the pusher never comes", {"#########", "#@  .#$ #", "#########"}, {{2, 7}}},
      {"a box that can still move", {"######", "#    #", "# $@ #", "#.   #", "######"}, {}},
  };
  for (const FrozenCase& c : cases) {
    EXPECT_EQ(FrozenBoxes(test_support::boardFromRows(c.rows)), c.frozen) << c.name;
  }
}

TEST(Advice, OneAnalysisServesEveryPositionOfItsPuzzle) {
  const Board start = boardFrom({
      "#########",
      "#   #   #",
      "# $ . $ #",
      "#  @#.  #",
      "# $  .  #",
      "#########",
  });
  const PuzzleAnalysis analysis(start);
  EXPECT_EQ(analysis.deadSquares(), DeadSquares(start));
  // As a game moves the boxes, the analysis finds what a fresh one would.
  Board board = start;
  unsigned seed = 5;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    board.stepToward("udlr"[(seed >> 16) % 4]);
    ASSERT_TRUE(analysis.fits(board));
    ASSERT_EQ(analysis.frozenBoxes(board), FrozenBoxes(board)) << "after step " << i;
  }
  // Another wall or destination is another puzzle.
  Board walled = board;
  walled.setCell(2, 2, '#');
  EXPECT_FALSE(analysis.fits(walled));
  Board moved = start;
  moved.setCell(3, 5, ' ');
  moved.setCell(2, 4, '.');
  EXPECT_FALSE(analysis.fits(moved));
}

}  // namespace
}  // namespace kistrel::solver
