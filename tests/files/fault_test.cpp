// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/SolveCommand.h"
#include "assist/SolutionFile.h"
#include "core/CollectionConverter.h"
#include "core/GameState.h"
#include "e2e/ProgramHarness.h"
#include "files/FileFaults.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// Files the program finds but may not remove or read: what stood there is
// left alone, and the user is told that nothing was written.
namespace kistrel {
namespace {

using e2e::ProgramHarness;
using test_support::TempFolder;

// Checks that a write which may not remove or read the solution file beside a puzzle reports
// failure and leaves the old files as they were. Each test lays out files, sets a fault for one or
// more exact paths, and then runs a library call, the game inside ProgramHarness or the solve
// command. Afterwards it compares the outcome and the file contents with what stood there before.
// The faults are shared by the whole process, so the fixture clears them after each test.
class FileFaults : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT ends a test early, so no fault carries over into the next one.
  void TearDown() override { test_support::clearFileFaults(); }
};

constexpr std::string_view kOldPuzzle = "#####\r\n#@$.#\r\n#####\r\nAuthor:\r\nTitle:old";
// Solves the board of kOldPuzzle with one push, but not the wider board the tests save over it,
// which needs rR.
constexpr std::string_view kOldSolutions = "R\r\nR\r\nR\r\nR";

// A new puzzle must not take the name beside solutions that could not be
// removed: they would be judged its own.
TEST_F(FileFaults, APuzzleIsNotSavedBesideSolutionsThatCannotBeRemoved) {
  TempFolder folder;
  folder.write("p.xsb", kOldPuzzle);
  folder.write("p.slt", kOldSolutions);
  folder.write("q.slt", kOldSolutions);  // its puzzle is gone
  test_support::failRemovalOf(folder.file("p.slt"), EPERM);
  test_support::failRemovalOf(folder.file("q.slt"), EACCES);
  // p.xsb would replace a puzzle, while q.xsb would be a new name; the old solutions must block
  // both.
  for (const char* name : {"p.xsb", "q.xsb"}) {
    GameState game = test::gameFrom({"######", "#@ $.#", "######"});
    EXPECT_FALSE(game.writePuzzle(folder.file(name))) << name;
  }
  EXPECT_EQ(folder.read("p.xsb"), kOldPuzzle);
  EXPECT_FALSE(folder.exists("q.xsb"));
  EXPECT_EQ(folder.read("p.slt"), kOldSolutions);
  EXPECT_EQ(folder.read("q.slt"), kOldSolutions);
}

TEST_F(FileFaults, SaveAsBesideSolutionsThatCannotBeRemovedStaysInEditMode) {
  ProgramHarness h;
  const std::string puzzle = h.writePuzzle("p.xsb", kOldPuzzle);
  const std::string solutions = h.writePuzzle("p.slt", kOldSolutions);
  test_support::failRemovalOf(solutions, EPERM);
  h.start();
  h.open(puzzle);
  ASSERT_EQ(h.program().mode, AppMode::Game);
  ASSERT_TRUE(h.clickMenu(command::ModeEdit));
  // Takes the messages shown so far, so that the count below covers the save alone.
  h.newMessages();
  h.desktop().queueFileDialogPath(puzzle);
  ASSERT_TRUE(h.clickMenu(command::SaveAs));
  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The puzzle file could not be written.");
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.readPuzzleFolder("p.xsb"), kOldPuzzle);
  EXPECT_EQ(h.readPuzzleFolder("p.slt"), kOldSolutions);
}

// The converter follows Save as: a puzzle of another board whose old
// solutions stay is not written, and the conversion says so.
TEST_F(FileFaults, AConvertedPuzzleIsNotWrittenBesideSolutionsThatCannotBeRemoved) {
  TempFolder folder;
  folder.write("set_1.xsb", kOldPuzzle);
  folder.write("set_1.slt", kOldSolutions);
  test_support::failRemovalOf(folder.file("set_1.slt"), EPERM);
  // The first board differs from the one in set_1.xsb, so its old solutions would have to go. The
  // second becomes set_2.xsb, which has none beside it, so one puzzle is written although the
  // conversion reports a failure.
  const std::string input = folder.write("set.txt", ";\n#@ $.#\n;\n#@$.#\n");
  const ConversionResult result = convertCollection(input, "", "");
  EXPECT_TRUE(result.writeFailed);
  EXPECT_EQ(result.puzzlesWritten, 1);
  EXPECT_EQ(folder.read("set_1.xsb"), kOldPuzzle);
  EXPECT_EQ(folder.read("set_1.slt"), kOldSolutions);
  EXPECT_TRUE(folder.exists("set_2.xsb"));
}

// ---- a solution file that cannot be read ------------------------------------

// Solutions stored the first time, in each test's puzzle.
std::string firstShape(std::string_view letters) {
  // One line for each criterion (moves, pushes, lines, box changes), all alike because a first
  // solution is the best by each. The last line has no line break: rR gives rR, rR, rR, rR joined
  // by three CRLFs.
  const std::string line(letters);
  return line + "\r\n" + line + "\r\n" + line + "\r\n" + line;
}

TEST_F(FileFaults, ASolutionFileThatCannotBeReadIsLeftAloneAndTheSolveNotKept) {
  TempFolder folder;
  const std::string puzzle = folder.write("p.xsb", "");
  const std::string stored = folder.write("p.slt", firstShape("rR"));
  test_support::failOpeningOf(stored, EACCES);
  GameState game = test::gameFrom({"######", "#@ $.#", "######"});
  // Four moves, against two in the stored rR. Taking the unreadable file for an absent one would
  // replace the better solution with this longer one.
  ASSERT_TRUE(test::play(game, "rlrR"));
  ASSERT_TRUE(game.isSolved());
  EXPECT_EQ(UpdateSolutionFile(game, puzzle), SolutionUpdate::WriteFailed);
  // The check below reads the same path, so the fault has to go first.
  test_support::clearFileFaults();
  EXPECT_EQ(folder.read("p.slt"), firstShape("rR"));
}

TEST_F(FileFaults, TheGameSaysASolutionFileThatCannotBeReadCouldNotBeWritten) {
  ProgramHarness h;
  const std::string puzzle = h.writePuzzle("p.xsb", e2e::onePushPuzzle("One"));
  const std::string stored = h.writePuzzle("p.slt", firstShape("lrR"));
  h.start();
  h.open(puzzle);
  ASSERT_EQ(h.program().mode, AppMode::Game);
  // Set only after the puzzle is open, so that opening it runs without the fault and the failure
  // belongs to the solve.
  test_support::failOpeningOf(stored, EACCES);
  h.newMessages();
  // This one push is shorter than the stored lrR, so the file must stay unchanged even when the
  // new solution is better.
  h.press(platform::KeyCode::Right);
  const auto shown = h.newMessages();
  // Other messages may follow the error, so only the first is checked.
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The solution file could not be written.");
  EXPECT_EQ(shown[0].title, "Error");
  test_support::clearFileFaults();
  EXPECT_EQ(h.readPuzzleFolder("p.slt"), firstShape("lrR"));
}

TEST_F(FileFaults, KistrelSolveCannotStoreBesideASolutionFileThatCannotBeRead) {
  TempFolder folder;
  const std::string puzzle = folder.write("corridor.xsb", "#######\r\n#@ $ .#\r\n#######\r\n");
  // A valid but roundabout solution: rRR does the same in three moves instead of five.
  const std::string stored = folder.write("corridor.slt", firstShape("rlrRR"));
  test_support::failOpeningOf(stored, EACCES);
  std::ostringstream out, err;
  const int code = RunSolveCommand({"--threads", "1", "--store", puzzle}, out, err, false);
  test_support::clearFileFaults();
  // The corridor can be solved, so it is the failed store that must keep the exit code from being
  // kAllSolved.
  EXPECT_NE(code, kAllSolved);
  EXPECT_TRUE(out.str().ends_with(", solution file could not be written\n")) << out.str();
  EXPECT_EQ(folder.read("corridor.slt"), firstShape("rlrRR"));
}

}  // namespace
}  // namespace kistrel
