// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu as the user sees it: its check items remembered, and puzzles
// and moves through the clipboard. (modes_test.cpp grays its items per mode.)
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "support/BoardText.h"

namespace kistrel::e2e {
namespace {

using test_support::rowsOf;

Key ctrlShift(char letter) { return Key{KeyCode::Letter, letter, true, true, false}; }

class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two walks and two pushes solve it.
    h.writePuzzle("p.xsb", "########\r\n#@  $ .#\r\n########\r\nTitle:Walk\r\n");
    h.writePuzzle("p.slt", "rrRR\r\nrrRR\r\nrrRR\r\nrrRR");
  }
  void openPuzzle() { h.open(h.puzzleFile("p.xsb")); }

  ProgramHarness h;
};

TEST_F(Tools, TheCheckItemsAreRememberedInAFileOfTheirOwn) {
  const std::filesystem::path app = h.home().path() / "app";
  h.start();
  openPuzzle();
  EXPECT_FALSE(h.desktop().menuItem(command::ShowDeadSquares)->checked);
  EXPECT_FALSE(h.desktop().menuItem(command::ZoomToWindow)->checked);
  EXPECT_FALSE(std::filesystem::exists(app / "tools.ini"));

  h.press(KeyCode::F6);
  h.clickMenu(command::ZoomToWindow);
  h.clickMenu(command::ZoomToWindow);
  EXPECT_TRUE(h.desktop().menuItem(command::ShowDeadSquares)->checked);
  EXPECT_FALSE(h.desktop().menuItem(command::ZoomToWindow)->checked);
  EXPECT_EQ(test_support::readWholeFile((app / "tools.ini").string()), "DeadSquares:1\r\nZoomToWindow:0");
  h.command(command::Exit);
  h.pumpUntil([&] { return h.desktop().mainWindowDestroyed(); });
  EXPECT_EQ(test_support::readWholeFile((app / "cfg.ini").string()), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");

  ProgramHarness again;
  std::filesystem::copy_file(app / "tools.ini", again.home().path() / "app" / "tools.ini");
  again.start();
  EXPECT_TRUE(again.desktop().menuItem(command::ShowDeadSquares)->checked);
  EXPECT_FALSE(again.desktop().menuItem(command::ZoomToWindow)->checked);
}

TEST_F(Tools, CopyPuzzleGivesTheStartPositionWithTitleAndAuthor) {
  h.writePuzzle("q.xsb", "  ######\r\n  #@$ .#\r\n  ######\r\nAuthor:Ann\r\nTitle:Q\r\n");
  h.start();
  h.open(h.puzzleFile("q.xsb"));
  h.play("R");
  h.desktop().pressKey(ctrlKey('C'));
  EXPECT_EQ(h.desktop().clipboard(), "######\n#@$ .#\n######\nTitle: Q\nAuthor: Ann\n");

  // Edit mode copies the board as drawn.
  h.clickMenu(command::ModeEdit);
  h.desktop().pressKey(ctrlKey('C'));
  EXPECT_EQ(h.desktop().clipboard(), "######\n# @$.#\n######\nTitle: Q\nAuthor: Ann\n");
}

TEST_F(Tools, PastedPuzzlesOpenInEditModeAsANewBoard) {
  struct Case {
    const char* name;
    const char* text;
    const char* rows;
    const char* title;
    const char* author;
  };
  const Case cases[] = {
      {"the copy text", "#####\n#@$.#\n#####\nTitle: Q\nAuthor: Ann\n", "#####|#@$.#|#####", "Q", "Ann"},
      {"dashes and underscores", "Level 7\n\n######\n#@-$.#\n#____#\n######\n", "######|#@ $.#|#    #", "", ""},
      {"run lengths", "5#|#@$.#|5#", "#####|#@$.#|#####", "", ""},
      {"several puzzles", "###\n#@#\n###\nTitle: A\n\n####\n#@.#\nTitle: B\n", "###|#@#|###", "A", ""},
  };
  h.start();
  openPuzzle();
  for (const Case& c : cases) {
    h.desktop().copyToClipboard(c.text);
    h.desktop().pressKey(ctrlKey('V'));
    EXPECT_EQ(h.program().mode, AppMode::Edit) << c.name;
    EXPECT_EQ(h.program().puzzlePath, "") << c.name;
    EXPECT_EQ(rowsOf(h.program().game.snapshot().board, 3), c.rows) << c.name;
    EXPECT_EQ(h.desktop().caption(), std::string("Kistrel - [") + c.title + "]") << c.name;
    EXPECT_EQ(h.statusTexts()[5], c.author) << c.name;
    EXPECT_EQ(h.program().game.snapshot().history.end, 0) << c.name;
    EXPECT_TRUE(h.desktop().menuItem(command::SaveAs)->enabled) << c.name;
  }

  // Copy and paste give back the puzzle; Save as writes it.
  h.desktop().copyToClipboard("#####\n#@$.#\n#####\nTitle: Q\nAuthor: Ann\n");
  h.desktop().pressKey(ctrlKey('V'));
  h.desktop().pressKey(ctrlKey('C'));
  EXPECT_EQ(h.desktop().clipboard(), "#####\n#@$.#\n#####\nTitle: Q\nAuthor: Ann\n");
  h.desktop().queueFileDialogPath(h.puzzleFile("pasted.xsb"));
  h.clickMenu(command::SaveAs);
  EXPECT_EQ(h.readPuzzleFolder("pasted.xsb"), "#####\r\n#@$.#\r\n#####\r\nAuthor:Ann\r\nTitle:Q");
  EXPECT_EQ(h.program().mode, AppMode::Game);

  // Text that is neither puzzle nor moves changes nothing.
  h.desktop().copyToClipboard("Nothing to see here.");
  h.desktop().pressKey(ctrlKey('V'));
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("pasted.xsb"));
}

TEST_F(Tools, MovesGoToTheClipboardAndComeBackAsTheRestOfTheGame) {
  h.start();
  openPuzzle();
  h.play("rrlR");
  h.press(KeyCode::F7);
  h.desktop().pressKey(ctrlShift('C'));
  EXPECT_EQ(h.desktop().clipboard(), "rrl");

  // Pasted moves replace the game from its start and wait to be redone; a
  // letter that does not replay cuts them off there.
  h.desktop().copyToClipboard("rr\nRlRuu");
  h.desktop().pressKey(ctrlKey('V'));
  EXPECT_EQ(h.history(), "rrRl");
  EXPECT_EQ(h.cursor(), 0);
  EXPECT_EQ(rowsOf(h.program().game.snapshot().board, 2), "########|#@  $ .#");
  const std::vector<std::string> status = h.statusTexts();
  EXPECT_EQ((std::vector<std::string>(status.begin(), status.begin() + 4)),
            (std::vector<std::string>{"0", "0", "0", "0"}));
  h.press(KeyCode::F8);
  EXPECT_EQ(h.cursor(), 1);

  // In Replay mode the moves up to the cursor are the solution so far.
  h.clickMenu(command::ModeReplay);
  h.press(KeyCode::F8);
  h.desktop().pressKey(ctrlShift('C'));
  EXPECT_EQ(h.desktop().clipboard(), "r");
  // Moves are pasted in Game mode only.
  h.desktop().copyToClipboard("rr");
  h.desktop().pressKey(ctrlKey('V'));
  EXPECT_EQ(h.history(), "rrRR");
}

}  // namespace
}  // namespace kistrel::e2e
