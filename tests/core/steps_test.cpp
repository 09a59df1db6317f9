// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/Board.h"
#include "support/BoardText.h"

namespace kistrel {
namespace {

using test_support::boardFrom;
using test_support::rowsOf;

struct StepCase {
  const char* name;
  std::vector<std::string_view> before;
  char direction;  // u d l r
  char answer;
  const char* after;  // rows joined by "|"; nullptr: unchanged
};

class StepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTable, AnswersAndChangesTheBoard) {
  const StepCase& c = GetParam();
  Board board = boardFrom(c.before);
  const Board original = board;
  const int rows = static_cast<int>(c.before.size());
  EXPECT_EQ(board.stepToward(c.direction), c.answer);
  if (c.after == nullptr) {
    EXPECT_EQ(board.cells, original.cells);
  } else {
    EXPECT_EQ(rowsOf(board, rows), c.after);
  }
  if (c.answer != kBlocked) {
    board.unstep(c.answer);
    EXPECT_EQ(board.cells, original.cells) << "unstep restores";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepTable,
    ::testing::Values(
        StepCase{"walk right", {"@ "}, 'r', 'r', " @"},
        StepCase{"walk onto destination", {"@."}, 'r', 'r', " +"},
        StepCase{"walk off destination", {"+ "}, 'r', 'r', ".@"},
        StepCase{"push right", {"@$ "}, 'r', 'R', " @$"},
        StepCase{"push onto destination", {"@$."}, 'r', 'R', " @*"},
        StepCase{"push off destination", {".@* "}, 'r', 'R', ". +$"},
        StepCase{"box behind box", {"@$$ "}, 'r', 'f', nullptr},
        StepCase{"wall behind box", {"@$#"}, 'r', 'f', nullptr},
        StepCase{"unknown character behind box", {"@$-"}, 'r', 'f', nullptr},
        StepCase{"unknown character ahead blocks like a wall", {"@_"}, 'r', 'f', nullptr},
        StepCase{"wall ahead", {"@#"}, 'r', 'f', nullptr},
        StepCase{"push down", {"@", "$", " "}, 'd', 'D', "|@|$"},
        StepCase{"push up", {" ", "$", "@"}, 'u', 'U', "$|@|"},
        StepCase{"push left", {" $@"}, 'l', 'L', "$@"},
        StepCase{"pusher in row 1 never steps up", {"@"}, 'u', 'f', nullptr},
        StepCase{"pusher in column 1 never steps left", {"@"}, 'l', 'f', nullptr},
        StepCase{"box in row 1 is not pushed into the ring", {"$", "@"}, 'u', 'f', nullptr}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Steps, EdgesOfThePlayableArea) {
  Board board;
  board.clear();
  board.setCell(48, 10, '@');
  EXPECT_EQ(board.stepDown(), kBlocked);
  board.setCell(48, 10, ' ');
  board.setCell(10, 48, '@');
  EXPECT_EQ(board.stepRight(), kBlocked);
  // One short of the edge: walking is fine, pushing into the last column is not.
  board.setCell(10, 48, ' ');
  board.setCell(10, 47, '@');
  EXPECT_EQ(board.stepRight(), 'r');
  board.setCell(10, 48, ' ');
  board.setCell(10, 46, '@');
  board.setCell(10, 47, '$');
  EXPECT_EQ(board.stepRight(), 'R');
  EXPECT_EQ(board.cell(10, 48), '$');
  board.setCell(20, 47, '@');
  board.setCell(10, 47, ' ');
  board.setCell(20, 48, '$');
  EXPECT_EQ(board.stepRight(), kBlocked);
}

TEST(Steps, WithoutPusherNothingMoves) {
  Board board = boardFrom({"  $  "});
  const Board before = board;
  for (char d : {'u', 'd', 'l', 'r'}) EXPECT_EQ(board.stepToward(d), kBlocked);
  for (char letter : {'u', 'U', 'd', 'D', 'l', 'L', 'r', 'R'}) board.unstep(letter);
  EXPECT_EQ(board.cells, before.cells);
}

TEST(Steps, UnstepOfOtherLettersChangesNothing) {
  Board board = boardFrom({" $@$ "});
  const Board before = board;
  for (char letter : {'f', 'x', '\0', 'b', '#'}) board.unstep(letter);
  EXPECT_EQ(board.cells, before.cells);
}

// A history that does not belong to the board (a solution file left from
// another puzzle of the same name) can ask to take back a push that was never
// made. Without a box ahead and a free cell behind inside the area there is
// nothing to take back: the board stays as it is, and above all the pusher is
// never put into the ring, from where a second such letter would reach past
// the grid.
TEST(Steps, UnstepOfAPushThatWasNotMadeChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    char letter;
  };
  const Case cases[] = {
      {"wall ahead, not a box", {" ", "#", "@", " "}, 'U'},
      {"box ahead, wall behind", {"$", "@", "#"}, 'U'},
      {"box ahead, box behind", {"$@$"}, 'L'},
      {"box ahead, unknown character behind", {"-@$"}, 'R'},
  };
  for (const Case& c : cases) {
    Board board = boardFrom(c.rows);
    const Board before = board;
    board.unstep(c.letter);
    EXPECT_EQ(board.cells, before.cells) << c.name;
  }

  // Pusher in the last row under a wall: "U" was blocked there, so taking it
  // back twice must not walk the pusher down into row 49 and beyond.
  Board board;
  board.clear();
  board.setCell(47, 5, '#');
  board.setCell(48, 5, '@');
  const Board before = board;
  EXPECT_EQ(board.stepUp(), kBlocked);
  board.unstep('U');
  board.unstep('U');
  EXPECT_EQ(board.cells, before.cells);
  // A box ahead of a pusher on the edge: behind it lies the ring.
  board.setCell(47, 5, '$');
  const Board boxAhead = board;
  board.unstep('U');
  EXPECT_EQ(board.cells, boxAhead.cells);
}

TEST(Steps, SeveralPushersMoveTheLastOne) {
  Board board = boardFrom({"@ ", "@ "});
  EXPECT_EQ(board.stepRight(), 'r');
  EXPECT_EQ(rowsOf(board, 2), "@| @");
}

// On random boards with one pusher, every step that does not answer "f" is
// taken back exactly by unstep.
TEST(StepsProperty, UnstepUndoesEveryStepOnRandomBoards) {
  std::mt19937 random(20261221);
  const char kinds[] = {' ', ' ', ' ', '.', '#', '$', '*', '-'};
  int performed = 0;
  for (int round = 0; round < 3000; ++round) {
    Board board;
    board.clear();
    const int top = 1 + static_cast<int>(random() % 40), left = 1 + static_cast<int>(random() % 40);
    const int size = 2 + static_cast<int>(random() % 8);
    for (int r = top; r < top + size && r <= 48; ++r)
      for (int c = left; c < left + size && c <= 48; ++c) board.setCell(r, c, kinds[random() % 8]);
    const int pr = top + static_cast<int>(random() % size), pc = left + static_cast<int>(random() % size);
    board.setCell(std::min(pr, 48), std::min(pc, 48), random() % 2 ? '@' : '+');
    for (char d : {'u', 'd', 'l', 'r'}) {
      Board copy = board;
      const char answer = copy.stepToward(d);
      if (answer == kBlocked) {
        ASSERT_EQ(copy.cells, board.cells);
        continue;
      }
      ++performed;
      copy.unstep(answer);
      ASSERT_EQ(copy.cells, board.cells) << "direction " << d << " answer " << answer;
    }
  }
  EXPECT_GT(performed, 1000);
}

// The steps that follow the pusher themselves end where a search would find
// it, with the board changed exactly as by the searching steps, also with
// several pushers, where the one that moves is whichever comes last, and for
// letters the board never stepped.
TEST(StepsProperty, FollowedPusherIsWhereTheSearchFindsIt) {
  std::mt19937 random(7031);
  const char kinds[] = {' ', ' ', ' ', ' ', '.', '#', '$', '*', '@', '+'};
  const char letters[] = {'u', 'd', 'l', 'r', 'U', 'D', 'L', 'R', 'x'};
  for (int round = 0; round < 500; ++round) {
    Board board;
    board.clear();
    const int top = 1 + static_cast<int>(random() % 42), left = 1 + static_cast<int>(random() % 42);
    for (int r = top; r < top + 7; ++r)
      for (int c = left; c < left + 7; ++c) board.setCell(r, c, kinds[random() % 10]);
    board.setCell(top + 3, left + 3, '@');
    Board searched = board;
    Position pusher = *board.findPusher();
    for (int i = 0; i < 60; ++i) {
      const char letter = letters[random() % 9];
      if (random() % 2 == 0) {
        ASSERT_EQ(board.stepToward(letter, pusher), searched.stepToward(letter));
      } else {
        board.unstep(letter, pusher);
        searched.unstep(letter);
      }
      ASSERT_EQ(board.cells, searched.cells);
      ASSERT_EQ(pusher, *board.findPusher());
    }
  }
}

}  // namespace
}  // namespace kistrel
