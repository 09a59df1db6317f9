// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "core/GameState.h"
#include "support/BoardText.h"

namespace kistrel {
namespace {

using test_support::boardFrom;

GameState gameOf(std::initializer_list<std::string_view> rows) {
  GameState game{};
  game.reset();
  game.board = boardFrom(rows);
  return game;
}

void play(GameState& game, std::string_view letters) {
  for (char c : letters) game.moveToward(c);
}

TEST(GameState, RecordIsPlainAndOfFixedLayout) {
  EXPECT_EQ(sizeof(GameState), 12636u);
  EXPECT_EQ(offsetof(GameState, history), 2500u);
  EXPECT_EQ(offsetof(GameState, title), 12508u);
  EXPECT_EQ(offsetof(GameState, author), 12588u);
  EXPECT_EQ(offsetof(GameState, selectedRow), 12628u);
  EXPECT_EQ(offsetof(GameState, selectedCol), 12632u);
}

TEST(GameState, SelectedBoxFollowsPushUndoAndRedo) {
  // Box at (5, 5), pusher at (6, 5).
  GameState game{};
  game.reset();
  game.board.setCell(5, 5, '$');
  game.board.setCell(6, 5, '@');
  game.board.setCell(3, 5, '.');
  game.selectedRow = 5;
  game.selectedCol = 5;
  game.moveUp();
  EXPECT_EQ(game.history.text(), "U");
  EXPECT_EQ(game.selectedRow, 4);
  EXPECT_EQ(game.selectedCol, 5);
  game.undo();
  EXPECT_EQ(game.cell(5, 5), '$');
  EXPECT_EQ(game.selectedRow, 5);
  game.redo();
  EXPECT_EQ(game.cell(4, 5), '$');
  EXPECT_EQ(game.selectedRow, 4);
}

TEST(GameState, PushingAnotherBoxLeavesTheSelection) {
  GameState game = gameOf({"@$  ", "    ", "$   "});
  game.selectedRow = 3;
  game.selectedCol = 1;
  game.moveRight();
  EXPECT_EQ(game.history.text(), "R");
  EXPECT_EQ(game.selectedRow, 3);
  EXPECT_EQ(game.selectedCol, 1);
  game.undo();
  EXPECT_EQ(game.selectedRow, 3);
  EXPECT_EQ(game.selectedCol, 1);
}

TEST(GameState, BlockedMoveChangesNothing) {
  GameState game = gameOf({"#@$#"});
  game.selectedRow = 1;
  game.selectedCol = 3;
  const GameState before = game;
  game.moveRight();
  game.moveLeft();
  EXPECT_EQ(game.history.end, 0);
  EXPECT_EQ(game.board.cells, before.board.cells);
  EXPECT_EQ(game.selectedCol, 3);
}

TEST(GameState, RestartTakesEverythingBack) {
  GameState game = gameOf({"@$ . ", "     "});
  const Board start = game.board;
  play(game, "RdrrU");
  game.selectedRow = 2;
  game.selectedCol = 2;
  game.undo();
  game.restart();
  EXPECT_EQ(game.board.cells, start.cells);
  EXPECT_EQ(game.history.moveCount(), 0);
  EXPECT_TRUE(game.history.atEnd());
  EXPECT_FALSE(game.hasSelection());
  game.redo();  // nothing left to redo
  EXPECT_EQ(game.board.cells, start.cells);
}

TEST(GameState, UndoAndRedoAtTheEnds) {
  GameState game = gameOf({"@ "});
  game.undo();
  game.redo();
  EXPECT_EQ(game.cell(1, 1), '@');
  play(game, "r");
  game.redo();
  EXPECT_EQ(game.cell(1, 2), '@');
  game.undo();
  game.undo();
  EXPECT_EQ(game.cell(1, 1), '@');
}

TEST(GameState, IsSolvedClearsTheSelectionOnlyWhenSolved) {
  GameState game = gameOf({"@$."});
  game.selectedRow = 1;
  game.selectedCol = 2;
  EXPECT_FALSE(game.isSolved());
  EXPECT_EQ(game.selectedCol, 2);
  game.moveRight();
  EXPECT_EQ(game.selectedCol, 3);
  EXPECT_TRUE(game.isSolved());
  EXPECT_FALSE(game.hasSelection());
}

TEST(GameState, BoxChangeCount) {
  GameState walks = gameOf({"@  ", "   "});
  play(walks, "rrd");
  EXPECT_EQ(walks.boxChangeCount(), 0);

  // A box pushed up twice: one change.
  GameState up{};
  up.reset();
  up.board.setCell(5, 5, '$');
  up.board.setCell(6, 5, '@');
  play(up, "UU");
  EXPECT_EQ(up.history.text(), "UU");
  EXPECT_EQ(up.boxChangeCount(), 1);
  // Then the pusher walks to its side and pushes it left: still one box.
  play(up, "ruL");
  EXPECT_EQ(up.history.text(), "UUruL");
  EXPECT_EQ(up.boxChangeCount(), 1);

  // Box A at (3, 2), box B at (3, 4): A, then B, then A again.
  GameState abc = gameOf({"       ", "       ", " $ $   ", "       ", "  @    "});
  play(abc, "luU" "drrU" "dlluU");
  ASSERT_EQ(abc.history.text(), "luUdrrUdlluU");
  EXPECT_EQ(abc.boxChangeCount(), 3);
  abc.undo();
  EXPECT_EQ(abc.boxChangeCount(), 2);
  // Only the done part counts: back before B's push, one change is left.
  for (int i = 0; i < 5; ++i) abc.undo();
  EXPECT_EQ(abc.history.moveCount(), 6);
  EXPECT_EQ(abc.boxChangeCount(), 1);
}

TEST(GameState, FullHistoryRefusesTheMoveBeforeStepping) {
  GameState game = gameOf({"@ ", "  "});
  std::string walk;
  for (int i = 0; i < kHistoryCapacity; ++i) walk += (i % 2 == 0) ? 'r' : 'l';
  game.history.loadAll(walk);
  // The board stands where the walk ends: back at the left after an odd count.
  game.board.setCell(1, 1, ' ');
  game.board.setCell(1, 2, '@');
  const Board before = game.board;
  game.moveLeft();
  EXPECT_EQ(game.board.cells, before.cells);
  EXPECT_EQ(game.history.end, kHistoryCapacity);
  game.undo();
  game.moveDown();
  EXPECT_EQ(game.history.end, kHistoryCapacity);
  EXPECT_EQ(game.history.text().back(), 'd');
}

TEST(GameState, MovesWithoutPusherRecordNothing) {
  GameState game = gameOf({" $ ."});
  play(game, "udlr");
  game.undo();
  game.restart();
  EXPECT_EQ(game.history.end, 0);
  EXPECT_EQ(game.boxChangeCount(), 0);
}

// A stored letter whose step gives something else (blocked, a walk where a
// push was stored, or the reverse) ends the redo tail: the board stays as it
// was, the letter and the rest are dropped, and an undo takes back only what
// was done.
TEST(GameState, RedoStopsAtALetterThatDoesNotReplay) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> rows;
    const char* stored;
    const char* done;   // the history after redoing to its end
    const char* board;  // rows 1..3 then
  };
  const Case cases[] = {
      {"blocked", {"#####", "#@$.#", "#####"}, "l", "", "#####|#@$.#|#####"},
      {"walk stored, push made", {"#####", "#@$.#", "#####"}, "r", "", "#####|#@$.#|#####"},
      {"push stored, walk made", {"######", "#@ $.#", "######"}, "RR", "", "######|#@ $.#|######"},
      {"stops part-way", {"######", "#@ $.#", "######"}, "rlrrL", "rlr", "######|# @$.#|######"},
      {"replays whole", {"######", "#@ $.#", "######"}, "rR", "rR", "######|#  @*#|######"},
  };
  for (const Case& c : cases) {
    GameState game = gameOf(c.rows);
    game.history.load(c.stored, 0, static_cast<int>(std::string_view(c.stored).size()));
    while (!game.history.atEnd()) game.redo();
    EXPECT_EQ(game.history.text(), c.done) << c.name;
    EXPECT_EQ(test_support::rowsOf(game.board, 3), c.board) << c.name;
    // Undo never takes back a step that was not made: the board at the
    // start again, not a box pushed by an undo.
    while (!game.history.atStart()) game.undo();
    game.undo();
    EXPECT_EQ(game.board.cells, gameOf(c.rows).board.cells) << c.name;
  }
}

// Histories that do not belong to the board, as a solution file left from
// another puzzle of the same name gives them: replayed and taken back, they
// may leave the pusher elsewhere, but walls and boxes stay what they were,
// there is one pusher, and the ring stays blank.
TEST(GameState, ForeignHistoriesKeepTheBoardWhole) {
  const GameState start = gameOf({"#####", "#$ .#", "# @ #", "#.$ #", "#####"});
  auto census = [](const Board& board) {
    int walls = 0, pushers = 0, ring = 0;
    for (int row = 0; row < kBoardSize; ++row) {
      for (int col = 0; col < kBoardSize; ++col) {
        const char c = board.cell(row, col);
        walls += c == '#';
        pushers += board.isPusher(row, col);
        const bool inRing = row == 0 || row == kBoardSize - 1 || col == 0 || col == kBoardSize - 1;
        ring += inRing && c != ' ';
      }
    }
    return std::array<int, 4>{walls, pushers, board.countBoxes(), ring};
  };
  const auto expected = census(start.board);
  const std::string_view letters = "udlrUDLR";
  unsigned seed = 7;
  for (int round = 0; round < 100; ++round) {
    std::string foreign;
    for (int i = 0; i < 24; ++i) {
      seed = seed * 1103515245u + 12345u;
      foreign += letters[(seed >> 16) % letters.size()];
    }
    GameState game = start;
    game.history.load(foreign, 0, static_cast<int>(foreign.size()));
    while (!game.history.atEnd()) game.redo();
    game.boxChangeCount();
    for (int i = 0; i < 10; ++i) game.undo();
    game.restart();
    ASSERT_EQ(census(game.board), expected) << foreign;
    // Only steps that were made are taken back, so the start comes back
    // exactly.
    ASSERT_EQ(game.board.cells, start.board.cells) << foreign;
  }
}

TEST(GameState, TitleAndAuthorKeepTheirLimits) {
  GameState game{};
  game.reset();
  game.setTitle(std::string(100, 't'));
  game.setAuthor(std::string(60, 'a'));
  EXPECT_EQ(game.titleText(), std::string(79, 't'));
  EXPECT_EQ(game.authorText(), std::string(39, 'a'));
  char title[kTitleSize], author[kAuthorSize];
  game.getTitleAuthor(title, author);
  EXPECT_EQ(std::string(title), std::string(79, 't'));
  EXPECT_EQ(std::string(author), std::string(39, 'a'));
  game.setTitle("");
  EXPECT_EQ(game.titleText(), "");
}

}  // namespace
}  // namespace kistrel
