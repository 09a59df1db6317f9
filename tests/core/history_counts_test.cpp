// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/HistoryCounts.h"
#include "support/BoardText.h"
#include "tests/core/RandomGames.h"
#include "tests/core/ReferenceCounts.h"

namespace kistrel {
namespace {

using test::donePart;
using test::randomGame;
using test::ReferenceBoxChangeCount;
using test::ReferenceCounts;

// Thousands of random games, each a random mix of steps, undos, redos,
// restarts, stored solutions loaded for replay and new puzzles, all counted
// by one HistoryCounts as the live game is: after every operation its counts
// are those of the definitions, and so is the game's own box-change count.
// Some of the stored lines loaded are another puzzle's, whose redos do not
// step as they read.
TEST(HistoryCountsProperty, EqualTheDefinitionsAfterEveryOperation) {
  std::mt19937 random(20240611);
  HistoryCounts counts;
  int checked = 0, pushesSeen = 0, loads = 0, foreignLoads = 0;
  std::string otherPuzzlesLine = "UUddLLrrDDuRlU";
  for (int round = 0; round < 3000; ++round) {
    const int pushers = round % 50 == 0 ? 0 : round % 10 == 0 ? 2 : 1;
    GameState game = randomGame(random, pushers);
    std::vector<std::string> stored;  // solutions of this puzzle, from its start
    for (int op = 0; op < 40; ++op) {
      const unsigned roll = random() % 100;
      if (roll < 55) {
        game.moveToward("udlr"[random() % 4]);
      } else if (roll < 75) {
        game.undo();
      } else if (roll < 92) {
        game.redo();
      } else if (roll < 95) {
        stored.push_back(donePart(game));
        game.restart();
      } else {
        // Replay: back to the start, a stored line with every move a redo.
        stored.push_back(donePart(game));
        game.restart();
        const bool foreign = random() % 3 == 0;
        const std::string& line = foreign ? otherPuzzlesLine : stored[random() % stored.size()];
        game.history.load(line, 0, static_cast<int>(line.size()));
        ++(foreign ? foreignLoads : loads);
      }
      const GameCounts expected = ReferenceCounts(game);
      ASSERT_EQ(counts.countsOf(game), expected) << "round " << round << " op " << op << " history "
                                                 << game.history.text() << " cursor " << game.history.cursor;
      ASSERT_EQ(game.boxChangeCount(), expected.boxChanges);
      pushesSeen += expected.pushes > 0;
      ++checked;
    }
    if (!stored.empty() && stored.back().size() > 4) otherPuzzlesLine = stored.back();
  }
  EXPECT_EQ(checked, 3000 * 40);
  EXPECT_GT(pushesSeen, checked / 10);
  EXPECT_GT(loads, 1000);
  EXPECT_GT(foreignLoads, 500);
}

// Long games: a history filled to its capacity, then worked at its far end
// and in the middle, where a step after undos changes one letter of many.
TEST(HistoryCountsProperty, EqualTheDefinitionsAtAnyLength) {
  std::mt19937 random(99);
  GameState game{};
  game.reset();
  for (int r = 10; r <= 30; ++r) {
    for (int c = 10; c <= 30; ++c) game.board.setCell(r, c, (r + c) % 7 == 0 ? '$' : ' ');
  }
  game.board.setCell(20, 20, '@');
  HistoryCounts counts;
  while (!game.history.isFull()) {
    game.moveToward("udlr"[random() % 4]);
    if (game.history.cursor % 1111 == 0) {
      ASSERT_EQ(counts.countsOf(game), ReferenceCounts(game));
    }
  }
  ASSERT_EQ(counts.countsOf(game), ReferenceCounts(game));
  for (int op = 0; op < 300; ++op) {
    const unsigned roll = random() % 10;
    const int steps = roll < 2 ? 1 + static_cast<int>(random() % 3000) : 1;
    for (int i = 0; i < steps; ++i) {
      if (roll < 4) {
        game.undo();
      } else if (roll < 7) {
        game.redo();
      } else {
        game.moveToward("udlr"[random() % 4]);
      }
    }
    ASSERT_EQ(counts.countsOf(game), ReferenceCounts(game)) << "op " << op;
  }
}

// The count the game gives by its board, pusher followed rather than
// searched, is the plain count for any history at all: letters the board
// never stepped (a solution file of another puzzle) and boards with several
// pushers, where the one that moves changes as they pass each other.
TEST(HistoryCountsProperty, BoardCountEqualsThePlainCountForForeignHistories) {
  std::mt19937 random(4242);
  const std::string_view letters = "udlrUDLR";
  for (int round = 0; round < 2000; ++round) {
    GameState game = randomGame(random, 1 + static_cast<int>(random() % 3));
    std::string foreign;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) foreign += letters[random() % letters.size()];
    game.history.load(foreign, 0, length);
    for (int op = 0; op < 60; ++op) {
      if (random() % 3 == 0) {
        game.undo();
      } else if (random() % 2 == 0) {
        game.redo();
      } else {
        game.moveToward(letters[random() % 4]);
      }
      ASSERT_EQ(game.boxChangeCount(), ReferenceBoxChangeCount(game)) << foreign << " at " << game.history.cursor;
    }
  }
}

TEST(HistoryCounts, FollowsAGameThroughItsCommands) {
  // Box A at (3, 2), box B at (3, 4); pusher at (5, 3).
  GameState game{};
  game.reset();
  game.board = test_support::boardFrom({"       ", "       ", " $ $   ", "       ", "  @    "});
  HistoryCounts counts;
  EXPECT_EQ(counts.countsOf(game), (GameCounts{0, 0, 0, 0}));
  for (char letter : std::string_view("luUdrrUdlluU")) game.moveToward(letter);
  EXPECT_EQ(counts.countsOf(game), (GameCounts{12, 3, 3, 3}));
  game.undo();
  EXPECT_EQ(counts.countsOf(game), (GameCounts{11, 2, 2, 2}));
  game.redo();
  EXPECT_EQ(counts.countsOf(game), (GameCounts{12, 3, 3, 3}));
  // A walk in place of the last push: the redo tail goes, one letter changed.
  game.undo();
  game.moveToward('r');
  EXPECT_EQ(counts.countsOf(game), (GameCounts{12, 2, 2, 2}));
  game.restart();
  EXPECT_EQ(counts.countsOf(game), (GameCounts{0, 0, 0, 0}));
  // A stored line loaded for replay counts as it is redone.
  game.history.load("luUdrrU", 0, 7);
  EXPECT_EQ(counts.countsOf(game), (GameCounts{0, 0, 0, 0}));
  for (int i = 0; i < 7; ++i) game.redo();
  EXPECT_EQ(counts.countsOf(game), (GameCounts{7, 2, 2, 2}));
  // Another puzzle.
  game.reset();
  game.board = test_support::boardFrom({"@$ "});
  game.moveToward('r');
  EXPECT_EQ(counts.countsOf(game), (GameCounts{1, 1, 1, 1}));
}

}  // namespace
}  // namespace kistrel
