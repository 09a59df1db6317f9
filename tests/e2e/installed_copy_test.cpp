// SPDX-License-Identifier: GPL-3.0-or-later
// An installed copy (an installation.ini beside the executable) writes
// nothing of its own into the folders its install made, whoever runs it.
#include <gtest/gtest.h>

#include "ProgramHarness.h"

namespace kistrel::e2e {
namespace {

TEST(InstalledCopy, ASolvedBundledPuzzleGetsNoSolutionFileBesideIt) {
  ProgramHarness harness;
  // The executable in home/app, the bundled puzzles in home/puzzles.
  harness.home().write("app/installation.ini", "Puzzles:../puzzles\n");
  const std::string puzzle = harness.writePuzzle("bundled.xsb", onePushPuzzle("Bundled"));
  harness.start(puzzle);
  harness.newMessages();
  harness.play("R");
  EXPECT_EQ(textsOf(harness.newMessages()),
            (std::vector<std::string>{"The solution file could not be written.", std::string(kNoMorePuzzles)}));
  EXPECT_FALSE(harness.existsInPuzzleFolder("bundled.slt"));

  // Not installed, the same solve keeps its solution.
  ProgramHarness built;
  const std::string own = built.writePuzzle("own.xsb", onePushPuzzle("Own"));
  built.start(own);
  built.newMessages();
  built.play("R");
  EXPECT_EQ(built.readPuzzleFolder("own.slt"), firstSolutionFile("R"));
}

}  // namespace
}  // namespace kistrel::e2e
