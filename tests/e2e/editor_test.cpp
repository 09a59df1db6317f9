// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a puzzle: the seven tools, title and author, saving with its
// legality test, and playing what was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "resources/DialogTemplates.h"

namespace kistrel::e2e {
namespace {

using platform::DialogAction;
using platform::MouseState;
namespace control = resources::control;

// Drives the whole program through a simulated desktop to check how puzzles are drawn, named,
// saved and left. The fixture starts the program and chooses New, so a test body begins in Edit
// mode with an empty board. Answers to dialogs and questions are queued before the click that
// raises them, because the command runs to its end inside that click. The harness collects
// messages and newMessages() hands over those since the last call, so tests drain them before an
// action they want to judge.
constexpr MouseState kLeftHeld{true, false, false, false, false};

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on Edit
    // mode.
    ASSERT_TRUE(h.clickMenu(command::New));
    ASSERT_EQ(h.program().mode, AppMode::Edit);
  }
  // Chooses a tool on the toolbar and clicks each cell with it.
  void draw(int toolCommand, std::vector<Position> cells) {
    // Uses the toolbar where drag() uses the menu, so drawing a room covers both ways of choosing
    // a tool.
    ASSERT_TRUE(h.clickToolbar(toolCommand));
    for (Position cell : cells) ASSERT_TRUE(h.click(cell.row, cell.col));
  }
  // A drag along row `row` from column `first` to `last` with the tool.
  void drag(int toolCommand, int row, int first, int last) {
    ASSERT_TRUE(h.clickMenu(toolCommand));
    const platform::Rect start = h.cellRect(row, first);
    for (int col = first; col <= last; ++col) {
      // Cells are 16 pixels wide and the pointer stays 3 pixels inside them. For columns 1 to 6
      // the offsets from the start are 3, 19, 35, 51, 67 and 83. The held left button makes the
      // moves draw; no press is sent first.
      ASSERT_TRUE(h.desktop().mouseMove(start.left + (col - first) * 16 + 3, start.top + 3, kLeftHeld));
    }
  }
  // The walls of a one-row room from column 1 to `width`.
  void drawRoom(int width) {
    drag(command::EditWall, 1, 1, width);
    drag(command::EditWall, 3, 1, width);
    draw(command::EditWall, {{2, 1}, {2, width}});
  }
  void saveAs(const std::string& name) {
    // A test may not have written a puzzle yet, so the folder has to be made before the save.
    std::filesystem::create_directories(h.home().path() / "puzzles");
    h.desktop().queueFileDialogPath(h.puzzleFile(name));
    ASSERT_TRUE(h.clickMenu(command::SaveAs));
  }
  void editText(int menuCommand, std::vector<DialogAction> script) {
    h.desktop().queueDialogScript(std::move(script));
    ASSERT_TRUE(h.clickMenu(menuCommand));
  }
  int markedTool() {
    int marked = 0;
    // Counts on the tool commands having consecutive numbers from EditBox to EditWall. The result
    // is 0 when no tool is marked, and a second mark fails the check below.
    for (int tool = command::EditBox; tool <= command::EditWall; ++tool) {
      const bool item = h.desktop().menuItem(tool)->checked;
      const bool button = h.desktop().toolbarButton(tool)->checked;
      EXPECT_EQ(item, button) << "menu and toolbar disagree on " << tool;
      if (item) {
        EXPECT_EQ(marked, 0) << "two tools marked";
        marked = tool;
      }
    }
    return marked;
  }

  ProgramHarness h;
};

TEST_F(Editor, APuzzleIsDrawnTitledSavedAndPlayed) {
  EXPECT_EQ(markedTool(), command::EditBox);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - []");
  drawRoom(6);
  draw(command::EditPusher, {{2, 2}});
  draw(command::EditBox, {{2, 3}});
  draw(command::EditDestination, {{2, 5}});
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Box));
  EXPECT_TRUE(h.cellShowsTile(2, 5, tile::Destination));

  editText(command::EditTitle, {DialogAction::setText(control::Field, "Drawn"), DialogAction::press(control::Ok)});
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Drawn]");
  editText(command::EditAuthor, {DialogAction::setText(control::Field, "Dee"), DialogAction::enter()});
  EXPECT_EQ(h.statusTexts()[5], "Dee");
  ASSERT_EQ(h.desktop().dialogs().size(), 2u);
  EXPECT_EQ(h.desktop().dialogs()[0].id, resources::dialog::Title);
  EXPECT_EQ(h.desktop().dialogs()[1].id, resources::dialog::Author);

  // The Save dialog starts with an empty name after New; the default
  // extension is added.
  saveAs("drawn");
  EXPECT_EQ(h.desktop().fileDialogs().back().initialPath, "");
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.readPuzzleFolder("drawn.xsb"), "######\r\n#@$ .#\r\n######\r\nAuthor:Dee\r\nTitle:Drawn");
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("drawn.xsb"));
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "Dee", "Box: 1", "Unsolved"}));

  // The box stands at column 3 and the destination at column 5, so two pushes to the right solve
  // it. The folder holds no other puzzle, hence the second message.
  h.play("RR");
  EXPECT_EQ(textsOf(h.newMessages()), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(h.readPuzzleFolder("drawn.slt"), firstSolutionFile("RR"));
}

TEST_F(Editor, SavingRefusesWrongPusherCountsAndUnmatchedBoxes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Position>> cells;  // tool command, cell
    const char* message;                          // nullptr: saved
  };
  // The refused cases break one rule at a time: the two pushers, for instance, come with one box
  // and one destination. The order matters, as the cases share one file name: a refused case
  // placed after a saved one would find that file and fail.
  const Case cases[] = {
      {"no pusher", {{command::EditBox, {2, 3}}, {command::EditDestination, {2, 4}}},
       "There is no pusher or more than one pusher."},
      {"two pushers",
       {{command::EditPusher, {2, 2}}, {command::EditPusherOnDestination, {2, 3}}, {command::EditBox, {2, 4}}},
       "There is no pusher or more than one pusher."},
      {"three boxes, two destinations",
       {{command::EditPusher, {2, 2}},
        {command::EditBox, {2, 3}},
        {command::EditBox, {2, 4}},
        {command::EditBoxOnDestination, {2, 5}},
        {command::EditDestination, {2, 6}}},
       "Boxes and destinations do not match."},
      {"a pusher on a destination and one box",
       {{command::EditPusherOnDestination, {2, 2}}, {command::EditBox, {2, 3}}},
       nullptr},
      {"a box on its destination is both", {{command::EditPusher, {2, 2}}, {command::EditBoxOnDestination, {2, 4}}},
       nullptr},
  };
  for (const Case& c : cases) {
    h.clickMenu(command::New);
    // Width 7 gives the free columns 2 to 6, which the case with five pieces fills completely.
    drawRoom(7);
    for (const auto& [tool, cell] : c.cells) draw(tool, {cell});
    h.newMessages();
    saveAs("refused.xsb");
    const auto shown = h.newMessages();
    if (c.message == nullptr) {
      EXPECT_TRUE(shown.empty()) << c.name;
      EXPECT_EQ(h.program().mode, AppMode::Game) << c.name;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].text, c.message) << c.name;
    EXPECT_EQ(shown[0].title, "Error") << c.name;
    EXPECT_EQ(shown[0].icon, MessageIcon::None) << c.name;
    EXPECT_EQ(h.program().mode, AppMode::Edit) << c.name;
    EXPECT_FALSE(h.existsInPuzzleFolder("refused.xsb")) << c.name;
  }
}

TEST_F(Editor, EachToolMovesTheMarkAndThePressedButtonAndEditModeStartsWithTheBox) {
  for (int tool = command::EditBox; tool <= command::EditWall; ++tool) {
    ASSERT_TRUE(h.clickMenu(tool));
    EXPECT_EQ(markedTool(), tool);
    // The stored tool is the command number less 40030: 1 for the box, 3 for the pusher.
    EXPECT_EQ(h.program().editTool, tool - 40030);
  }
  ASSERT_TRUE(h.clickToolbar(command::EditPusher));
  EXPECT_EQ(markedTool(), command::EditPusher);
  EXPECT_EQ(h.program().editTool, 3);
  // The board is not touched by choosing a tool.
  EXPECT_EQ(h.program().game.snapshot().board.countBoxes(), 0);

  // Choosing Edit mode while already in it sets the tool back, here from the pusher to the box.
  h.clickMenu(command::ModeEdit);
  EXPECT_EQ(markedTool(), command::EditBox);
  EXPECT_EQ(h.program().editTool, 1);
}

TEST_F(Editor, TitleAndAuthorAreRewrittenWhateverTheAnswer) {
  editText(command::EditTitle, {DialogAction::setText(control::Field, "  Spaced"), DialogAction::press(control::Ok)});
  EXPECT_EQ(h.program().game.snapshot().titleText(), "  Spaced");
  // The dialog opens with the title; Cancel and the close box keep it, and
  // the caption is written again all the same.
  for (DialogAction end : {DialogAction::press(control::EditCancel), DialogAction::closeBox()}) {
    // A foreign caption shows that the end of the dialog writes it anew; an unchanged one would
    // prove nothing.
    h.desktop().setCaption("something else");
    editText(command::EditTitle, {DialogAction::setText(control::Field, "Changed"), end});
    EXPECT_EQ(h.desktop().dialogs().back().textsAfterInit.at(control::Field), "  Spaced");
    EXPECT_EQ(h.program().game.snapshot().titleText(), "  Spaced");
    EXPECT_EQ(h.desktop().caption(), "Kistrel - [  Spaced]");
  }
  // Dialog 0 is the accepted one, 1 ended with Cancel and 2 with the close box. Cancel gives the
  // same result as OK, 1, so the result alone does not tell whether the text was taken.
  EXPECT_EQ(h.desktop().dialogs()[1].result, 1);
  EXPECT_EQ(h.desktop().dialogs()[2].result, 0);

  // Escape does nothing: the dialog is still open for the next action.
  editText(command::EditTitle, {DialogAction::escape(), DialogAction::setText(control::Field, ""),
                                DialogAction::press(control::Ok)});
  // None left over means the two actions after Escape reached the same dialog.
  EXPECT_EQ(h.desktop().dialogs().back().unusedActions, 0);
  EXPECT_EQ(h.desktop().dialogs().back().result, 1);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - []");

  // Longer texts keep what the puzzle can hold.
  editText(command::EditTitle, {DialogAction::setText(control::Field, std::string(100, 't')), DialogAction::enter()});
  EXPECT_EQ(h.program().game.snapshot().titleText(), std::string(79, 't'));
  editText(command::EditAuthor, {DialogAction::setText(control::Field, std::string(60, 'a')), DialogAction::enter()});
  EXPECT_EQ(h.program().game.snapshot().authorText(), std::string(39, 'a'));
  // A UTF-8 character that would be cut in two goes whole: the caption and
  // the status part stay UTF-8.
  const std::string accented = std::string(72, 't') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  editText(command::EditTitle, {DialogAction::setText(control::Field, accented), DialogAction::enter()});
  // The text is 72 + 4 * 2 = 80 bytes. A cut at 79 would split the fourth accented letter, so it
  // is dropped whole and 78 bytes remain.
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [" + accented.substr(0, 78) + "]");
  editText(command::EditAuthor,
           {DialogAction::setText(control::Field, std::string(38, 'a') + "\xE2\x82\xAC"), DialogAction::enter()});
  // The text is 38 + 3 = 41 bytes. The limit of 39 leaves room for one byte of the last character,
  // so all three go.
  EXPECT_EQ(h.statusTexts()[5], std::string(38, 'a'));
  h.desktop().setStatusText(5, "something else");
  editText(command::EditAuthor, {DialogAction::press(control::EditCancel)});
  EXPECT_EQ(h.statusTexts()[5], std::string(38, 'a'));
}

TEST_F(Editor, LeavingEditMode) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.open(h.puzzleFile("p.xsb"));
  h.clickMenu(command::ModeEdit);
  draw(command::EditWall, {{2, 2}});

  // Close asks; Cancel drops the edits.
  h.desktop().queueMessageAnswer(MessageAnswer::Cancel);
  ASSERT_TRUE(h.clickMenu(command::Close));
  const auto asked = h.newMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Edit puzzle haven't saved yet.Save it now?");
  EXPECT_EQ(asked[0].title, "Confirm");
  // Cancel does not call off the Close: it goes ahead without saving.
  EXPECT_EQ(h.program().mode, AppMode::None);

  // OK saves instead; a cancelled Save dialog keeps the drawing open.
  h.open(h.puzzleFile("p.xsb"));
  h.clickMenu(command::ModeEdit);
  draw(command::EditWall, {{2, 2}});
  h.desktop().queueMessageAnswer(MessageAnswer::Ok);
  h.desktop().queueFileDialogCancel();
  // Two answers are waiting: OK for the question, then a cancel for the Save dialog that OK opens.
  ASSERT_TRUE(h.clickMenu(command::Close));
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().game.snapshot().cell(2, 2), '#');

  // New and Open drop the edits without a question.
  h.newMessages();
  ASSERT_TRUE(h.clickMenu(command::New));
  EXPECT_EQ(h.program().game.snapshot().cell(2, 2), ' ');
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().puzzlePath, "");
}

}  // namespace
}  // namespace kistrel::e2e
