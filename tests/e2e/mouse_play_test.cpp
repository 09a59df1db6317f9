// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the mouse: a click walks the pusher or moves the selected box
// along the route found for it, a right click jumps back one box segment, a
// click that asks for the impossible sounds the failure sound, and in Edit
// mode the left button paints cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "support/ReadFile.h"
#include "shell/BoardView.h"

namespace kistrel::e2e {
namespace {

using platform::MouseState;

// The pusher's cell after the first `letters` letters of a walk.
Position pusherAfter(GameState game, std::string_view letters) {
  for (char letter : letters) game.moveToward(letter);
  return *game.board.findPusher();
}

class MousePlay : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }

  void openBundled(std::string_view name) {
    const std::filesystem::path source = std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles" / name;
    h.writePuzzle(name, *test_support::readWholeFile(source.string()));
    h.open(h.puzzleFile(name));
    ASSERT_EQ(h.program().mode, AppMode::Game);
  }
  void openSmall(std::string_view text) {
    h.writePuzzle("small.xsb", text);
    h.open(h.puzzleFile("small.xsb"));
    ASSERT_EQ(h.program().mode, AppMode::Game);
  }
  std::vector<std::string> counts() {
    const auto all = h.statusTexts();
    return {all.begin(), all.begin() + 4};
  }
  std::string failSound() const { return h.home().file("app/fail.wav"); }

  ProgramHarness h;
};

TEST_F(MousePlay, ABundledPuzzleIsSolvedWithClicksAloneAndTheNextOneOpens) {
  h.writePuzzle("09_three_corners.xsb", twoPushPuzzle("Next"));
  openBundled("05_a_pair.xsb");
  const GameState start = h.program().game.snapshot();
  const std::vector<BoxMove> moves = boxMovesOf(start, bundledSolution("05_a_pair.xsb"));
  ASSERT_GE(moves.size(), 2u);

  // A plain walk first: to a floor cell next to the pusher, and back.
  const Position home = *start.board.findPusher();
  Position beside{};
  for (Position p : {Position{home.row, home.col - 1}, Position{home.row - 1, home.col},
                     Position{home.row, home.col + 1}, Position{home.row + 1, home.col}}) {
    if (start.board.isWalkable(p.row, p.col)) beside = p;
  }
  ASSERT_NE(beside.row, 0);
  ASSERT_TRUE(h.click(beside.row, beside.col));
  EXPECT_EQ(h.history().size(), 1u);
  EXPECT_TRUE(h.cellShowsTile(beside.row, beside.col, tile::Pusher));
  ASSERT_TRUE(h.click(home.row, home.col));
  EXPECT_EQ(h.history().size(), 2u);
  EXPECT_EQ(counts(), (std::vector<std::string>{"2", "0", "0", "0"}));

  // Then each box segment: the box clicked, then the cell it goes to.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const BoxMove& move = moves[i];
    ASSERT_TRUE(h.click(move.from.row, move.from.col));
    ASSERT_EQ(h.program().game.snapshot().selectedRow, move.from.row) << "move " << i;
    ASSERT_TRUE(h.click(move.to.row, move.to.col));
    if (i + 1 < moves.size()) {
      // The box stays selected on its new cell, ready for the next click.
      EXPECT_EQ(h.program().game.snapshot().selectedRow, move.to.row) << "move " << i;
      EXPECT_EQ(h.program().game.snapshot().selectedCol, move.to.col) << "move " << i;
      EXPECT_TRUE(h.newMessages().empty()) << "move " << i;
    }
  }
  EXPECT_TRUE(h.desktop().soundsPlayed().empty());
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kCreated)});
  ASSERT_TRUE(h.existsInPuzzleFolder("05_a_pair.slt"));
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("09_three_corners.xsb"));
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Next]");
}

TEST_F(MousePlay, PixelsMapToCellsByTheTileSizeUpToTheLastColumnAndRow) {
  openSmall("#####\r\n#@$.#\r\n#####\r\n");
  h.growWindow();
  // Column 48, outside the walls: floor the pusher cannot reach.
  ASSERT_TRUE(h.desktop().leftButtonDown(767, 40, {}));
  EXPECT_EQ(h.desktop().soundsPlayed(), std::vector<std::string>{failSound()});
  ASSERT_TRUE(h.desktop().leftButtonDown(40, 767, {}));
  EXPECT_EQ(h.desktop().soundsPlayed().size(), 2u);

  // Column 49 and row 49: nothing at all, not even a redraw.
  const int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.desktop().leftButtonDown(768, 40, {}));
  ASSERT_TRUE(h.desktop().leftButtonDown(40, 768, {}));
  EXPECT_EQ(h.desktop().boardViewDrawCount(), draws);
  EXPECT_EQ(h.desktop().soundsPlayed().size(), 2u);

  // The first pixel of cell (2, 3) and the last of cell (2, 2).
  ASSERT_TRUE(h.desktop().leftButtonDown(32, 16, {}));
  EXPECT_EQ(h.program().game.snapshot().selectedCol, 3);
  ASSERT_TRUE(h.desktop().leftButtonDown(31, 31, {}));  // the pusher's own cell: the box moves there
  EXPECT_EQ(h.history(), "");  // the box cannot be pulled

  // With 32 x 32 tiles a pixel covers half as many cells.
  std::filesystem::copy_file(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources" / "default_32.bmp",
                             h.home().file("app/default_32.bmp"));
  h.clickMenu(command::Tiles32);
  h.program().game.clearSelection();
  ASSERT_TRUE(h.desktop().leftButtonDown(64, 32, {}));
  EXPECT_EQ(h.program().game.snapshot().selectedCol, 3);
}

TEST_F(MousePlay, WithoutTilesClicksAreIgnored) {
  openSmall("#####\r\n#@$.#\r\n#####\r\n");
  h.program().tiles.clear();
  const int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.desktop().leftButtonDown(40, 20, {}));
  ASSERT_TRUE(h.desktop().rightButtonDown(40, 20, {}));
  EXPECT_EQ(h.desktop().boardViewDrawCount(), draws);
  EXPECT_FALSE(h.program().game.snapshot().hasSelection());
  EXPECT_TRUE(h.desktop().soundsPlayed().empty());
}

TEST_F(MousePlay, WalksOfOneAndAHundredLettersAreWalkedInPlace) {
  const Corridor corridor = h.openCorridor(100, 1);
  const GameState start = h.program().game.snapshot();

  const Position one = pusherAfter(start, corridor.letters.substr(0, 1));
  int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.click(one.row, one.col));
  EXPECT_EQ(h.history(), corridor.letters.substr(0, 1));
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);  // only the step command's redraw
  EXPECT_EQ(counts()[0], "1");

  h.press(KeyCode::Backspace);
  ASSERT_EQ(h.cursor(), 0);
  const Position hundred = pusherAfter(start, corridor.letters.substr(0, 100));
  draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.click(hundred.row, hundred.col));
  EXPECT_TRUE(h.program().isIdle());  // done when the click returns
  EXPECT_EQ(h.history(), corridor.letters.substr(0, 100));
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 100);  // 99 in place, then the step command
  EXPECT_EQ(counts(), (std::vector<std::string>{"100", "0", "0", "0"}));
}

TEST_F(MousePlay, AnUnreachableCellSoundsTheFailureAndChangesNothing) {
  openSmall("#######\r\n#@$ .##\r\n###  ##\r\n#######\r\n");
  h.play("d");  // blocked: a wall below
  const int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.click(3, 4));  // floor behind the box, no way round it
  EXPECT_EQ(h.desktop().soundsPlayed(), std::vector<std::string>{failSound()});
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);
  EXPECT_EQ(counts(), (std::vector<std::string>{"0", "0", "0", "0"}));

  // A box that cannot be brought where it is asked: the same, and the box
  // stays selected.
  ASSERT_TRUE(h.click(2, 3));
  ASSERT_TRUE(h.click(3, 5));
  EXPECT_EQ(h.desktop().soundsPlayed().size(), 2u);
  EXPECT_EQ(h.program().game.snapshot().selectedCol, 3);
  EXPECT_EQ(h.history(), "");

  // A wall or the pusher itself only redraws.
  h.program().game.clearSelection();
  ASSERT_TRUE(h.click(1, 1));
  ASSERT_TRUE(h.click(2, 2));
  EXPECT_EQ(h.desktop().soundsPlayed().size(), 2u);
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(MousePlay, ASelectedBoxIsDrawnSoAndASecondClickLetsItGo) {
  openSmall("#######\r\n#@$ *.#\r\n#     #\r\n#######\r\n");
  ASSERT_TRUE(h.click(2, 3));
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::SelectedBox));
  ASSERT_TRUE(h.click(2, 5));  // another box, on its destination, is selected instead
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Box));
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::SelectedBoxOnDestination));
  ASSERT_TRUE(h.click(1, 1));  // a wall: the selection stays
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::SelectedBoxOnDestination));
  ASSERT_TRUE(h.click(2, 5));
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::BoxOnDestination));
  EXPECT_FALSE(h.program().game.snapshot().hasSelection());

  // A box moved by a click keeps its mark on the cell it was brought to.
  ASSERT_TRUE(h.click(2, 3));
  ASSERT_TRUE(h.click(2, 4));
  EXPECT_EQ(h.program().game.snapshot().cell(2, 4), '$');
  EXPECT_TRUE(h.cellShowsTile(2, 4, tile::SelectedBox));
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Pusher));
  EXPECT_EQ(counts()[1], "1");
}

TEST_F(MousePlay, TheRightButtonJumpsBackOneBoxSegment) {
  openSmall("########\r\n#@$  . #\r\n########\r\n");
  h.play("RRlr");
  ASSERT_TRUE(h.rightClick(2, 7));
  EXPECT_EQ(h.cursor(), 0);  // the walk after the pushes and the pushes
  EXPECT_EQ(counts()[0], "0");
  ASSERT_TRUE(h.click(2, 3));  // a box: a left click in Game mode is no Fast Redo
  EXPECT_EQ(h.program().game.snapshot().selectedCol, 3);
  EXPECT_EQ(h.cursor(), 0);
}

TEST_F(MousePlay, NoModeNoPuzzleNoClicks) {
  const int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.click(2, 2));
  ASSERT_TRUE(h.rightClick(2, 2));
  ASSERT_TRUE(h.desktop().mouseMove(20, 20, MouseState{true, false, false, false, false}));
  EXPECT_EQ(h.desktop().boardViewDrawCount(), draws);
  EXPECT_TRUE(h.desktop().soundsPlayed().empty());
  h.desktop().paintBoardView();
  EXPECT_EQ(h.desktop().boardViewPixel(20, 20), platform::kHeadlessBackground);
}

TEST_F(MousePlay, AClickWhileAMessageBoxIsUpDoesNothing) {
  h.writePuzzle("a.xsb", onePushPuzzle("First"));
  h.writePuzzle("b.xsb", twoPushPuzzle("Second"));
  h.open(h.puzzleFile("a.xsb"));
  ASSERT_TRUE(h.click(2, 3));
  std::vector<bool> delivered;
  h.desktop().whileMessageBoxShown([&](const RecordedMessageBox&) {
    delivered.push_back(h.click(2, 2));
    delivered.push_back(h.rightClick(2, 2));
    delivered.push_back(h.desktop().mouseMove(20, 20, MouseState{true, false, false, false, false}));
  });
  ASSERT_TRUE(h.click(2, 4));  // the selected box to its destination: solved
  h.desktop().whileMessageBoxShown({});
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kCreated)});
  EXPECT_EQ(delivered, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(h.readPuzzleFolder("a.slt"), firstSolutionFile("R"));
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("b.xsb"));
  EXPECT_EQ(h.history(), "");
}

// Edit painting, with the tool set directly (the tool commands choose it).
class EditPainting : public MousePlay {
 protected:
  void SetUp() override {
    MousePlay::SetUp();
    openSmall("#####\r\n#@$.#\r\n#####\r\n");
    h.clickMenu(command::ModeEdit);
    ASSERT_EQ(h.program().mode, AppMode::Edit);
  }
  static constexpr MouseState kLeftHeld{true, false, false, false, false};
};

TEST_F(EditPainting, TheLeftButtonPaintsTheToolsCharacterWithoutAnyRule) {
  struct Case {
    int tool;
    char stored;
    int tileIndex;
  };
  const Case cases[] = {{1, '$', tile::Box},        {2, '*', tile::BoxOnDestination},
                        {3, '@', tile::Pusher},     {4, '+', tile::PusherOnDestination},
                        {5, '.', tile::Destination}, {6, ' ', tile::Floor}};
  int col = 6;
  for (const Case& c : cases) {
    h.program().editTool = c.tool;
    ASSERT_TRUE(h.click(2, col));
    EXPECT_EQ(h.program().game.snapshot().cell(2, col), c.stored) << "tool " << c.tool;
    EXPECT_TRUE(h.cellShowsTile(2, col, c.tileIndex)) << "tool " << c.tool;
    ++col;
  }
  // A second pusher is painted like anything else; nothing is recorded.
  EXPECT_EQ(h.program().game.snapshot().board.checkLegal(), LegalityResult::PusherCountWrong);
  EXPECT_EQ(h.history(), "");

  h.program().editTool = 7;
  ASSERT_TRUE(h.click(4, 4));
  EXPECT_EQ(h.program().game.snapshot().cell(4, 4), '#');

  // A right click does nothing in Edit mode.
  const int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.rightClick(4, 4));
  EXPECT_EQ(h.desktop().boardViewDrawCount(), draws);
}

TEST_F(EditPainting, ADragPaintsEveryReportedCellOnlyWithTheLeftButtonAlone) {
  h.program().editTool = 7;
  for (int x = 0; x < 16 * 5; x += 16) ASSERT_TRUE(h.desktop().mouseMove(x, 16 * 4, kLeftHeld));
  for (int col = 1; col <= 5; ++col) EXPECT_EQ(h.program().game.snapshot().cell(5, col), '#') << col;

  const MouseState withShift{true, false, false, true, false};
  const MouseState withCtrl{true, false, false, false, true};
  const MouseState twoButtons{true, true, false, false, false};
  const MouseState noButton{};
  for (MouseState state : {withShift, withCtrl, twoButtons, noButton}) {
    ASSERT_TRUE(h.desktop().mouseMove(16 * 6, 16 * 4, state));
  }
  EXPECT_EQ(h.program().game.snapshot().cell(5, 7), ' ');
}

TEST_F(EditPainting, NoToolStoresNothingButStillRedrawsAndTheRingIsNeverPainted) {
  h.program().editTool = 0;
  int draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.click(2, 3));
  EXPECT_EQ(h.program().game.snapshot().cell(2, 3), '$');
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);

  h.growWindow();
  h.program().editTool = 7;
  draws = h.desktop().boardViewDrawCount();
  ASSERT_TRUE(h.desktop().leftButtonDown(770, 770, {}));  // row and column 49
  EXPECT_EQ(h.program().game.snapshot().cell(49, 49), ' ');
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);
  ASSERT_TRUE(h.desktop().leftButtonDown(767, 767, {}));
  EXPECT_EQ(h.program().game.snapshot().cell(48, 48), '#');
}

}  // namespace
}  // namespace kistrel::e2e
