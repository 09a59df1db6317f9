// SPDX-License-Identifier: GPL-3.0-or-later
// The four modes as the user sees them: grayed and enabled menu items, the
// radio marks, the toolbar, the mode name, and the Mode menu's commands.
#include <gtest/gtest.h>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "assist/SolutionFile.h"

namespace kistrel::e2e {
namespace {

// Checks what the menu, toolbar, radio marks and status line show in the four modes, and what the
// Mode commands do to the game. A table with one flag per mode says which menu items are enabled;
// expectMenuStateOf() compares the desktop with it and adds the rules for the toolbar. The fixture
// writes a puzzle and its solution file before the program starts, and the tests then walk from
// mode to mode. Menu clicks, toolbar clicks and key presses respect graying and return false for a
// grayed item, whereas command() issues the command directly.
struct ItemRow {
  int command;
  bool none, game, replay, edit;
};

// The flags stand in the order none, game, replay, edit: Solve, for example, is enabled in Game
// mode alone. A command that is absent here goes unchecked, so a new menu item needs its own row.
constexpr ItemRow kItems[] = {
    {command::ReOpen, false, true, true, false},
    {command::Close, false, true, true, true},
    {command::Next, false, true, true, false},
    {command::Last, false, true, true, false},
    {command::SaveAs, false, false, false, true},
    {command::ModeGame, false, true, true, false},
    {command::ModeReplay, false, true, true, false},
    {command::ModeEdit, false, true, true, true},
    {command::Restart, false, true, false, false},
    {command::FastUndo, false, true, true, false},
    {command::FastRedo, false, true, true, false},
    {command::Undo, false, true, true, false},
    {command::Redo, false, true, true, false},
    {command::ReplayByMove, false, false, true, false},
    {command::ReplayByPush, false, false, true, false},
    {command::ReplayByLine, false, false, true, false},
    {command::ReplayByBox, false, false, true, false},
    {command::EditBox, false, false, false, true},
    {command::EditBoxOnDestination, false, false, false, true},
    {command::EditPusher, false, false, false, true},
    {command::EditPusherOnDestination, false, false, false, true},
    {command::EditDestination, false, false, false, true},
    {command::EditFloor, false, false, false, true},
    {command::EditWall, false, false, false, true},
    {command::EditTitle, false, false, false, true},
    {command::EditAuthor, false, false, false, true},
    // The Tools menu.
    {command::Hint, false, true, false, false},
    {command::Solve, false, true, false, false},
    {command::ShowDeadSquares, false, true, true, false},
    {command::CopyPuzzle, false, true, true, true},
    {command::CopyMoves, false, true, true, false},
    {command::Paste, true, true, true, true},
    {command::ZoomToWindow, true, true, true, true},
    // Never grayed.
    {command::New, true, true, true, true},
    {command::Open, true, true, true, true},
    {command::ChangeGraphics, true, true, true, true},
    {command::Tiles16, true, true, true, true},
    {command::Tiles32, true, true, true, true},
    {command::Convert, true, true, true, true},
    {command::Exit, true, true, true, true},
    {command::HelpContents, true, true, true, true},
    {command::About, true, true, true, true},
};

bool enabledIn(const ItemRow& row, AppMode mode) {
  switch (mode) {
    case AppMode::None: return row.none;
    case AppMode::Game: return row.game;
    case AppMode::Replay: return row.replay;
    case AppMode::Edit: return row.edit;
  }
  // The switch has no default, so compiler warnings can point out a mode added later; this return
  // serves values outside the four.
  return false;
}

// These buttons are grayed outside Game and Replay mode but stay visible, unlike the tool buttons,
// which are hidden outside Edit mode.
constexpr int kModeButtons[] = {command::Next, command::Last, command::FastUndo, command::FastRedo};

class Modes : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
    // The same two-push solution stands on all four lines, and the status line sums it up as
    // 2-2-1-1.
    h.writePuzzle("p.slt", "RR\r\nRR\r\nRR\r\nRR");
    h.start();
  }

  // What the menu and the toolbar show, checked against the table.
  void expectMenuStateOf(AppMode mode) {
    for (const ItemRow& row : kItems) {
      const auto* item = h.desktop().menuItem(row.command);
      // Leaves the function before a missing item is dereferenced on the next line.
      ASSERT_NE(item, nullptr) << row.command;
      EXPECT_EQ(item->enabled, enabledIn(row, mode)) << "menu item " << row.command;
    }
    const bool playing = mode == AppMode::Game || mode == AppMode::Replay;
    for (int button : kModeButtons) {
      EXPECT_EQ(h.desktop().toolbarButton(button)->enabled, playing) << "button " << button;
      EXPECT_FALSE(h.desktop().toolbarButton(button)->hidden) << "button " << button;
    }
    EXPECT_TRUE(h.desktop().toolbarButton(command::Open)->enabled);
    for (int tool = command::EditBox; tool <= command::EditWall; ++tool) {
      EXPECT_EQ(h.desktop().toolbarButton(tool)->hidden, mode != AppMode::Edit) << "tool " << tool;
    }
  }
  // Gives the first checked item of the three, or 0 if there is none.
  int modeMark() {
    for (int item : {command::ModeGame, command::ModeReplay, command::ModeEdit}) {
      if (h.desktop().menuItem(item)->checked) return item;
    }
    return 0;
  }
  void openPuzzle() { h.open(h.puzzleFile("p.xsb")); }
  // Solving by Redo turns the game into a replay; the solving tail is put in
  // place as Game mode from a replay leaves it.
  void enterReplay() {
    openPuzzle();
    // Puts RR in place as moves still to redo. The first F8 makes one push, the second solves the
    // puzzle and brings the replay.
    h.loadStoredSolution(SolutionCriterion::Moves);
    h.press(KeyCode::F8);
    h.press(KeyCode::F8);
    // Drops the message the solving raised, so later checks start with an empty list.
    h.newMessages();
    ASSERT_EQ(h.program().mode, AppMode::Replay);
  }

  ProgramHarness h;
};

TEST_F(Modes, EachModeShowsItsMenuToolbarMarkAndName) {
  expectMenuStateOf(AppMode::None);
  EXPECT_EQ(h.statusTexts()[4], "");

  openPuzzle();
  expectMenuStateOf(AppMode::Game);
  EXPECT_EQ(modeMark(), command::ModeGame);
  EXPECT_EQ(h.statusTexts()[4], "Game Mode");

  h.clickMenu(command::Close);
  expectMenuStateOf(AppMode::None);
  EXPECT_EQ(modeMark(), command::ModeGame);  // left on the mode that was left
  EXPECT_EQ(h.statusTexts()[4], "");

  enterReplay();
  expectMenuStateOf(AppMode::Replay);
  EXPECT_EQ(modeMark(), command::ModeReplay);
  EXPECT_EQ(h.statusTexts()[4], "Replay Mode");
  EXPECT_TRUE(h.desktop().menuItem(command::ReplayByMove)->checked);

  h.clickMenu(command::ModeEdit);
  expectMenuStateOf(AppMode::Edit);
  EXPECT_EQ(modeMark(), command::ModeEdit);
  EXPECT_EQ(h.statusTexts()[4], "Edit Mode");
  EXPECT_TRUE(h.desktop().menuItem(command::EditBox)->checked);
  EXPECT_TRUE(h.desktop().toolbarButton(command::EditBox)->checked);

  // Close can ask about saving when it leaves Edit mode; the queued Cancel lets it go on without a
  // save.
  h.desktop().queueMessageAnswer(MessageAnswer::Cancel);
  h.clickMenu(command::Close);
  expectMenuStateOf(AppMode::None);
  EXPECT_EQ(modeMark(), command::ModeEdit);
}

TEST_F(Modes, GrayedItemsAndTheirKeysDoNothing) {
  // Without a puzzle every key of the game is grayed.
  for (KeyCode code : {KeyCode::F7, KeyCode::F8, KeyCode::Backspace, KeyCode::Enter}) {
    EXPECT_FALSE(h.press(code));
  }
  EXPECT_FALSE(h.desktop().pressKey(ctrlKey('N')));
  EXPECT_FALSE(h.clickToolbar(command::Next));
  EXPECT_TRUE(h.newMessages().empty());

  openPuzzle();
  h.clickMenu(command::ModeEdit);
  EXPECT_FALSE(h.press(KeyCode::F7));
  EXPECT_FALSE(h.desktop().pressKey(ctrlKey('S')));
  EXPECT_FALSE(h.clickMenu(command::ReOpen));
}

TEST_F(Modes, EditModeStartsFromThePositionReachedWithTheBoxTool) {
  openPuzzle();
  // The pusher goes from column 3 to 2 and back, then pushes the box from 4 to 5, one short of the
  // destination at 6.
  h.play("lrR");
  h.program().game.select(2, 5);  // a selected box loses its mark
  // A value other than the box tool's 1 makes the reset visible.
  h.program().editTool = 7;
  h.clickMenu(command::ModeEdit);
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().editTool, 1);
  EXPECT_FALSE(h.program().game.snapshot().hasSelection());
  EXPECT_EQ(h.program().game.snapshot().cell(2, 5), '$');  // the pushed box stays where it is
  EXPECT_EQ(h.history(), "lrR");
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Only]");
  // The counts, the box number and the solution part are blank in Edit mode. The author part is
  // blank because this puzzle names none; the next test shows one there.
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"", "", "", "", "Edit Mode", "", "", ""}));
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::Box));
  EXPECT_TRUE(h.cellShowsTile(2, 4, tile::Pusher));

  // Mode Game from Edit mode (grayed in the menu; Save as issues it) reloads
  // the file: the edits are gone.
  EXPECT_FALSE(h.clickMenu(command::ModeGame));
  // Sent directly, the command works where the grayed item does not. The box is back at column 4,
  // its place in the file, and the history that Edit mode had kept is emptied.
  h.command(command::ModeGame);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 4), '$');
  EXPECT_EQ(h.history(), "");
  EXPECT_EQ(h.statusTexts()[7], "2-2-1-1");

  // In Game mode, Mode Game does nothing.
  h.play("l");
  // A reload would empty the history, so the l that remains shows nothing was loaded.
  h.command(command::ModeGame);
  EXPECT_EQ(h.history(), "l");
}

TEST_F(Modes, EditModeKeepsTheAuthorAndTitleOfTheGame) {
  h.writePuzzle("a.xsb", onePushPuzzle("Titled", "Someone"));
  h.open(h.puzzleFile("a.xsb"));
  h.clickMenu(command::ModeEdit);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Titled]");
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"", "", "", "", "Edit Mode", "Someone", "", ""}));
}

TEST_F(Modes, TheBoardViewShowsThePuzzleAndPaintsNothingWithoutOne) {
  h.desktop().paintBoardView();
  EXPECT_EQ(h.desktop().boardViewPixel(0, 0), platform::kHeadlessBackground);

  openPuzzle();
  // "#######" / "# @$ .#" / "#######": walls by their neighbours.
  EXPECT_TRUE(h.cellShowsTile(1, 1, 8));  // a corner: right and down
  EXPECT_TRUE(h.cellShowsTile(1, 4, 4 + 2));  // a straight run: left and right
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Pusher));
  EXPECT_TRUE(h.cellShowsTile(2, 4, tile::Box));
  EXPECT_TRUE(h.cellShowsTile(2, 6, tile::Destination));
  EXPECT_TRUE(h.cellShowsTile(2, 2, tile::Floor));
  EXPECT_TRUE(h.cellShowsTile(5, 10, tile::Floor));  // outside the puzzle

  h.play("R");
  // The step redraws the cell left behind as well as the two entered, with no paint request from
  // the test.
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Floor));
  EXPECT_TRUE(h.cellShowsTile(2, 4, tile::Pusher));
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::Box));

  // A paint cycle shows the same picture after the background went over it.
  h.command(command::ReOpen);
  // Taken before the repaint and compared as a whole, so a tile left out of the paint would show
  // up as background.
  const platform::Image before = h.desktop().boardViewPixels();
  h.desktop().paintBoardView();
  EXPECT_EQ(h.desktop().boardViewPixels().pixels, before.pixels);
}

}  // namespace
}  // namespace kistrel::e2e
