// SPDX-License-Identifier: GPL-3.0-or-later
// Replay mode: one of the four stored solutions, loaded from the puzzle's
// start and stepped through with the keys and the mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "assist/SegmentLength.h"
#include "support/BoardText.h"
#include "support/ReadFile.h"

namespace kistrel::e2e {
namespace {

// "# @$ .#": four different ways to push the box home, one per line.
constexpr std::string_view kLines[] = {"RR", "lrRR", "lrlrRR", "llrrRR"};
constexpr int kCriteria[] = {command::ReplayByMove, command::ReplayByPush, command::ReplayByLine,
                             command::ReplayByBox};

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
    h.start();
  }
  void storeSolutions() {
    h.writePuzzle("p.slt", std::string(kLines[0]) + "\r\n" + std::string(kLines[1]) + "\r\n" +
                               std::string(kLines[2]) + "\r\n" + std::string(kLines[3]));
  }
  void openPuzzle() {
    h.open(h.puzzleFile("p.xsb"));
    ASSERT_EQ(h.program().mode, AppMode::Game);
  }
  // The item of the Replay menu that carries the radio mark; 0 for none.
  int markedCriterion() {
    int marked = 0;
    for (int item : kCriteria) {
      if (h.desktop().menuItem(item)->checked) {
        EXPECT_EQ(marked, 0) << "two items marked";
        marked = item;
      }
    }
    return marked;
  }
  bool atStartPosition() {
    const GameState game = h.program().game.snapshot();
    return game.cell(2, 3) == '@' && game.cell(2, 4) == '$' && game.cell(2, 6) == '.';
  }

  ProgramHarness h;
};

TEST_F(Replay, APuzzleNeverSolvedSaysSoAndStartsAFreshGame) {
  openPuzzle();
  h.play("l");
  ASSERT_TRUE(h.clickMenu(command::ModeReplay));
  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Not solved yet.");
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_EQ(shown[0].icon, MessageIcon::None);
  EXPECT_TRUE(shown[0].owned);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.history(), "");  // the moves made before are gone
  EXPECT_TRUE(atStartPosition());
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "", "Box: 1", "Unsolved"}));
}

TEST_F(Replay, EnteringItMidGameShowsTheBestByMovesFromTheStartAndRedoPlaysItToTheEndSilently) {
  storeSolutions();
  openPuzzle();
  h.play("lr");
  ASSERT_TRUE(h.clickMenu(command::ModeReplay));
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  EXPECT_EQ(h.history(), kLines[0]);
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_TRUE(atStartPosition());
  EXPECT_EQ(markedCriterion(), command::ReplayByMove);
  EXPECT_TRUE(h.desktop().menuItem(command::ModeReplay)->checked);
  const auto status = h.statusTexts();
  EXPECT_EQ(std::vector<std::string>(status.begin(), status.begin() + 5),
            (std::vector<std::string>{"0", "0", "0", "0", "Replay Mode"}));
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Only]");

  ASSERT_TRUE(h.press(KeyCode::F8));
  EXPECT_EQ(h.program().game.snapshot().cell(2, 5), '$');
  EXPECT_EQ(h.statusTexts()[0], "1");
  ASSERT_TRUE(h.press(KeyCode::F8));
  EXPECT_TRUE(h.program().game.isSolved());
  ASSERT_TRUE(h.press(KeyCode::F8));  // at the end: nothing
  EXPECT_EQ(h.cursor(), 2);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Replay);
  EXPECT_EQ(h.readPuzzleFolder("p.slt").substr(0, 2), "RR");  // the file is not touched

  // Undo steps back through it; Restart and the arrow keys do nothing here.
  ASSERT_TRUE(h.press(KeyCode::F7));
  EXPECT_EQ(h.cursor(), 1);
  EXPECT_FALSE(h.desktop().pressKey(ctrlKey('S')));
  h.press(KeyCode::Left);
  EXPECT_EQ(h.cursor(), 1);
  EXPECT_EQ(h.history(), kLines[0]);
}

TEST_F(Replay, EachCriterionLoadsItsLineFromTheStartAndMovesTheMark) {
  storeSolutions();
  openPuzzle();
  h.clickMenu(command::ModeReplay);
  for (int k = 0; k < 4; ++k) {
    h.press(KeyCode::F8);  // half way through whatever was loaded
    ASSERT_TRUE(h.clickMenu(kCriteria[k])) << k;
    EXPECT_EQ(h.history(), kLines[k]) << k;
    EXPECT_EQ(h.cursor(), 0) << k;
    EXPECT_TRUE(atStartPosition()) << k;
    EXPECT_EQ(markedCriterion(), kCriteria[k]) << k;
    EXPECT_EQ(h.program().mode, AppMode::Replay) << k;
    EXPECT_EQ(h.statusTexts()[0], "0") << k;
  }
  EXPECT_TRUE(h.newMessages().empty());

  // With the file gone meanwhile: the start position and nothing to redo.
  std::filesystem::remove(h.puzzleFile("p.slt"));
  h.press(KeyCode::F8);
  ASSERT_TRUE(h.clickMenu(command::ReplayByPush));
  EXPECT_EQ(h.history(), "");
  EXPECT_TRUE(atStartPosition());
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.statusTexts()[7], "Unsolved");
  EXPECT_EQ(markedCriterion(), command::ReplayByPush);
}

TEST_F(Replay, ModeGameHalfWayPlaysOnFromThereWithTheRestStillToRedo) {
  storeSolutions();
  openPuzzle();
  h.clickMenu(command::ModeReplay);
  h.clickMenu(command::ReplayByPush);  // l r R R
  h.press(KeyCode::F8);
  h.press(KeyCode::F8);
  ASSERT_TRUE(h.clickMenu(command::ModeGame));
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.statusTexts()[4], "Game Mode");
  EXPECT_TRUE(h.desktop().menuItem(command::ModeGame)->checked);
  EXPECT_FALSE(h.desktop().menuItem(command::ReplayByMove)->enabled);
  EXPECT_EQ(h.history(), kLines[1]);
  EXPECT_EQ(h.cursor(), 2);

  // Redo goes on with the stored solution; the first step of one's own cuts
  // off the rest.
  h.press(KeyCode::F8);
  EXPECT_EQ(h.cursor(), 3);
  h.press(KeyCode::Left);
  EXPECT_EQ(h.history(), "lrRl");
  EXPECT_EQ(h.statusTexts()[0], "4");
  h.press(KeyCode::F8);
  EXPECT_EQ(h.cursor(), 4);
}

TEST_F(Replay, ModeEditShowsThePositionReached) {
  storeSolutions();
  openPuzzle();
  h.clickMenu(command::ModeReplay);
  h.press(KeyCode::F8);
  ASSERT_TRUE(h.clickMenu(command::ModeEdit));
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 5), '$');
  EXPECT_EQ(h.statusTexts()[4], "Edit Mode");
}

// A solution file left from another puzzle of the same name: its letters
// are stepped only as far as they replay, and undo takes back only those.
TEST_F(Replay, AStoredLineThatDoesNotReplayStopsWhereItStopsFitting) {
  h.writePuzzle("q.xsb", onePushPuzzle("Stale"));  // "#@$.#"
  h.writePuzzle("q.slt", "l\r\nl\r\nl\r\nl");  // walks into the wall
  h.open(h.puzzleFile("q.xsb"));
  EXPECT_EQ(h.statusTexts()[7], "1-0-0-0");
  ASSERT_TRUE(h.clickMenu(command::ModeReplay));
  ASSERT_EQ(h.program().mode, AppMode::Replay);
  h.press(KeyCode::F8);
  h.press(KeyCode::F7);
  h.press(KeyCode::F7);
  const GameState game = h.program().game.snapshot();
  EXPECT_EQ(test_support::rowsOf(game.board, 3), "#####|#@$.#|#####");
  EXPECT_FALSE(h.program().game.snapshot().board.allBoxesPlaced()) << "no undo pushed the box home";
  EXPECT_EQ(game.history.end, 0);
}

TEST_F(Replay, ClicksJumpByBoxSegmentsAndRedoAtTheEndSaysNothing) {
  const std::filesystem::path source = std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles" / "05_a_pair.xsb";
  h.writePuzzle("pair.xsb", *test_support::readWholeFile(source.string()));
  const std::string solution = "ulluurDllDldR";
  h.writePuzzle("pair.slt", firstSolutionFile(solution));
  h.open(h.puzzleFile("pair.xsb"));
  h.clickMenu(command::ModeReplay);
  ASSERT_EQ(h.history(), solution);

  std::vector<int> stops{0};
  while (h.cursor() < static_cast<int>(solution.size())) {
    const int expected = h.cursor() + RedoSegmentLength(h.program().game.snapshot());
    ASSERT_TRUE(h.click(1, 1));  // anywhere on the board: Fast Redo
    ASSERT_EQ(h.cursor(), expected);
    stops.push_back(expected);
    ASSERT_LT(stops.size(), solution.size() + 2) << "no progress";
  }
  EXPECT_GE(stops.size(), 3u);  // more than one box segment
  EXPECT_TRUE(h.program().game.isSolved());
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Replay);

  // And back, segment by segment, with the right button.
  for (auto stop = stops.rbegin() + 1; stop != stops.rend(); ++stop) {
    ASSERT_TRUE(h.rightClick(1, 1));
    EXPECT_EQ(h.cursor(), *stop);
  }
  EXPECT_EQ(h.statusTexts()[0], "0");
}

}  // namespace
}  // namespace kistrel::e2e
