// SPDX-License-Identifier: GPL-3.0-or-later
// The live game: every change through its door leaves the record exactly as
// the game state's plain operations leave it, with the counts of their
// definitions, and in this build each change is checked.
#include "core/LiveGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/BoardText.h"
#include "tests/core/RandomGames.h"
#include "tests/core/ReferenceCounts.h"

namespace kistrel {
namespace {

using test::donePart;
using test::randomGame;
using test::ReferenceCounts;

bool sameRecord(const GameState& a, const GameState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Letters that step as they read from the game's position: random moves
// played on a copy.
std::string playedFrom(GameState game, std::mt19937& random) {
  const int from = game.history.cursor;
  for (int i = 0; i < 12; ++i) game.moveToward("udlr"[random() % 4]);
  return std::string(game.history.letters + 1 + from, static_cast<std::size_t>(game.history.cursor - from));
}

// Thousands of random changes through the live game's door, each mirrored on
// a plain record by the game state's own operations, which search the grid
// for the pusher: the snapshot is that record byte for byte, and its counts,
// asked for after some of the changes only, are those of the definitions.
// Boards hold no pusher, one or two; redo tails are the game's own lines or
// another puzzle's.
TEST(LiveGameProperty, EveryChangeLeavesThePlainRecordAndItsCounts) {
  std::mt19937 random(20261225);
  LiveGame live;
  int checked = 0, counted = 0, tails = 0, paints = 0;
  std::string otherLine = "UUddLLrrDDuRlU";
  for (int round = 0; round < 400; ++round) {
    const int pushers = round % 25 == 0 ? 0 : round % 10 == 0 ? 2 : 1;
    GameState mirror = randomGame(random, pushers);
    live.replace(mirror);
    std::vector<std::string> lines;
    for (int op = 0; op < 60; ++op) {
      const unsigned roll = random() % 100;
      if (roll < 45) {
        const char letter = "udlrUDLRx"[random() % 9];
        live.step(letter);
        mirror.moveToward(letter);
      } else if (roll < 62) {
        live.undo();
        mirror.undo();
      } else if (roll < 77) {
        live.redo();
        mirror.redo();
      } else if (roll < 80) {
        lines.push_back(donePart(mirror));
        live.restart();
        mirror.restart();
      } else if (roll < 86) {
        // A solution put after the cursor: one that steps from here, the
        // game's own line, or another puzzle's.
        lines.push_back(donePart(mirror));
        const unsigned kind = random() % 3;
        const std::string tail = kind == 0 ? playedFrom(mirror, random)
                                 : kind == 1 ? lines[random() % lines.size()]
                                             : otherLine;
        live.setRedoTail(tail);
        const int cursor = mirror.history.cursor;
        mirror.history.load(donePart(mirror) + tail, cursor, cursor + static_cast<int>(tail.size()));
        ++tails;
      } else if (roll < 91) {
        const int row = static_cast<int>(random() % 50), col = static_cast<int>(random() % 50);
        const char ch = " #.$*@+"[random() % 7];
        live.paintCell(row, col, ch);
        mirror.board.setCellInArea(row, col, ch);
        ++paints;
      } else if (roll < 95) {
        const int row = static_cast<int>(random() % 49), col = static_cast<int>(random() % 49);
        live.select(row, col);
        mirror.selectedRow = row;
        mirror.selectedCol = col;
      } else {
        ASSERT_EQ(live.isSolved(), mirror.isSolved());
      }
      ASSERT_TRUE(sameRecord(live.snapshot(), mirror)) << "round " << round << " op " << op;
      if (random() % 4 == 0) {
        ASSERT_EQ(live.countedSnapshot().counts, ReferenceCounts(mirror)) << "round " << round << " op " << op;
        ++counted;
      }
      ++checked;
    }
    if (!lines.empty() && lines.back().size() > 4) otherLine = lines.back();
  }
  EXPECT_EQ(checked, 400 * 60);
  EXPECT_GT(counted, checked / 5);
  EXPECT_GT(tails, 1000);
  EXPECT_GT(paints, 1000);
}

TEST(LiveGame, ARedoTailFollowsTheDonePartAndIsCutToTheRoomLeft) {
  LiveGame live;
  GameState game{};
  game.reset();
  game.board = test_support::boardFrom({"#######", "#@ $ .#", "#######"});
  live.replace(game);
  live.step('r');
  live.step('R');
  live.undo();
  live.setRedoTail("RR");
  GameState shown = live.snapshot();
  EXPECT_EQ(shown.history.text(), "rRR");
  EXPECT_EQ(shown.history.cursor, 1);
  live.redo();
  live.redo();
  EXPECT_TRUE(live.isSolved());

  live.restart();
  live.setRedoTail(std::string(kHistoryCapacity + 5, 'l'));
  shown = live.snapshot();
  EXPECT_EQ(shown.history.cursor, 0);
  EXPECT_EQ(shown.history.end, kHistoryCapacity);
}

// A pusher painted onto a blank board is the one the next step moves.
TEST(LiveGame, APaintedPusherIsFollowed) {
  LiveGame live;
  live.paintCell(2, 2, '@');
  live.paintCell(2, 3, ' ');
  live.step('r');
  EXPECT_EQ(live.snapshot().history.text(), "r");
  EXPECT_EQ(live.snapshot().cell(2, 3), '@');
  live.paintCell(2, 3, '#');  // painted over: no pusher left
  live.step('l');
  EXPECT_EQ(live.snapshot().history.text(), "r");
}

// The checks run in every build that has them, the test builds among them: a
// record that breaks the history's bounds stops the program.
TEST(LiveGameDeathTest, AChangeThatBreaksAnInvariantStopsTheProgram) {
  if (!kChecksInvariants) GTEST_SKIP() << "a build without the invariant checks";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameState broken{};
  broken.reset();
  broken.history.end = 2;
  broken.history.cursor = 3;
  LiveGame live;
  EXPECT_DEATH(live.replace(broken), "live game check failed: the cursor and the end lie within the history");
}

}  // namespace
}  // namespace kistrel
