// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "support/TempFolder.h"

namespace kistrel::platform::headless_test {
namespace {

using Commands = std::vector<int>;
using Events = std::vector<std::string>;

// Drives a desktop that needs no real screen: the cases inject keys, clicks, loop work and dialog
// input, then compare what the desktop recorded with the event strings and command numbers the
// window object collected. Queued answers, paths and scripts must be in place before the call that
// uses them, because that call returns its result directly. Cases built on the fixture start with
// a window, menu and board view in place and an empty event list, so they can compare whole lists.
// A close request ends in destruction and exit code 7, which the loop cases rely on to return.
Key ctrl(char letter) { return Key{KeyCode::Letter, letter, true}; }

// ---- window, menu, toolbar, status bar ----------------------------------------------

TEST(HeadlessWindow, CreationNeedsARegisteredClassAndHonoursTheFailureSwitches) {
  HeadlessPlatform desktop;
  NotingWindow window(desktop);
  // The refusal is tied to this one class name; "main" registers normally a few lines further
  // down.
  desktop.failWindowClass("refused");
  EXPECT_FALSE(desktop.registerWindowClass("refused"));
  // No class called "unknown" was registered, so creation fails before any failure switch for
  // windows is set.
  EXPECT_FALSE(desktop.createMainWindow({"unknown", "K", {}, kMenu}, window));
  EXPECT_TRUE(desktop.registerWindowClass("main"));
  desktop.failMainWindowCreation();
  EXPECT_FALSE(desktop.createMainWindow({"main", "K", {}, kMenu}, window));
  // Neither failed creation may reach the window object, not even with a "create" event.
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(desktop.windowClasses(), (std::vector<std::string>{"main"}));

  // Passing false turns the switch off again; the next creation has to succeed so that the board
  // view failure can be tested by itself.
  desktop.failMainWindowCreation(false);
  desktop.failBoardViewCreation();
  EXPECT_TRUE(desktop.createMainWindow({"main", "K", {}, kMenu}, window));
  EXPECT_FALSE(desktop.createBoardView("main", {0, 0, 10, 10}, window));
  EXPECT_FALSE(desktop.hasBoardView());
  // One event after three creation attempts: only the successful one was announced, and the failed
  // board view added nothing.
  EXPECT_EQ(window.events, (Events{"create"}));
}

TEST_F(HeadlessDesktop, BuildsTheMenuFromItsTable) {
  // Sizes are asserted, not just expected, because the indexing that follows would run past the
  // end of a shorter menu.
  ASSERT_EQ(desktop.menu().size(), 2u);
  EXPECT_EQ(desktop.menu()[0].text, "&File");
  const auto& file = desktop.menu()[0].items;
  ASSERT_EQ(file.size(), 3u);
  // The shortcut text is part of the item text, separated from the label by a tab.
  EXPECT_EQ(file[0].text, "&Open...\tCtrl + O");
  EXPECT_TRUE(file[1].isSeparator());
  EXPECT_EQ(file[2].command, kRestart);
  EXPECT_TRUE(file[2].enabled);

  // Items are addressed by command number, not by position, and an unknown number gives a null
  // pointer instead of an entry.
  desktop.setMenuItemEnabled(kRestart, false);
  EXPECT_FALSE(desktop.menuItem(kRestart)->enabled);
  EXPECT_EQ(desktop.menuItem(999), nullptr);
}

TEST_F(HeadlessDesktop, ClientAreaIsTheOuterRectangleLessTheFrameCaptionAndMenu) {
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{100, 50, 500, 450}));
  // The outer rectangle is 400 by 400, given as left, top, right, bottom. Taking 16 off the width
  // and 31, 20 and 8 off the height leaves a client area of 384 by 341, with its origin at 0,0.
  EXPECT_EQ(desktop.clientRect(), (Rect{0, 0, 400 - 16, 400 - 31 - 20 - 8}));
  EXPECT_EQ(desktop.toolbarHeight(), HeadlessMetrics::kToolbarHeight);
  EXPECT_EQ(desktop.statusBarHeight(), HeadlessMetrics::kStatusBarHeight);

  desktop.showMainWindow();  // the first show sizes and places the window
  desktop.showMainWindow();
  desktop.resizeMainWindow({0, 100, 0, 0});  // no room: an empty client area
  desktop.moveMainWindow({10, 20, 30, 40});
  // The second show adds no events; otherwise the list would be longer than these four.
  EXPECT_EQ(window.events, (Events{"size", "move", "size", "move"}));
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{10, 20, 30, 40}));
  // The window is now 20 by 20: the width becomes 20 - 16 = 4, while the height would be 20 - 59 =
  // -39 and is held at 0.
  EXPECT_EQ(desktop.clientRect(), (Rect{0, 0, 4, 0}));
}

// ---- keys and menu clicks --------------------------------------------------------------

TEST_F(HeadlessDesktop, AfterDestructionNothingIsDelivered) {
  desktop.requestClose();
  EXPECT_TRUE(desktop.mainWindowDestroyed());
  EXPECT_EQ(desktop.exitCode(), 7);
  // Every kind of input reports false once the window is gone, and the lists below show that no
  // handler ran for it either.
  EXPECT_FALSE(desktop.pressKey(ctrl('O')));
  EXPECT_FALSE(desktop.clickMenu(kOpen));
  EXPECT_FALSE(desktop.sendCommand(kOpen));
  EXPECT_FALSE(desktop.leftButtonDown(1, 1, {}));
  EXPECT_TRUE(window.commands.empty());
  EXPECT_EQ(window.events, (Events{"close", "destroy"}));
}

// ---- the loop ---------------------------------------------------------------------------

TEST_F(HeadlessDesktop, TheLoopRunsQueuedInputUntilTheQuitAndAnswersItsCode) {
  desktop.postKey(Key{KeyCode::Up});
  // Posted work takes its turn among the queued keys, so the menu click lands after the first Up
  // and before the close.
  desktop.post([&] { desktop.clickMenu(kOpen); });
  desktop.postCloseRequest();
  desktop.postKey(Key{KeyCode::Up});  // after the window is gone: nothing
  EXPECT_EQ(desktop.runMessageLoop(kAccelerators), 7);
  // Two Up keys were posted but only one kUp arrives, because the second is still behind the close
  // request.
  EXPECT_EQ(window.commands, (Commands{kUp, kOpen}));
  EXPECT_EQ(window.events, (Events{"close", "destroy"}));
  EXPECT_FALSE(desktop.loopGaveUp());
}

TEST_F(HeadlessDesktop, ALoopThatHearsNothingGivesUpInsteadOfHanging) {
  // Nothing is queued and no other thread posts anything, so only this limit can end the loop; a
  // short one keeps the test quick.
  desktop.setLoopIdleLimit(std::chrono::milliseconds(20));
  EXPECT_EQ(desktop.runMessageLoop(kAccelerators), kHeadlessLoopGaveUp);
  EXPECT_TRUE(desktop.loopGaveUp());
}

// ---- mouse and pixels ---------------------------------------------------------------------

TEST_F(HeadlessDesktop, MouseInputArrivesOnlyInsideTheBoardView) {
  // The view is 64 by 48, which makes 63,47 its last pixel; x = 64 and y = -1 further down are the
  // first positions outside.
  EXPECT_TRUE(desktop.leftButtonDown(63, 47, MouseState{.shift = true}));
  EXPECT_TRUE(desktop.rightButtonDown(0, 0, {}));
  EXPECT_TRUE(desktop.mouseMove(5, 6, MouseState{.left = true}));
  EXPECT_FALSE(desktop.leftButtonDown(64, 0, {}));
  EXPECT_FALSE(desktop.mouseMove(0, -1, {}));
  // The press itself adds its button to the state: the first call passed only shift, yet the note
  // shows both L and S. The two rejected calls leave no entry.
  EXPECT_EQ(window.events, (Events{"left 63,47 L S", "right 0,0 R", "move 5,6 L"}));
}

Image solid(int width, int height, std::uint32_t colour) {
  // Widening the width first makes the multiplication run in std::size_t, so a large image does
  // not overflow int.
  return Image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

TEST_F(HeadlessDesktop, DrawingIsClippedToTheViewAndTheSource) {
  const Image red = solid(10, 10, 0xFFFF0000);  // a top byte is not kept
  desktop.drawOnBoardView([&](Surface& surface) {
    // The arguments are source x and y, width and height, then target x and y. Of this 10 by 10
    // copy only columns 60 to 63 and rows 44 to 47 fall inside the view, so 59,44 keeps the
    // background.
    surface.copyImage(red, 0, 0, 10, 10, 60, 44);     // hangs over the right and bottom edges
    surface.copyImage(red, 5, 5, 10, 10, 0, 0);       // reaches past the source: only 5 x 5 exist
    // Source columns -3 to -1 do not exist and leave targets 20 to 22 alone. Column 0 lands on 23,
    // so clipping the source must not shift the picture to the left.
    surface.copyImage(red, -3, 0, 4, 1, 20, 20);      // starts before the source
    // Both offsets fit in an int but lie far outside the view, so the clipping has to cope with
    // extreme values and draw nothing.
    surface.copyImage(red, 0, 0, 10, 10, -1000000000, 2000000000);
    surface.copyImage(Image{3, 3, {}}, 0, 0, 3, 3, 30, 30);  // pixels missing: nothing
  });
  const Image pixels = desktop.boardViewPixels();
  ASSERT_EQ(pixels.width, 64);
  ASSERT_EQ(pixels.height, 48);
  EXPECT_EQ(pixels.at(63, 47), 0x00FF0000u);
  EXPECT_EQ(pixels.at(59, 44), kHeadlessBackground);
  EXPECT_EQ(pixels.at(4, 4), 0x00FF0000u);
  EXPECT_EQ(pixels.at(5, 5), kHeadlessBackground);
  EXPECT_EQ(pixels.at(22, 20), kHeadlessBackground);
  EXPECT_EQ(pixels.at(23, 20), 0x00FF0000u);
  EXPECT_EQ(pixels.at(30, 30), kHeadlessBackground);
  // The count goes up once per drawOnBoardView call, not once per copy: five copies make one draw.
  EXPECT_EQ(desktop.boardViewDrawCount(), 1);
}

// A window rectangle from a damaged cfg.ini asks for a view of billions of
// pixels a side.
TEST_F(HeadlessDesktop, AViewLargerThanAnyScreenKeepsPixelsOnlyUpToTheLimit) {
  constexpr int kLimit = ViewPixels::kMaxSide;
  desktop.moveBoardView(Rect{0, 26, 2000000000, 2000000000});
  // Eight columns start four short of the limit, so only kLimit - 4 to kLimit - 1 are kept. The
  // pixel at kLimit - 1, 7 is the bottom right corner of what survives.
  desktop.drawOnBoardView([&](Surface& surface) { surface.copyImage(solid(8, 8, 0x444444), 0, 0, 8, 8, kLimit - 4, 0); });
  const Image pixels = desktop.boardViewPixels();
  EXPECT_EQ(pixels.width, kLimit);
  EXPECT_EQ(pixels.height, kLimit);
  EXPECT_EQ(desktop.boardViewPixel(kLimit - 1, 7), 0x444444u);
  // Beyond the kept pixels a read gives 0 instead of failing.
  EXPECT_EQ(desktop.boardViewPixel(kLimit, 0), 0u);
  // Input still arrives over the whole view.
  EXPECT_TRUE(desktop.leftButtonDown(1000000000, 5, {}));
}

// ---- boxes and dialogs ----------------------------------------------------------------------

TEST_F(HeadlessDesktop, MessageBoxesTakeQueuedAnswersInOrder) {
  desktop.queueMessageAnswer(MessageAnswer::Cancel);
  desktop.queueMessageAnswer(MessageAnswer::Cancel);
  EXPECT_EQ(desktop.messageBox(true, "Save?", "Confirm", MessageIcon::None, MessageButtons::OkCancel),
            MessageAnswer::Cancel);
  // A box with only an OK button answers Ok whatever is queued, but it still uses up an entry: the
  // second Cancel is gone by the time the third box asks.
  EXPECT_EQ(desktop.messageBox(false, "Done.", "Info", MessageIcon::Stop, MessageButtons::Ok), MessageAnswer::Ok);
  EXPECT_EQ(desktop.messageBox(true, "Again?", "Confirm", MessageIcon::None, MessageButtons::OkCancel),
            MessageAnswer::Ok);  // nothing left in the queue
  ASSERT_EQ(desktop.messageBoxes().size(), 3u);
  const RecordedMessageBox& info = desktop.messageBoxes()[1];
  EXPECT_FALSE(info.owned);
  EXPECT_EQ(info.text, "Done.");
  EXPECT_EQ(info.title, "Info");
  EXPECT_EQ(info.icon, MessageIcon::Stop);
}

TEST_F(HeadlessDesktop, FileDialogsRecordTheirOptionsAndTakeQueuedPaths) {
  test_support::TempFolder folder;
  const std::string existing = folder.write("there.xsb", "");
  constexpr FileFilter filters[] = {{"Puzzles (*.xsb)", "*.xsb"}, {"All Files (*.*)", "*.*"}};
  // The two flags are mustExist and askBeforeOverwrite, in that order, as the records checked
  // below show.
  const FileDialogOptions open{filters, "xsb", true, false};
  const FileDialogOptions save{filters, "xsb", false, true};

  // Open and save dialogs draw from one queue in call order. This entry becomes there.xsb, the
  // file written above, and so passes the mustExist check.
  desktop.queueFileDialogPath(folder.file("there"));    // gets the default extension
  desktop.queueFileDialogPath(folder.file("gone.xsb"));  // must exist: cannot be confirmed
  desktop.queueFileDialogCancel();
  desktop.queueFileDialogPath(existing);
  std::string path = "start";
  EXPECT_TRUE(desktop.openFileDialog(open, path));
  EXPECT_EQ(path, existing);
  EXPECT_FALSE(desktop.openFileDialog(open, path));
  EXPECT_FALSE(desktop.saveFileDialog(save, path));
  // A refused or cancelled dialog must leave the caller's path as it was.
  EXPECT_EQ(path, existing);
  EXPECT_TRUE(desktop.saveFileDialog(save, path));
  EXPECT_FALSE(desktop.openFileDialog(open, path));  // nothing queued: cancelled

  const auto& dialogs = desktop.fileDialogs();
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[0].initialPath, "start");
  EXPECT_EQ(dialogs[0].filters[0], (std::pair<std::string, std::string>{"Puzzles (*.xsb)", "*.xsb"}));
  EXPECT_EQ(dialogs[0].defaultExtension, "xsb");
  EXPECT_TRUE(dialogs[0].mustExist);
  EXPECT_TRUE(dialogs[1].refusedMissing);
  EXPECT_EQ(dialogs[2].kind, FileDialogKind::Save);
  EXPECT_FALSE(dialogs[2].accepted);
  EXPECT_TRUE(dialogs[3].askBeforeOverwrite);
  // The chosen file already exists, so accepting it in a save dialog that asks first counts as a
  // confirmed overwrite.
  EXPECT_TRUE(dialogs[3].confirmedOverwrite);
}

// A title dialog in miniature: the field starts from `title`, OK stores it,
// Cancel leaves it, the close box ends with 0, the platform's cancel
// command is ignored, and an empty field is refused with a box once.
constexpr int kField = 1001;
// Differs from DialogProcedure::kCancelCommand, so pressing the Cancel button can be told apart
// from the platform's own cancel command.
constexpr int kCancel = 1002;
// The default button has id 1, the number TitleProcedure treats as OK and the one that Enter
// produces in the scripts.
constexpr DialogControl kControls[] = {
    {kField, ControlKind::Edit, "", 35, 19, 121, 12},
    {0, ControlKind::GroupBox, "Edit", 7, 7, 173, 50},
    {1, ControlKind::DefaultButton, "OK", 97, 39, 27, 10},
    {kCancel, ControlKind::Button, "Cancel", 134, 39, 27, 10},
};
constexpr DialogTemplate kDialog{111, "Edit", 187, 66, "Verdana", 10, kControls};

// OK and Cancel both end the dialog with 1, so the result alone does not tell them apart; the
// title and the list of commands do. Each command is listed before it is acted on, including those
// that are then ignored.
class TitleProcedure : public DialogProcedure {
 public:
  std::string title = "old";
  std::vector<int> commands;
  void onInit(DialogContext& dialog) override { dialog.setControlText(kField, title); }
  void onCommand(DialogContext& dialog, int control) override {
    commands.push_back(control);
    if (control == 1) {
      // The box appears only for an empty field, and only a Cancel answer keeps the dialog open.
      // An Ok answer goes on to store the empty title.
      if (dialog.controlText(kField).empty() &&
          dialog.messageBox("Empty?", "Error", MessageIcon::None, MessageButtons::OkCancel) == MessageAnswer::Cancel) {
        return;
      }
      title = dialog.controlText(kField);
      dialog.endDialog(1);
    } else if (control == kCancel) {
      dialog.endDialog(1);
    }
  }
  void onClose(DialogContext& dialog) override { dialog.endDialog(0); }
};

TEST_F(HeadlessDesktop, ADialogScriptRunsThroughTheProcedure) {
  TitleProcedure procedure;
  // Escape only adds a command, and the leading blanks must survive untrimmed. Enter ends the
  // dialog, so the final press is never played and is counted as the one unused action.
  desktop.queueDialogScript({DialogAction::escape(), DialogAction::setText(kField, "  new"), DialogAction::enter(),
                             DialogAction::press(kCancel)});
  EXPECT_EQ(desktop.runModalDialog(kDialog, procedure), 1);
  EXPECT_EQ(procedure.title, "  new");
  EXPECT_EQ(procedure.commands, (std::vector<int>{DialogProcedure::kCancelCommand, 1}));

  const RecordedDialog& run = desktop.dialogs().at(0);
  EXPECT_EQ(run.id, 111);
  EXPECT_EQ(run.textsAfterInit.at(kField), "old");
  // The recorded texts also cover controls that onInit did not touch, with the text from the
  // template.
  EXPECT_EQ(run.textsAfterInit.at(1), "OK");
  EXPECT_EQ(run.textsAtEnd.at(kField), "  new");
  EXPECT_EQ(run.unusedActions, 1);
  EXPECT_FALSE(run.scriptRanOut);
}

TEST_F(HeadlessDesktop, ADialogOutlivingItsScriptGetsTheCloseBox) {
  TitleProcedure procedure;
  desktop.queueDialogScript({DialogAction::setText(kField, ""), DialogAction::enter()});
  desktop.queueMessageAnswer(MessageAnswer::Cancel);
  // Enter on the empty field raises the box, and its queued Cancel keeps the dialog open. With no
  // actions left the close box is used, which gives 0 and leaves the title alone.
  EXPECT_EQ(desktop.runModalDialog(kDialog, procedure), 0);
  EXPECT_EQ(procedure.title, "old");
  EXPECT_TRUE(desktop.dialogs().at(0).scriptRanOut);
  ASSERT_EQ(desktop.messageBoxes().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes()[0].ownerDialog, 111);
  EXPECT_TRUE(desktop.messageBoxes()[0].owned);

  EXPECT_EQ(desktop.runModalDialog(kDialog, procedure), 0);  // no script at all
}

// ---- other services -----------------------------------------------------------------------

TEST_F(HeadlessDesktop, RecordsSoundsCaptionAndOpenedFiles) {
  test_support::TempFolder folder;
  const std::string readme = folder.write("readme.txt", "help");
  desktop.setCaption("Kistrel - [x]");
  desktop.playSound("/x/fail.wav");
  EXPECT_EQ(desktop.openWithDefaultProgram(readme), OpenOutcome::Opened);
  EXPECT_EQ(desktop.openWithDefaultProgram(folder.file("missing.txt")), OpenOutcome::NotFound);
  desktop.setDefaultProgramAvailable(false);
  EXPECT_EQ(desktop.openWithDefaultProgram(readme), OpenOutcome::NotOpened);
  // A folder exists but is not a file to open. It gives NotFound even while no default program is
  // available, so that check comes before the one for the program.
  EXPECT_EQ(desktop.openWithDefaultProgram(folder.path().string()), OpenOutcome::NotFound);
  EXPECT_EQ(desktop.caption(), "Kistrel - [x]");
  EXPECT_EQ(desktop.soundsPlayed(), (std::vector<std::string>{"/x/fail.wav"}));
  // Attempts are recorded whatever their outcome; only one of these four succeeded.
  EXPECT_EQ(desktop.openedFiles().size(), 4u);
  EXPECT_FALSE(desktop.executablePath().empty());
}

}  // namespace
}  // namespace kistrel::platform::headless_test
