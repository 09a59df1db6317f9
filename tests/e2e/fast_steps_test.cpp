// SPDX-License-Identifier: GPL-3.0-or-later
// Fast Undo, Fast Redo and walks of up to 100 letters: taken in place on the
// user-interface thread, every letter but the last redrawn without the
// counters, the last one an ordinary command. Longer ones are the worker's
// (tests/e2e/threads).
#include <gtest/gtest.h>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "assist/SolutionFile.h"
#include "shell/StepRunner.h"

namespace kistrel::e2e {
namespace {

class FastSteps : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }

  void openCorridor(int walk, int pushes) {
    corridor = h.openCorridor(walk, pushes);
    ASSERT_EQ(h.program().mode, AppMode::Game);
  }
  std::vector<std::string> counts() {
    const auto all = h.statusTexts();
    return {all.begin(), all.begin() + 4};
  }

  ProgramHarness h;
  Corridor corridor;
};

TEST_F(FastSteps, AHundredLettersAreTakenInPlaceBothWays) {
  openCorridor(96, 5);
  // Short of the last push, so the puzzle stays unsolved: 96 walks, 4 pushes.
  const std::string played = corridor.letters.substr(0, 100);
  h.play(played);
  ASSERT_EQ(h.history(), played);

  int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  // Done when the command returns: no worker, the gate never closed.
  EXPECT_TRUE(h.program().isIdle());
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 2), '@');
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 100);  // 99 steps, then the Undo
  EXPECT_EQ(counts(), (std::vector<std::string>{"0", "0", "0", "0"}));

  draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.press(KeyCode::Enter));
  EXPECT_TRUE(h.program().isIdle());
  EXPECT_EQ(h.cursor(), 100);
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 100);
  EXPECT_EQ(counts(), (std::vector<std::string>{"100", "4", "1", "1"}));
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(FastSteps, WithOneLetterOrNoneToGoTheyAreUndoAndRedo) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.open(h.puzzleFile("p.xsb"));
  h.play("l");
  h.press(KeyCode::Backspace);
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.statusTexts()[0], "0");
  h.press(KeyCode::Backspace);  // at the start: nothing to take back
  EXPECT_EQ(h.cursor(), 0);
  h.press(KeyCode::Enter);
  EXPECT_EQ(h.cursor(), 1);
  EXPECT_EQ(h.statusTexts()[0], "1");
  h.press(KeyCode::Enter);  // at the end
  EXPECT_EQ(h.cursor(), 1);
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(FastSteps, AFastRedoThatSolvesTurnsIntoTheReplay) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.writePuzzle("p.slt", "RR\r\nRR\r\nRR\r\nRR");
  h.open(h.puzzleFile("p.xsb"));
  // The solving tail, as Game mode from a replay leaves it.
  h.loadStoredSolution(SolutionCriterion::Moves);
  h.press(KeyCode::Enter);
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kUnchanged)});
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.statusTexts()[4], "Replay Mode");
}

TEST_F(FastSteps, AWalkOfAHundredLettersIsWalkedInPlaceAndItsLastStepSolves) {
  openCorridor(96, 4);
  ASSERT_EQ(corridor.letters.size(), 100u);
  h.setWalk(corridor.letters);
  const int draws = h.desktop().boardViewDrawCount();
  RunWalkPath(h.program());
  EXPECT_TRUE(h.program().isIdle());
  // 99 steps in place, the last one as a step command: solved, closed, and
  // no next puzzle in the folder.
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("corridor.slt"),
            firstSolutionFile(corridor.letters));
  EXPECT_EQ(h.program().mode, AppMode::None);
  EXPECT_GE(h.desktop().boardViewDrawCount() - draws, 100);
}

TEST_F(FastSteps, AWalkOfOneLetterIsJustItsStepCommand) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.open(h.puzzleFile("p.xsb"));
  const int draws = h.desktop().boardViewDrawCount();
  h.setWalk("l");
  RunWalkPath(h.program());
  EXPECT_EQ(h.history(), "l");
  EXPECT_EQ(h.statusTexts()[0], "1");  // the step command's redraw, with the counters
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);

  h.setWalk("");
  RunWalkPath(h.program());
  EXPECT_EQ(h.history(), "l");
}

}  // namespace
}  // namespace kistrel::e2e
