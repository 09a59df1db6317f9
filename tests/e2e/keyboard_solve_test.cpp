// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard up to the solution: the result message, the
// solution file, then Close and Next; solving by Redo turns into a replay.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHarness.h"
#include "assist/SolutionFile.h"
#include "Puzzles.h"

namespace kistrel::e2e {
namespace {

using platform::MessageButtons;

class KeyboardSolve : public ::testing::Test {
 protected:
  void openFirst(std::string_view name) {
    h.start();
    h.open(h.puzzleFile(name));
    ASSERT_EQ(h.program().mode, AppMode::Game);
    h.newMessages();
  }
  ProgramHarness h;
};

TEST_F(KeyboardSolve, PushingTheLastBoxHomeReportsWritesClosesAndOpensTheNextPuzzle) {
  h.writePuzzle("p1.xsb", onePushPuzzle("First", "Ann"));
  h.writePuzzle("p2.xsb", twoPushPuzzle("Second"));
  openFirst("p1.xsb");
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [First]");
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "Ann", "Box: 1", "Unsolved"}));

  ASSERT_TRUE(h.press(KeyCode::Right));

  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kCreated);
  EXPECT_EQ(shown[0].title, "Kistrel");
  EXPECT_EQ(shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(shown[0].owned);
  EXPECT_EQ(h.readPuzzleFolder("p1.slt"), "R\r\nR\r\nR\r\nR");

  // Close, then Next: the second puzzle is played with its own figures.
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("p2.xsb"));
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Second]");
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "", "Box: 1", "Unsolved"}));
  EXPECT_EQ(h.history(), "");

  // Solving the last puzzle of the folder ends in mode None with nothing shown.
  ASSERT_TRUE(h.press(KeyCode::Right));
  EXPECT_EQ(h.statusTexts()[0], "1");  // the counts follow every step
  ASSERT_TRUE(h.press(KeyCode::Right));
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("p2.slt"), "RR\r\nRR\r\nRR\r\nRR");
  EXPECT_EQ(h.program().mode, AppMode::None);
  EXPECT_EQ(h.desktop().caption(), "Kistrel");
  EXPECT_EQ(h.statusTexts(), std::vector<std::string>(8, ""));
  EXPECT_EQ(h.program().game.snapshot().board.checkLegal(), LegalityResult::PusherCountWrong);  // an empty board
  EXPECT_FALSE(h.desktop().menuItem(command::ReOpen)->enabled);
  // Close kept the path, which is what that Next searched from.
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("p2.xsb"));
}

TEST_F(KeyboardSolve, SolvingAgainComparesWithTheStoredSolutions) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  openFirst("p.xsb");
  // A detour first: four moves, two pushes.
  for (KeyCode code : {KeyCode::Left, KeyCode::Right, KeyCode::Right, KeyCode::Right}) h.press(code);
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("p.slt"), "lrRR\r\nlrRR\r\nlrRR\r\nlrRR");

  h.command(command::ReOpen);
  EXPECT_EQ(h.statusTexts()[7], "4-2-1-1");
  for (KeyCode code : {KeyCode::Right, KeyCode::Right}) h.press(code);
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kRewritten), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("p.slt"), "RR\r\nlrRR\r\nlrRR\r\nlrRR\r\n");

  h.command(command::ReOpen);
  for (KeyCode code : {KeyCode::Right, KeyCode::Right}) h.press(code);
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kUnchanged), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("p.slt"), "RR\r\nlrRR\r\nlrRR\r\nlrRR\r\n");  // not touched
}

TEST_F(KeyboardSolve, AnUnwritableSolutionFileIsReportedAndTheGameGoesOn) {
  h.writePuzzle("p1.xsb", onePushPuzzle("First"));
  h.writePuzzle("p2.xsb", onePushPuzzle("Second"));
  // A folder where the solution file would go: it can be neither read nor written.
  std::filesystem::create_directories(h.puzzleFile("p1.slt"));
  openFirst("p1.xsb");
  h.press(KeyCode::Right);
  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The solution file could not be written.");
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_EQ(shown[0].icon, MessageIcon::None);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("p2.xsb"));
  EXPECT_EQ(h.program().mode, AppMode::Game);
}

// A puzzle file whose name ends in "slt" would be its own solution file, one
// whose name is shorter than three characters would share one outside its
// folder with every such name there, and one without an extension would
// share one with the names that end alike ("set001", "set002"): they play,
// but solving them writes nothing, neither over them nor beside them.
TEST(KeyboardSolveNames, APuzzleWithoutASolutionFileOfItsOwnPlaysAndKeepsNoSolution) {
  const std::string text = onePushPuzzle("Own");
  for (const char* name : {"odd.slt", "1", "22", "set001"}) {
    SCOPED_TRACE(name);
    ProgramHarness h;
    const std::string path = h.writePuzzle(name, text);
    h.start(path);  // from the command line: the Open dialog would add ".xsb"
    ASSERT_EQ(h.program().mode, AppMode::Game);
    EXPECT_EQ(h.statusTexts()[7], "Unsolved");
    h.newMessages();
    h.press(KeyCode::Right);
    const auto shown = h.newMessages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The solution file could not be written.");
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(h.readPuzzleFolder(name), text);
    EXPECT_FALSE(h.home().exists("puzzleslt"));
    EXPECT_FALSE(h.home().exists("puzzlesslt"));
    EXPECT_FALSE(std::filesystem::exists(h.puzzleFile("setslt")));
  }
}

TEST_F(KeyboardSolve, StepsActOnlyInGameModeAndRestartEmptiesTheHistory) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  openFirst("p.xsb");
  h.press(KeyCode::Left);
  h.press(KeyCode::Up);  // into the wall: nothing recorded
  EXPECT_EQ(h.history(), "l");
  EXPECT_EQ(h.statusTexts()[0], "1");
  h.press(KeyCode::F7);
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.statusTexts()[0], "0");
  h.press(KeyCode::F8);
  EXPECT_EQ(h.cursor(), 1);

  h.desktop().pressKey(ctrlKey('S'));
  EXPECT_EQ(h.history(), "");
  h.press(KeyCode::F8);  // nothing left to redo after a restart
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 3), '@');

  h.command(command::ModeEdit);
  h.command(command::Right);  // arrow keys are grayed there; the command itself refuses too
  EXPECT_EQ(h.program().game.snapshot().cell(2, 3), '@');
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(KeyboardSolve, SolvingByRedoStartsTheReplayOfTheBestSolutionByMoves) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  // The best by moves differs from the best by pushes that is about to be
  // played, so the replay shows which one it loaded.
  h.writePuzzle("p.slt", "RR\r\nlrRR\r\nRR\r\nRR");
  openFirst("p.xsb");
  EXPECT_EQ(h.statusTexts()[7], "2-2-1-1");
  // A game whose redo tail solves it is what Game mode from a replay leaves;
  // the stored solution is put in place the way that replay loads it.
  ASSERT_EQ(h.loadStoredSolution(SolutionCriterion::Pushes), 1);
  for (int i = 0; i < 3; ++i) h.press(KeyCode::F8);
  ASSERT_EQ(h.history(), "lrRR");
  ASSERT_EQ(h.cursor(), 3);
  EXPECT_TRUE(h.newMessages().empty());
  h.press(KeyCode::F8);

  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, kUnchanged);
  EXPECT_EQ(shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  EXPECT_EQ(h.history(), "RR");
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 3), '@');
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Replay Mode", "", "Box: 1", "2-2-1-1"}));
  EXPECT_TRUE(h.desktop().menuItem(command::ReplayByMove)->checked);

  // Stepping through the replay to its end reports nothing more.
  h.press(KeyCode::F8);
  h.press(KeyCode::F8);
  EXPECT_EQ(h.cursor(), 2);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  h.press(KeyCode::Left);  // no steps of one's own in a replay
  h.desktop().pressKey(ctrlKey('S'));
  EXPECT_EQ(h.cursor(), 2);

  // Game mode from the replay goes on from the position shown.
  h.press(KeyCode::F7);
  h.clickMenu(command::ModeGame);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.statusTexts()[4], "Game Mode");
  EXPECT_EQ(h.history(), "RR");
  EXPECT_EQ(h.cursor(), 1);
}

}  // namespace
}  // namespace kistrel::e2e
