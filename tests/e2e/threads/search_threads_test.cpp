// SPDX-License-Identifier: GPL-3.0-or-later
// The threads of a Hint or Solve search: the search's own beside the
// progress service's and the user-interface thread, a search that ends and
// one that is cancelled.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "support/GatedDesktop.h"
#include "support/ReadFile.h"

namespace kistrel::e2e {
namespace {

TEST(SearchThreads, AHintPlaysAndACancelledSolveChangesNothing) {
  ProgramHarness h;
  h.writePuzzle("walk.xsb", "########\r\n#@  $ .#\r\n########\r\n");
  const std::filesystem::path hard = std::filesystem::path(KISTREL_SOURCE_DIR) / "tests/solver/data/endless.xsb";
  h.writePuzzle("hard.xsb", test_support::readWholeFile(hard.string()).value_or(""));
  h.start();
  h.open(h.puzzleFile("walk.xsb"));
  h.press(KeyCode::F4);
  EXPECT_EQ(h.history(), "rrR");

  h.open(h.puzzleFile("hard.xsb"));
  h.desktop().cancelProgressAt(2);
  h.press(KeyCode::F5);
  ASSERT_EQ(h.desktop().progressDialogs().size(), 2u);
  EXPECT_TRUE(h.desktop().progressDialogs().back().cancelled);
  EXPECT_EQ(h.history(), "");
  EXPECT_TRUE(h.newMessages().empty());
}

TEST(SearchThreads, TheToolsItemsAreGrayedWhileAWalkRunsOnTheWorker) {
  test_support::GatedDesktop gate;
  ProgramHarness h{gate};
  gate.attach(h.desktop());
  // A worker held at the gate would keep the harness from joining it.
  const struct OpenAtEnd {
    test_support::GatedDesktop& gate;
    ~OpenAtEnd() { gate.openGate(); }
  } openAtEnd{gate};
  h.start();
  const Corridor corridor = h.openCorridor(97, 5);
  h.play(corridor.letters.substr(0, 101));
  const auto toolsEnabled = [&] {
    std::vector<bool> enabled;
    for (int item : {command::Hint, command::Solve, command::ShowDeadSquares, command::CopyPuzzle, command::CopyMoves,
                     command::Paste, command::ZoomToWindow}) {
      enabled.push_back(h.desktop().menuItem(item)->enabled);
    }
    return enabled;
  };
  const std::vector<bool> before = toolsEnabled();
  EXPECT_EQ(before, std::vector<bool>(7, true));
  gate.closeGate();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  ASSERT_TRUE(gate.waitForWorkerAtGate());
  EXPECT_EQ(toolsEnabled(), std::vector<bool>(7, false));
  EXPECT_FALSE(h.desktop().pressKey(Key{KeyCode::F4}));  // grayed: the key sends nothing
  gate.openGate();
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && h.cursor() == 0; }));
  EXPECT_EQ(toolsEnabled(), before);
}

}  // namespace
}  // namespace kistrel::e2e
