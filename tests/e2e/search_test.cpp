// SPDX-License-Identifier: GPL-3.0-or-later
// Hint and Solve as the user sees them: the solver searching from the
// position on the board, its first push played or its solution put in the
// redo part, its messages, and Cancel changing nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHarness.h"
#include "platform/ForwardingPlatform.h"
#include "support/ReadFile.h"

namespace kistrel::e2e {
namespace {

// Reads a file below the source folder, whose path the build passes in as KISTREL_SOURCE_DIR. A
// file that cannot be read gives an empty string and no failure here, so a wrong path shows up
// only later, in the test that uses the text.
std::string sourceFile(const std::string& relative) {
  return test_support::readWholeFile((std::filesystem::path(KISTREL_SOURCE_DIR) / relative).string()).value_or("");
}

// Hint and Solve must both answer with this same text when the position cannot be solved.
constexpr std::string_view kUnsolvable = "No solution from this position. Undo some moves.";

// A puzzle no search solves (it has no solution, which only a search through
// all its positions could show): for a time-out and for Cancel.
std::string hardPuzzle() { return sourceFile("tests/solver/data/endless.xsb"); }

// The loop ends when the mode leaves Game, which happens once the last box is home. The cap of 300
// only stops a run that makes no headway, and such a run then fails on the messages below.
TEST(Search, RepeatedHintsAloneSolveABundledPuzzle) {
  ProgramHarness h;
  h.writePuzzle("25_night_shift.xsb", sourceFile("puzzles/25_night_shift.xsb"));
  h.start();
  h.open(h.puzzleFile("25_night_shift.xsb"));
  int hints = 0;
  while (h.program().mode == AppMode::Game && hints < 300) {
    const int pushesBefore = std::stoi(h.statusTexts()[1]);
    ASSERT_TRUE(h.press(KeyCode::F4));
    // The push count of the next round is read only once the program is idle, so that each
    // comparison spans exactly one hint.
    ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle(); }));
    ++hints;
    // Each hint is a walk and one push, counted as the player's.
    if (h.program().mode == AppMode::Game) {
      // The hint that solves the puzzle ends Game mode, so the count is compared only while the
      // game goes on.
      ASSERT_EQ(std::stoi(h.statusTexts()[1]), pushesBefore + 1);
    }
  }
  // These are all the messages of the whole loop, in order. A hint that added a message of its own
  // would break the match.
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_TRUE(h.existsInPuzzleFolder("25_night_shift.slt"));
}

TEST(Search, AHintIsAPushAndUndoTakesItBack) {
  ProgramHarness h;
  h.writePuzzle("walk.xsb", "########\r\n#@  $ .#\r\n########\r\n");
  h.start();
  h.open(h.puzzleFile("walk.xsb"));
  h.press(KeyCode::F4);
  // The pusher starts in column 2 and the box stands in column 5: two steps bring the pusher
  // beside it, and the push moves the box to column 6, one short of the goal. The game therefore
  // stays unsolved and no message appears.
  EXPECT_EQ(h.history(), "rrR");
  EXPECT_EQ(h.statusTexts()[0], "3");
  EXPECT_TRUE(h.newMessages().empty());
  h.press(KeyCode::F7);
  h.press(KeyCode::F7);
  // Undo takes back single moves, not the hint as a whole: two of the three are undone, so the
  // cursor goes from 3 to 1.
  EXPECT_EQ(h.cursor(), 1);
}

TEST(Search, ADeadPositionIsSaidAndNothingPlayed) {
  ProgramHarness h;
  h.writePuzzle("room.xsb", "#######\r\n#     #\r\n# $  .#\r\n#@    #\r\n#######\r\n");
  h.start();
  h.open(h.puzzleFile("room.xsb"));
  // The first move puts the pusher under the box, the second pushes the box up one row. From there
  // it can only slide sideways, since pushing it down would need the pusher inside the wall, and
  // the goal lies one row lower.
  h.play("rU");  // the box against the top wall: it never comes home
  // Drops whatever playing may have reported, so that the count in the loop covers the key alone.
  h.newMessages();
  for (KeyCode key : {KeyCode::F4, KeyCode::F5}) {
    h.press(key);
    const auto said = h.newMessages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, kUnsolvable);
    EXPECT_EQ(said[0].title, "Kistrel");
    EXPECT_EQ(h.history(), "rU");
  }
}

TEST(Search, ASearchOutOfTimeSaysSoAndChangesNothing) {
  ProgramHarness h;
  h.writePuzzle("hard.xsb", hardPuzzle());
  // The limit must be set before the keys are pressed. The puzzle has to outlast a twentieth of a
  // second, or the search would end with a different message.
  h.program().searchLimits.seconds = 0.05;
  h.start();
  h.open(h.puzzleFile("hard.xsb"));
  const GameState before = h.program().game.snapshot();
  h.press(KeyCode::F4);
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{"No hint found in time."});
  h.press(KeyCode::F5);
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{"No solution found in time."});
  EXPECT_EQ(h.program().game.snapshot().board.cells, before.board.cells);
  // The history includes moves waiting to be redone, so an empty one also shows that no partial
  // solution was put there.
  EXPECT_EQ(h.history(), "");
}

// A search stopped by its memory says so, not that time ran out.
TEST(Search, ASearchOutOfMemorySaysSoAndChangesNothing) {
  ProgramHarness h;
  h.writePuzzle("hard.xsb", hardPuzzle());
  // One byte makes memory the limit that is reached first; the time limit is left as it is.
  h.program().searchLimits.memoryBytes = 1;
  h.start();
  h.open(h.puzzleFile("hard.xsb"));
  const GameState before = h.program().game.snapshot();
  for (const KeyCode key : {KeyCode::F4, KeyCode::F5}) {
    h.press(key);
    EXPECT_EQ(textsOf(h.newMessages()),
              std::vector<std::string>{"The search ran out of memory before it found a solution."});
  }
  EXPECT_EQ(h.program().game.snapshot().board.cells, before.board.cells);
  EXPECT_EQ(h.history(), "");
}

TEST(Search, SolveMakesTheRestOfTheGameAndRedoingItToTheEndStoresIt) {
  ProgramHarness h;
  h.writePuzzle("05_a_pair.xsb", sourceFile("puzzles/05_a_pair.xsb"));
  h.start();
  h.open(h.puzzleFile("05_a_pair.xsb"));
  // One move of the player's own comes first, so the solution has to start from the present
  // position and not from the puzzle's start.
  h.play("u");
  h.press(KeyCode::F5);
  const auto said = h.newMessages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].title, "Kistrel");
  EXPECT_EQ(said[0].icon, MessageIcon::Information);
  EXPECT_TRUE(said[0].text.starts_with("Solution found: ")) << said[0].text;
  // The moves made stay done; the solution waits after them.
  EXPECT_EQ(h.cursor(), 1);
  // The cursor counts the moves done and the end counts those still to redo as well, so an end
  // beyond 1 means there is something to redo.
  EXPECT_GT(h.program().game.snapshot().history.end, 1);
  EXPECT_EQ(h.history().substr(0, 1), "u");
  const std::string solution = h.history();
  // The message counts only the moves found, so the player's first letter is left out of both
  // numbers. A history of "ulR" would read as 2 moves and 1 pushes.
  EXPECT_EQ(said[0].text, "Solution found: " + std::to_string(solution.size() - 1) + " moves, " +
                              std::to_string(std::count_if(solution.begin() + 1, solution.end(), isPushLetter)) +
                              " pushes. Redo plays it.");

  for (int i = 0; i < 100 && h.program().mode == AppMode::Game; ++i) {
    h.press(KeyCode::Enter);
    ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle(); }));
  }
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kCreated)});
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  // The stored line includes the player's own "u", because a solution is replayed from the
  // puzzle's start.
  EXPECT_EQ(h.readPuzzleFolder("05_a_pair.slt"), firstSolutionFile(solution));
}

TEST(Search, CancelStopsTheSearchAndLeavesTheGameAsItWas) {
  ProgramHarness h;
  h.writePuzzle("hard.xsb", hardPuzzle());
  h.start();
  h.open(h.puzzleFile("hard.xsb"));
  h.play("u");
  const GameState before = h.program().game.snapshot();
  for (KeyCode key : {KeyCode::F4, KeyCode::F5}) {
    // The results are checked straight after the key press, so the cancel must be arranged before
    // it, anew for each key.
    h.desktop().cancelProgressAt(3);
    h.press(key);
    ASSERT_FALSE(h.desktop().progressDialogs().empty());
    const auto& dialog = h.desktop().progressDialogs().back();
    EXPECT_TRUE(dialog.cancelled);
    EXPECT_EQ(dialog.caption, key == KeyCode::F4 ? "Hint" : "Solve");
    ASSERT_GE(dialog.reports.size(), 3u);
    EXPECT_TRUE(dialog.reports[2].starts_with("Searching: ")) << dialog.reports[2];
    EXPECT_TRUE(dialog.reports[2].ends_with(" positions")) << dialog.reports[2];
    EXPECT_TRUE(h.newMessages().empty());
    const GameState after = h.program().game.snapshot();
    EXPECT_EQ(after.board.cells, before.board.cells);
    EXPECT_EQ(after.history.text(), before.history.text());
    // An undone move stays in the history and only the cursor shows it, so the text alone would
    // not prove that nothing changed.
    EXPECT_EQ(after.history.cursor, before.history.cursor);
  }
}

// Looks at the Tools items while a search runs under its progress dialog.
class WatchingDesktop final : public platform::ForwardingPlatform {
 public:
  // Notes the items first and only then passes the call on to run the search, so the menu must
  // already be grayed when the dialog is asked for.
  bool runWithProgress(const platform::ProgressDialogSetup& setup, const platform::ProgressWork& work) override {
    for (int item : {command::Hint, command::Solve, command::CopyPuzzle, command::Paste, command::ZoomToWindow}) {
      if (headless->menuItem(item)->enabled) enabledWhileSearching.push_back(item);
    }
    return ForwardingPlatform::runWithProgress(setup, work);
  }
  // Not owned. It must be set before the first search, since runWithProgress uses it without a
  // test.
  platform::HeadlessPlatform* headless = nullptr;
  std::vector<int> enabledWhileSearching;
};

TEST(Search, TheToolsItemsAreGrayedWhileASearchRuns) {
  // Declared before the harness that is built on it, so that it is destroyed after it.
  WatchingDesktop desktop;
  ProgramHarness h(desktop);
  // The harness works through the watching desktop, which passes calls on to the harness's own
  // headless one. Both links are made before start().
  desktop.attach(h.desktop());
  desktop.headless = &h.desktop();
  h.writePuzzle("walk.xsb", "########\r\n#@  $ .#\r\n########\r\n");
  h.start();
  h.open(h.puzzleFile("walk.xsb"));
  h.press(KeyCode::F5);
  EXPECT_TRUE(desktop.enabledWhileSearching.empty());
  EXPECT_TRUE(h.desktop().menuItem(command::Hint)->enabled);
  EXPECT_TRUE(h.desktop().menuItem(command::Paste)->enabled);
}

}  // namespace
}  // namespace kistrel::e2e
