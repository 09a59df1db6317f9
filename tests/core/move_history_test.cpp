// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/MoveHistory.h"

namespace kistrel {
namespace {

// Checks the move history as a line of letters with two marks: the cursor, up to which the moves
// are done, and the end, up to which letters are kept. The tests fill a history by appending or
// loading, step through it, and read back counts, marks and text. The counts follow the cursor,
// while the text runs to the end, redo tail included. textOf copies into a buffer of the full
// size, so no letters are cut there.
std::string textOf(const MoveHistory& history) {
  char buffer[kHistoryBufferSize];
  history.copyText(buffer);
  return buffer;
}

TEST(MoveHistory, ResetIsEmpty) {
  MoveHistory history;
  history.reset();
  EXPECT_TRUE(history.atStart());
  EXPECT_TRUE(history.atEnd());
  EXPECT_EQ(history.moveCount(), 0);
  EXPECT_EQ(history.pushCount(), 0);
  EXPECT_EQ(history.lineCount(), 0);
  EXPECT_EQ(textOf(history), "");
}

TEST(MoveHistory, AppendStepBackAndCutTheRedoTail) {
  MoveHistory history;
  history.reset();
  for (char c : std::string("rRRuL")) history.append(c);
  EXPECT_EQ(history.moveCount(), 5);
  EXPECT_EQ(history.pushCount(), 3);
  EXPECT_EQ(history.lineCount(), 2);

  // Stepping back returns the letter undone and moves only the cursor. From 5 it falls to 3, so
  // the counts are those of rRR, two pushes in one line, while uL stays for redo.
  EXPECT_EQ(history.stepBack(), 'L');
  EXPECT_EQ(history.stepBack(), 'u');
  EXPECT_EQ(history.moveCount(), 3);
  EXPECT_EQ(history.pushCount(), 2);
  EXPECT_EQ(history.lineCount(), 1);
  EXPECT_FALSE(history.atEnd());
  EXPECT_EQ(textOf(history), "rRRuL");
  int cursor = -1, end = -1;
  char buffer[kHistoryBufferSize];
  history.copyTextAndMarks(buffer, cursor, end);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(end, 5);

  // An append in the middle drops what lies after the cursor: d becomes the fourth letter, uL is
  // gone and the end falls from 5 to 4.
  history.append('d');
  EXPECT_EQ(history.end, 4);
  EXPECT_EQ(textOf(history), "rRRd");
}

TEST(MoveHistory, LineCount) {
  struct Case {
    const char* letters;
    int lines;
  };
  // A line is an unbroken run of pushes in one direction. A turn (ULU, 3) or a plain move between
  // (UuU, 2) starts a new one.
  const Case cases[] = {{"UuU", 2}, {"UUU", 1}, {"ULU", 3}, {"UdU", 2}, {"U", 1}, {"uudd", 0}};
  for (const auto& c : cases) {
    MoveHistory history;
    history.reset();
    history.loadAll(c.letters);
    EXPECT_EQ(history.lineCount(), c.lines) << c.letters;
  }
  // A history that was never reset holds a zero sentinel, which works as well.
  MoveHistory zeroed{};
  zeroed.loadAll("R");
  EXPECT_EQ(zeroed.lineCount(), 1);
}

TEST(MoveHistory, LoadAndLoadAll) {
  MoveHistory history;
  history.reset();
  history.loadAll("UUl");
  EXPECT_EQ(history.cursor, 3);
  EXPECT_EQ(history.end, 3);
  EXPECT_EQ(history.lineCount(), 1);

  // With the cursor at 0 the whole text is a redo tail, which stepForward then hands out letter by
  // letter.
  history.load("UUl", 0, 3);
  EXPECT_EQ(history.moveCount(), 0);
  EXPECT_EQ(history.pushCount(), 0);
  EXPECT_TRUE(history.atStart());
  EXPECT_FALSE(history.atEnd());
  EXPECT_EQ(history.stepForward(), 'U');
  EXPECT_EQ(history.stepForward(), 'U');
  EXPECT_EQ(history.stepForward(), 'l');
  EXPECT_TRUE(history.atEnd());
}

TEST(MoveHistory, LoadKeepsWithinCapacityAndMarks) {
  MoveHistory history;
  history.reset();
  const std::string tooLong(kHistoryCapacity + 50, 'u');
  history.loadAll(tooLong);
  EXPECT_EQ(history.end, kHistoryCapacity);
  EXPECT_EQ(history.cursor, kHistoryCapacity);
  EXPECT_TRUE(history.isFull());
  EXPECT_EQ(history.text().size(), static_cast<std::size_t>(kHistoryCapacity));

  // Marks outside the text are pulled in: the end 9 falls to the three letters given and the
  // cursor 7 to that end.
  history.load("udl", 7, 9);
  EXPECT_EQ(history.end, 3);
  EXPECT_EQ(history.cursor, 3);
  history.load("udl", -1, 2);
  EXPECT_EQ(history.cursor, 0);
  EXPECT_EQ(history.end, 2);
}

TEST(MoveHistory, CopyTextCutsToASmallDestination) {
  MoveHistory history;
  history.reset();
  history.loadAll("uuddlr");
  // Room for three letters and the terminating zero.
  char small[4];
  history.copyText(small);
  EXPECT_STREQ(small, "uud");
}

TEST(MoveHistory, LoadOfAnEmptyViewIsEmpty) {
  MoveHistory history;
  history.reset();
  history.loadAll("ud");
  history.load(std::string_view{}, 0, 0);
  EXPECT_EQ(history.end, 0);
  EXPECT_TRUE(history.atStart());
}

}  // namespace
}  // namespace kistrel
