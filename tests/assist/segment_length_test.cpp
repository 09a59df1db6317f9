// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assist/SegmentLength.h"
#include "tests/assist/TestBoards.h"

namespace kistrel {
namespace {

// uu walks to box A, RR push it, u walks on and L pushes box B.
GameState twoBoxGame() {
  return test::gameFrom({
      "########",
      "#      #",
      "#  $   #",
      "#  $   #",
      "#      #",
      "# @    #",
      "########",
  });
}

// r, then U pushes A up; l u walk round it and R pushes it on; ddd walk down
// to B and L pushes it.
GameState sameBoxTwiceGame() {
  return test::gameFrom({
      "#######",
      "#     #",
      "#     #",
      "#  $  #",
      "# @   #",
      "# $   #",
      "#######",
  });
}

// Plays the letters, then undoes back to the cursor.
GameState played(GameState game, std::string_view letters, int cursor) {
  EXPECT_TRUE(test::play(game, letters)) << letters;
  while (game.history.cursor > cursor) game.undo();
  return game;
}

struct SegmentCase {
  const char* name;
  GameState (*board)();
  const char* letters;
  int cursor;
  int redo, undo;
};

class SegmentTable : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTable, CountsTheLettersOfAJump) {
  const SegmentCase& c = GetParam();
  const GameState game = played(c.board(), c.letters, c.cursor);
  GameState copy = game;
  EXPECT_EQ(RedoSegmentLength(game), c.redo);
  EXPECT_EQ(UndoSegmentLength(game), c.undo);
  EXPECT_EQ(std::memcmp(&copy, &game, sizeof game), 0) << "the game must not change";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentTable,
    ::testing::Values(
        SegmentCase{"OtherBoxWalkNotTaken", twoBoxGame, "uuRRuL", 0, 4, 0},
        SegmentCase{"OtherBoxFromAfterTheRun", twoBoxGame, "uuRRuL", 4, 2, 4},
        SegmentCase{"OtherBoxAtTheEnd", twoBoxGame, "uuRRuL", 6, 0, 2},
        SegmentCase{"TrailingWalkNotTaken", twoBoxGame, "uuRRdd", 0, 4, 0},
        SegmentCase{"TrailingWalkAlone", twoBoxGame, "uuRRdd", 4, 2, 4},
        SegmentCase{"UndoTakesTrailingWalkRunAndLeadIn", twoBoxGame, "uuRRdd", 6, 0, 6},
        SegmentCase{"OnlyWalks", twoBoxGame, "uuld", 1, 3, 1},
        SegmentCase{"SameBoxFromTwoSides", sameBoxTwiceGame, "rUluRdddL", 0, 5, 0},
        SegmentCase{"SameBoxFromTheEnd", sameBoxTwiceGame, "rUluRdddL", 9, 0, 4},
        SegmentCase{"SameBoxBackToTheStart", sameBoxTwiceGame, "rUluRdddL", 5, 4, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Fast Redo and Fast Undo move between the same positions, both ways.
TEST(SegmentLength, JumpsRetraceEachOther) {
  GameState game = played(sameBoxTwiceGame(), "rUluRdddL", 0);
  int jumps[2];
  for (int& jump : jumps) {
    jump = RedoSegmentLength(game);
    for (int i = 0; i < jump; ++i) game.redo();
  }
  EXPECT_EQ(jumps[0], 5);
  EXPECT_EQ(jumps[1], 4);
  EXPECT_TRUE(game.history.atEnd());
  EXPECT_EQ(UndoSegmentLength(game), 4);
  for (int i = 0; i < 4; ++i) game.undo();
  EXPECT_EQ(game.history.cursor, 5);
  EXPECT_EQ(UndoSegmentLength(game), 5);
}

}  // namespace
}  // namespace kistrel
