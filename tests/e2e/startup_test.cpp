// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the end of a run: cfg.ini, the command-line puzzle, the
// window's first state, the start-up failures and the exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "shell/Settings.h"
#include "support/Leftovers.h"
#include "tests/e2e/ProgramHarness.h"

namespace kistrel {
namespace {

using platform::MessageIcon;
using platform::Rect;
using e2e::kLegalPuzzle;
using e2e::kTwoPushersPuzzle;

// Tests arrange files and failures first and then call start(), which answers nullopt when the
// program is up and an exit code when start-up failed. runLoop() then takes the run to its end and
// gives the quit value.
class Startup : public e2e::ProgramTest {
 protected:
  // Without the tiles each start would add a message box about default.bmp, and the tests that
  // count boxes would fail. Tests of that failure remove the file again.
  void SetUp() override { copyTiles(); }

  // Exit from the File menu, the loop ends the run.
  int exitThroughMenu() {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that answers an int.
    EXPECT_TRUE(desktop.clickMenu(command::Exit));
    return runLoop();
  }
};

TEST_F(Startup, WithoutCfgIniOpensAtTheDefaultRectangleAndWritesItAtExit) {
  ASSERT_EQ(start(), std::nullopt);
  EXPECT_TRUE(desktop.mainWindowShown());
  // Rect lists left, top, right and bottom, so the default window is 720 wide and 540 high.
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{120, 80, 840, 620}));
  EXPECT_EQ(desktop.caption(), "Kistrel");
  EXPECT_EQ(desktop.windowClasses(), (std::vector<std::string>{"myWindowClass", "myWindowClass2"}));
  // Icon 101, large and small.
  EXPECT_EQ(desktop.largeIcon().width, 32);
  EXPECT_EQ(desktop.largeIcon().height, 32);
  EXPECT_EQ(desktop.smallIcon().width, 16);
  EXPECT_EQ(desktop.smallIcon().height, 16);
  EXPECT_EQ(program.mode, AppMode::None);
  EXPECT_EQ(program.puzzlePath, "");
  EXPECT_TRUE(desktop.messageBoxes().empty());
  // The menu state of mode None, set at the end of the window's creation.
  EXPECT_FALSE(desktop.menuItem(command::ReOpen)->enabled);
  EXPECT_TRUE(desktop.menuItem(command::Open)->enabled);
  EXPECT_FALSE(desktop.toolbarButton(command::Next)->enabled);
  EXPECT_TRUE(desktop.toolbarButton(command::EditBox)->hidden);

  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_TRUE(desktop.mainWindowDestroyed());
  // The file has its own order: top, left, bottom, right, with no line end after the last value.
  EXPECT_EQ(fileText("cfg.ini"), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
}

TEST_F(Startup, CfgIniGivesTheWindowRectangle) {
  // The keys stand in a different order from the one the program writes, and the lower-case
  // bottom:5 must not win over Bottom:700.
  writeFile("cfg.ini", "Right:1100\r\nbottom:5\r\nTop:60\r\nLeft:300\r\nBottom:700");
  ASSERT_EQ(start(), std::nullopt);
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{300, 60, 1100, 700}));
}

TEST_F(Startup, AnIncompleteCfgIniGetsNoDefaultsAndIsWrittenBackAsRead) {
  // Only the top is given. The other three edges become 0 and do not fall back to 120, 620 and
  // 840.
  writeFile("cfg.ini", "Top:100");
  ASSERT_EQ(start(), std::nullopt);
  // At (0, 100) with width 0 and height -100.
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{0, 100, 0, 0}));
  // A left edge of 0 is never remembered, so the file keeps what it said.
  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_EQ(fileText("cfg.ini"), "Top:100\r\nLeft:0\r\nBottom:0\r\nRight:0");
}

// cfg.ini is written only at exit: a write killed then leaves its temporary
// file, which the next start removes.
TEST_F(Startup, ATemporaryLeftByAKilledWriteOfCfgIniGoesAtStartUp) {
  // These values differ from the defaults, so the rectangle checked below can only have come from
  // this file.
  writeFile("cfg.ini", "Top:60\r\nLeft:300\r\nBottom:700\r\nRight:1100");
  // The leftover breaks off inside its first value. If it were read in place of cfg.ini, the top
  // would come out as 6 and not 60.
  const std::string leftover = test_support::leftoverTemporaryOf(appFile("cfg.ini"));
  { std::ofstream(leftover) << "Top:6"; }
  ASSERT_EQ(start(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{300, 60, 1100, 700}));
}

TEST_F(Startup, MovesAndSizesAreRememberedOnlyInsideTheAcceptedRange) {
  ASSERT_EQ(start(), std::nullopt);
  desktop.moveMainWindow(Rect{200, 150, 920, 690});
  desktop.resizeMainWindow(Rect{200, 150, 1000, 750});
  // Settings starts with top and left and goes on with right and bottom, so the rectangle {200,
  // 150, 1000, 750} appears with its first two numbers swapped.
  EXPECT_EQ(program.settings, (Settings{150, 200, 1000, 750}));
  // A rectangle outside the range is refused as a whole, its acceptable edges included. Taken edge
  // by edge, the last of these three would leave Left:1400 in the file; as it is, the file keeps
  // the last accepted rectangle.
  desktop.moveMainWindow(Rect{0, 150, 800, 750});        // against the left border
  desktop.resizeMainWindow(Rect{-8, -8, 1928, 1048});    // maximised
  desktop.moveMainWindow(Rect{1400, 150, 2200, 750});    // reaching past 2000
  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_EQ(fileText("cfg.ini"), "Top:150\r\nLeft:200\r\nBottom:750\r\nRight:1000");
}

TEST_F(Startup, ClosingTheWindowEndsTheRunAndWritesCfgIni) {
  ASSERT_EQ(start(), std::nullopt);
  // The window is destroyed by the request itself, before the loop runs. The loop must still find
  // the end of the run and answer 0.
  desktop.requestClose();
  EXPECT_TRUE(desktop.mainWindowDestroyed());
  EXPECT_EQ(runLoop(), 0);
  EXPECT_EQ(fileText("cfg.ini"), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
}

TEST_F(Startup, AFailedWriteOfCfgIniIsSilent) {
  // A folder in the file's place: the write cannot succeed.
  std::filesystem::create_directory(appFile("cfg.ini"));
  ASSERT_EQ(start(), std::nullopt);  // and the unreadable "file" gave the defaults
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{120, 80, 840, 620}));
  EXPECT_EQ(exitThroughMenu(), 0);
  EXPECT_TRUE(desktop.messageBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_directory(appFile("cfg.ini")));
  // Nothing half-written is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(harness.appFolder())) {
    // The folder made above is named cfg.ini without a further dot, so it does not match; a
    // temporary named after the file would.
    EXPECT_FALSE(entry.path().filename().string().starts_with("cfg.ini.")) << entry.path();
  }
}

TEST_F(Startup, ALegalCommandLinePuzzleIsReopenedInGameMode) {
  std::filesystem::create_directory(appFile("my puzzles"));
  // Both the folder and the file have a space in their name, the case that quotes on a command
  // line are for.
  const std::string path = writeFile("my puzzles/one two.xsb", kLegalPuzzle);
  ASSERT_EQ(start("\"" + path + "\""), std::nullopt);
  EXPECT_EQ(program.puzzlePath, path);
  // The puzzle is opened by sending the window the ReOpen command, so it takes the same way as the
  // menu item.
  EXPECT_EQ(window.commands, (std::vector<int>{command::ReOpen}));
  EXPECT_EQ(program.mode, AppMode::Game);
  EXPECT_TRUE(desktop.messageBoxes().empty());
  // Cells are given as row and column, both counted from 1.
  EXPECT_EQ(program.game.snapshot().board.cell(2, 3), '$');
  // Shown with its caption and status filled.
  EXPECT_EQ(desktop.caption(), "Kistrel - [Tiny]");
  EXPECT_EQ(desktop.statusText(0), "0");
  EXPECT_EQ(desktop.statusText(4), "Game Mode");
  EXPECT_EQ(desktop.statusText(5), "Tester");
  EXPECT_EQ(desktop.statusText(6), "Box: 1");
  EXPECT_TRUE(desktop.menuItem(command::ReOpen)->enabled);
}

TEST_F(Startup, TheSamePathWithoutQuotesOpensTheSameFile) {
  std::filesystem::create_directory(appFile("my puzzles"));
  const std::string path = writeFile("my puzzles/one two.xsb", kLegalPuzzle);
  // The whole command line is one path: the spaces in it do not split it into several arguments.
  ASSERT_EQ(start(path), std::nullopt);
  EXPECT_EQ(program.puzzlePath, path);
  EXPECT_EQ(window.commands, (std::vector<int>{command::ReOpen}));
}

TEST_F(Startup, AnIllegalCommandLinePuzzleIsOpenedForEditingAfterAMessage) {
  const std::string path = writeFile("two.xsb", kTwoPushersPuzzle);
  ASSERT_EQ(start(path), std::nullopt);
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  const auto& box = desktop.messageBoxes()[0];
  EXPECT_EQ(box.text, "This is not a legal puzzle,it need edit.");
  EXPECT_EQ(box.title, "Error");
  EXPECT_EQ(box.icon, MessageIcon::None);
  EXPECT_TRUE(box.owned);
  // The only command sent is the one for Edit mode. ReOpen is not tried first.
  EXPECT_EQ(window.commands, (std::vector<int>{command::ModeEdit}));
  EXPECT_EQ(program.mode, AppMode::Edit);
  // Editing starts from the board as loaded.
  EXPECT_EQ(program.game.snapshot().board.cell(2, 3), '@');
}

// A missing file is handled like an illegal puzzle, with the same message and the same command.
TEST_F(Startup, ACommandLinePathNamingNoFileStartsInEditModeWithAnEmptyBoard) {
  const std::string path = appFile("missing.xsb");
  ASSERT_EQ(start(path), std::nullopt);
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes()[0].text, "This is not a legal puzzle,it need edit.");
  EXPECT_EQ(window.commands, (std::vector<int>{command::ModeEdit}));
  // The path is kept although no file is there.
  EXPECT_EQ(program.puzzlePath, path);
}

TEST_F(Startup, AQuoteWithoutItsPartnerLosesTheLastCharacter) {
  const std::string path = writeFile("one.xsb", kLegalPuzzle);
  // An opening quote makes the program drop the last character as well, whatever it is. The added
  // x is what gets lost here, so "one.xsbx" after the quote becomes "one.xsb" and the puzzle
  // opens.
  ASSERT_EQ(start("\"" + path + "x"), std::nullopt);
  EXPECT_EQ(program.puzzlePath, path);
  EXPECT_EQ(window.commands, (std::vector<int>{command::ReOpen}));
}

TEST_F(Startup, ACommandLineTooLongForThePuzzlePathIsRefusedOnStandardError) {
  // The file name alone has 264 characters, so the path is over the limit of 259 wherever the
  // program's folder lies.
  const std::string tooLong = appFile(std::string(260, 'p') + ".xsb");
  testing::internal::CaptureStderr();
  const std::optional<int> failed = start(tooLong);
  // Fetching the text also ends the capture. It comes before the assertions, so that a failing one
  // cannot leave standard error captured for later tests.
  const std::string errors = testing::internal::GetCapturedStderr();
  // Refusing the path is not a failed start: the program comes up without a puzzle and without a
  // message box.
  ASSERT_EQ(failed, std::nullopt);
  EXPECT_NE(errors.find("longer than 259 characters"), std::string::npos) << errors;
  EXPECT_EQ(program.mode, AppMode::None);
  EXPECT_EQ(program.puzzlePath, "");
  EXPECT_TRUE(window.commands.empty());
  EXPECT_TRUE(desktop.messageBoxes().empty());
}

TEST_F(Startup, AnEmptyQuotedCommandLineStartsWithoutAPuzzle) {
  // Taking the quotes off leaves an empty path, which counts as no puzzle at all, unlike a path
  // that names no file.
  ASSERT_EQ(start("\"\""), std::nullopt);
  EXPECT_EQ(program.mode, AppMode::None);
  EXPECT_EQ(program.puzzlePath, "");
  EXPECT_TRUE(window.commands.empty());
}

TEST_F(Startup, MissingTilesAreReportedAndTheWindowStillOpens) {
  std::filesystem::remove(appFile("default.bmp"));
  ASSERT_EQ(start(), std::nullopt);
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  const auto& box = desktop.messageBoxes()[0];
  EXPECT_EQ(box.text, "Could not load default.bmp.");
  EXPECT_EQ(box.title, "Error");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_TRUE(box.owned);
  // The program runs on without a tile bitmap, so code that uses it must expect null.
  EXPECT_EQ(program.tiles.bitmap(), nullptr);
  EXPECT_TRUE(desktop.mainWindowShown());
  EXPECT_TRUE(desktop.hasBoardView());
}

TEST_F(Startup, AFailedBoardViewIsReportedAndTheWindowStillOpens) {
  // The view is made during start(), so its failure has to be arranged before.
  desktop.failBoardViewCreation();
  const std::string path = writeFile("one.xsb", kLegalPuzzle);
  ASSERT_EQ(start(path), std::nullopt);
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  const auto& box = desktop.messageBoxes()[0];
  EXPECT_EQ(box.text, "Could not create display window.");
  EXPECT_EQ(box.title, "Error");
  // This failure has the Stop icon, while missing tiles have Exclamation.
  EXPECT_EQ(box.icon, MessageIcon::Stop);
  EXPECT_TRUE(desktop.mainWindowShown());
  EXPECT_FALSE(desktop.hasBoardView());
  // The puzzle is opened all the same.
  EXPECT_EQ(window.commands, (std::vector<int>{command::ReOpen}));
  EXPECT_EQ(exitThroughMenu(), 0);
}

// The window's creation goes on past each of its failures, in its own order:
// tiles, then the board view, then the command-line puzzle's legality test,
// whose Edit mode still comes with the menu state for Edit.
TEST_F(Startup, CreationReportsItsFailuresInTheOrderOfItsSteps) {
  std::filesystem::remove(appFile("default.bmp"));
  desktop.failBoardViewCreation();
  const std::string path = writeFile("two.xsb", kTwoPushersPuzzle);
  ASSERT_EQ(start(path), std::nullopt);
  std::vector<std::string> texts;
  for (const auto& box : desktop.messageBoxes()) texts.push_back(box.text);
  // Comparing the whole list checks the order and the number of the messages together.
  EXPECT_EQ(texts, (std::vector<std::string>{"Could not load default.bmp.", "Could not create display window.",
                                             "This is not a legal puzzle,it need edit."}));
  EXPECT_EQ(window.commands, (std::vector<int>{command::ModeEdit}));
  EXPECT_EQ(program.mode, AppMode::Edit);
  // Save As enabled and the edit box visible mark the Edit state; in mode None that box is hidden.
  EXPECT_TRUE(desktop.menuItem(command::SaveAs)->enabled);
  EXPECT_FALSE(desktop.toolbarButton(command::EditBox)->hidden);
  EXPECT_TRUE(desktop.mainWindowShown());
  EXPECT_EQ(exitThroughMenu(), 0);
}

// Rows of (what fails, the message box text). Each failure ends the start
// with a non-zero exit code, so whoever started the program sees it fail.
struct FailureCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string_view name;
  // A plain function pointer: the lambdas in the table convert to it only as long as they capture
  // nothing.
  void (*arrange)(platform::HeadlessPlatform&);
  std::string_view text;
};

class StartupFailure : public Startup, public testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, ShowsItsMessageWithoutOwnerAndFails) {
  // Runs after SetUp and before start(), so the tiles are in place and the arranged failure is the
  // only one.
  GetParam().arrange(desktop);
  const std::optional<int> failed = start();
  ASSERT_TRUE(failed.has_value());
  EXPECT_NE(*failed, 0);
  EXPECT_FALSE(desktop.mainWindowShown());
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  const auto& box = desktop.messageBoxes()[0];
  EXPECT_EQ(box.text, GetParam().text);
  EXPECT_EQ(box.title, "Error!");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  // The start fails before there is a main window that could own the box.
  EXPECT_FALSE(box.owned);
  // A failed start never reaches the end of a run, where cfg.ini is written.
  EXPECT_FALSE(std::filesystem::exists(appFile("cfg.ini")));
}

// Each row becomes a test of its own, the first one named
// Cases/StartupFailure.ShowsItsMessageWithoutOwnerAndFails/main_class. Each window class has its
// own message, so the text tells which registration failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    testing::Values(
        FailureCase{"main_class", [](platform::HeadlessPlatform& d) { d.failWindowClass("myWindowClass"); },
                    "Window Registration Failed!"},
        FailureCase{"board_view_class", [](platform::HeadlessPlatform& d) { d.failWindowClass("myWindowClass2"); },
                    "2nd Window Registration Failed!"},
        FailureCase{"main_window", [](platform::HeadlessPlatform& d) { d.failMainWindowCreation(); },
                    "Window Creation Failed!"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Startup, WithoutADisplayTheFailureGoesToStandardError) {
  // With no display a message box could not be seen, so the failure must appear on standard error
  // and no box may be asked for.
  desktop.setHasDisplay(false);
  testing::internal::CaptureStderr();
  const std::optional<int> failed = start();
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(failed.has_value());
  EXPECT_NE(*failed, 0);
  EXPECT_FALSE(errors.empty());
  EXPECT_TRUE(desktop.messageBoxes().empty());
  EXPECT_FALSE(desktop.mainWindowCreated());
}

TEST_F(Startup, RunProgramAnswersTheQuitValueAfterANormalRun) {
  // Exit is waiting in the queue before the loop starts.
  desktop.post([this] { desktop.sendCommand(command::Exit); });
  // RunProgram does the start and the loop in one call, which leaves a test no chance to act in
  // between; that is why Exit is queued beforehand.
  EXPECT_EQ(RunProgram(program, ""), 0);
  EXPECT_FALSE(desktop.loopGaveUp());
  EXPECT_EQ(fileText("cfg.ini"), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
}

TEST_F(Startup, RunProgramAnswersNonZeroForAFailedStart) {
  desktop.failMainWindowCreation();
  // Only a value other than 0 is required, not a particular one.
  EXPECT_NE(RunProgram(program, ""), 0);
}

}  // namespace
}  // namespace kistrel
