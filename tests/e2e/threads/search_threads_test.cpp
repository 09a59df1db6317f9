// SPDX-License-Identifier: GPL-3.0-or-later
// The threads of a Hint or Solve search: the search's own beside the
// progress service's and the user-interface thread, a search that ends and
// one that is cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProgramHarness.h"

namespace kistrel::e2e {
namespace {

TEST(SearchThreads, AHintPlaysAndACancelledSolveChangesNothing) {
  ProgramHarness h;
  h.writePuzzle("walk.xsb", "########\r\n#@  $ .#\r\n########\r\n");
  std::ifstream hard(std::filesystem::path(KISTREL_SOURCE_DIR) / "bench/puzzles/g_depot/g_depot_01.xsb");
  std::ostringstream text;
  text << hard.rdbuf();
  h.writePuzzle("hard.xsb", text.str());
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

}  // namespace
}  // namespace kistrel::e2e
