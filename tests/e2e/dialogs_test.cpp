// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the File and Help menus: Convert, Change graphics, the help
// text and the About box, as the user meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "resources/DialogTemplates.h"

namespace kistrel::e2e {
namespace {

using platform::DialogAction;
using platform::FileDialogKind;
using platform::RecordedDialog;
namespace control = resources::control;
namespace dialog = resources::dialog;

// Plays the dialogs from scripts: a test queues the actions a user would take, clicks the menu
// command, and reads the record the test desktop kept of the dialog, its message boxes, file
// dialogs and progress. SetUp starts the program, so the files a test writes appear while it is
// already running. Since records pile up over a test, the checks look at the last one, at a known
// index, or at the messages since the last look.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }

  // The script is queued before the click because the dialog opens, plays it and ends within the
  // click. The result refers to the desktop's own record, so callers finish reading it before they
  // run another dialog. A failed click is an EXPECT, as ASSERT cannot be used in a function that
  // returns a value.
  const RecordedDialog& run(int menuCommand, std::vector<DialogAction> script) {
    h.desktop().queueDialogScript(std::move(script));
    EXPECT_TRUE(h.clickMenu(menuCommand));
    return h.desktop().dialogs().back();
  }
  // The message boxes shown since the last look, owned by the dialog.
  std::vector<std::string> dialogMessages(int owner) {
    std::vector<std::string> texts;
    for (const auto& box : h.newMessages()) {
      EXPECT_EQ(box.ownerDialog, owner) << box.text;
      // The title follows from the text: "Convert complete." and "Convert cancelled. ..." are
      // Info, whereas "No file was selected." is an Error.
      EXPECT_EQ(box.title, box.text.starts_with("Convert ") ? "Info" : "Error") << box.text;
      EXPECT_EQ(box.icon, MessageIcon::None) << box.text;
      texts.push_back(box.text);
    }
    return texts;
  }
  // Puts a copy of a tile strip from the source tree into the test's home and returns its path.
  // copy_file without options throws when the target exists, so `to` must be a new name.
  std::string copyOfTiles(std::string_view from, std::string_view to) {
    const std::string path = h.home().file(std::string(to));
    std::filesystem::copy_file(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources" / from, path);
    return path;
  }
  // The strip holds kTileCount tiles side by side, so its width divided by that count is the width
  // of one tile; 0 means no bitmap is loaded.
  int tileWidth() {
    const TileBitmap tiles = h.program().tiles.bitmap();
    return tiles ? tiles->width / kTileCount : 0;
  }

  ProgramHarness h;
};

TEST_F(Dialogs, ConvertChecksTheFileThenSplitsItWithTheFieldsAsGiven) {
  const std::string collection = h.writePuzzle("set.txt", ";1\n#@$.#\n;2\n#.$@#\n");
  // OK on the empty field gives the first message. The home folder's path gives the second, as a
  // folder is not taken for a file. Neither refusal ends the dialog, nor does Escape, so the
  // Cancel button is still there to press.
  const RecordedDialog& refused = run(command::Convert, {
      DialogAction::press(control::Ok),
      DialogAction::setText(control::Field, h.home().path().string()),
      DialogAction::enter(),
      DialogAction::escape(),
      DialogAction::press(control::ConvertCancel),
  });
  EXPECT_EQ(refused.id, dialog::Convert);
  // Cancel ends Convert with 1, just as a finished conversion does; the missing set_1.xsb below is
  // what tells them apart.
  EXPECT_EQ(refused.result, 1);
  // No action left over proves the dialog stayed open up to the last one. Had Escape closed it,
  // the press of Cancel would remain unused.
  EXPECT_EQ(refused.unusedActions, 0);
  EXPECT_EQ(dialogMessages(dialog::Convert),
            (std::vector<std::string>{"No file was selected.", "File do not exist."}));
  EXPECT_FALSE(h.existsInPuzzleFolder("set_1.xsb"));

  // Empty author and title go to the converter as they are; a long title is
  // cut to what a puzzle holds.
  run(command::Convert, {DialogAction::setText(control::Field, collection), DialogAction::press(control::Ok)});
  EXPECT_EQ(dialogMessages(dialog::Convert), std::vector<std::string>{"Convert complete."});
  // The number is added after a space even to an empty title, hence "Title: 2".
  EXPECT_EQ(h.readPuzzleFolder("set_2.xsb"), "#.$@#\r\nTitle: 2\r\nAuthor:\r\n");
  const std::string title(100, 'T');
  const RecordedDialog& done = run(command::Convert, {DialogAction::setText(control::Field, collection),
                                                      DialogAction::setText(control::ConvertAuthor, "Ann"),
                                                      DialogAction::setText(control::ConvertTitle, title),
                                                      DialogAction::enter()});
  EXPECT_EQ(done.result, 1);
  // The 100 letters are cut to 79 before " 1" is added, so the number survives the cut. The file
  // of the run before is replaced.
  EXPECT_EQ(h.readPuzzleFolder("set_1.xsb"), "#@$.#\r\nTitle:" + std::string(79, 'T') + " 1\r\nAuthor:Ann\r\n");
  // Nor is a UTF-8 character cut in two: it goes whole.
  const std::string accented = std::string(78, 'T') + "\xC3\xA9";
  // The accented letter takes two bytes, so this title has 80. A cut at 79 would fall inside the
  // letter, so 78 remain. The author's 38 letters and the accented one make 40 bytes and come out
  // as 38.
  run(command::Convert, {DialogAction::setText(control::Field, collection),
                         DialogAction::setText(control::ConvertAuthor, std::string(38, 'A') + "\xC3\xA9"),
                         DialogAction::setText(control::ConvertTitle, accented), DialogAction::enter()});
  EXPECT_EQ(h.readPuzzleFolder("set_1.xsb"),
            "#@$.#\r\nTitle:" + std::string(78, 'T') + " 1\r\nAuthor:" + std::string(38, 'A') + "\r\n");
  h.newMessages();

  // The close box ends it with 0, converting nothing.
  std::filesystem::remove(h.puzzleFile("set_1.xsb"));
  // The field names a good file, and set_1.xsb was removed just before, so the file would be back
  // if the close box converted anything.
  const RecordedDialog& closed = run(command::Convert, {DialogAction::setText(control::Field, collection),
                                                        DialogAction::closeBox()});
  EXPECT_EQ(closed.result, 0);
  EXPECT_FALSE(h.existsInPuzzleFolder("set_1.xsb"));
}

TEST_F(Dialogs, ConvertSaysSoWhenAPuzzleFileCannotBeWritten) {
  const std::string collection = h.writePuzzle("set.txt", ";1\n#@$.#\n;2\n#.$@#\n");
  std::filesystem::create_directory(h.puzzleFile("set_2.xsb"));  // in the way of the second file
  run(command::Convert, {DialogAction::setText(control::Field, collection), DialogAction::enter()});
  // The failure takes the place of "Convert complete."; the two are not shown one after the other.
  EXPECT_EQ(dialogMessages(dialog::Convert), std::vector<std::string>{"Some puzzle files could not be written."});
  EXPECT_TRUE(h.existsInPuzzleFolder("set_1.xsb"));
}

// The split runs under a progress dialog that counts the puzzle files
// written; Cancel stops it after the puzzle in hand, and what was written
// stays whole.
TEST_F(Dialogs, ConvertShowsItsProgressAndCanBeCancelled) {
  std::string text;
  // A bare ";" is enough to part the puzzles; the numbers in the file names come from counting.
  for (int n = 1; n <= 5; ++n) text += ";\n#@$.#\n";
  const std::string collection = h.writePuzzle("set.txt", text);
  run(command::Convert, {DialogAction::setText(control::Field, collection), DialogAction::enter()});
  EXPECT_EQ(dialogMessages(dialog::Convert), std::vector<std::string>{"Convert complete."});
  ASSERT_EQ(h.desktop().progressDialogs().size(), 1u);
  const platform::RecordedProgress& whole = h.desktop().progressDialogs()[0];
  EXPECT_EQ(whole.ownerDialog, dialog::Convert);
  EXPECT_EQ(whole.caption, "Convert");
  EXPECT_EQ(whole.firstText, "Puzzle files written: 0");
  // One report follows each file written. The count of 0 is the dialog's opening text and not a
  // report, so five puzzles give five reports.
  EXPECT_EQ(whole.reports, (std::vector<std::string>{"Puzzle files written: 1", "Puzzle files written: 2",
                                                      "Puzzle files written: 3", "Puzzle files written: 4",
                                                      "Puzzle files written: 5"}));
  EXPECT_FALSE(whole.cancelled);

  // The files of the full run have to go, or set_3.xsb would still exist after the cancelled one.
  for (int n = 1; n <= 5; ++n) std::filesystem::remove(h.puzzleFile("set_" + std::to_string(n) + ".xsb"));
  // Cancel comes with the second report, when set_2.xsb is already written. The message thus
  // counts 2, set_2.xsb is complete, and set_3.xsb is never begun.
  h.desktop().cancelProgressAt(2);
  run(command::Convert, {DialogAction::setText(control::Field, collection), DialogAction::enter()});
  EXPECT_EQ(dialogMessages(dialog::Convert), std::vector<std::string>{"Convert cancelled. Puzzle files written: 2."});
  EXPECT_TRUE(h.desktop().progressDialogs().back().cancelled);
  EXPECT_EQ(h.readPuzzleFolder("set_2.xsb"), "#@$.#\r\nTitle: 2\r\nAuthor:\r\n");
  EXPECT_FALSE(h.existsInPuzzleFolder("set_3.xsb"));
}

TEST_F(Dialogs, BrowseOffersItsFiltersAndFillsTheFieldOnlyWhenConfirmed) {
  const std::string collection = h.writePuzzle("set.txt", ";1\n#@$.#\n");
  // The two answers are used in order: the first press of Browse meets the cancel, the second gets
  // the path.
  h.desktop().queueFileDialogCancel();
  h.desktop().queueFileDialogPath(collection);
  const RecordedDialog& convert = run(command::Convert, {
      DialogAction::setText(control::Field, "typed"),
      DialogAction::press(control::ConvertBrowse),
      DialogAction::press(control::ConvertBrowse),
      DialogAction::press(control::ConvertCancel),
  });
  // The confirmed path replaces "typed" in the field.
  EXPECT_EQ(convert.textsAtEnd.at(control::Field), collection);
  const auto& files = h.desktop().fileDialogs();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].kind, FileDialogKind::Open);
  EXPECT_EQ(files[0].ownerDialog, dialog::Convert);
  EXPECT_EQ(files[0].initialPath, "");  // not the field's text
  EXPECT_TRUE(files[0].mustExist);
  EXPECT_EQ(files[0].defaultExtension, "txt");
  EXPECT_EQ(files[0].filters, (std::vector<std::pair<std::string, std::string>>{
                                  {"Multiple ASCII Puzzle File (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}));

  h.desktop().queueFileDialogCancel();
  run(command::ChangeGraphics, {DialogAction::press(control::GraphicsBrowse), DialogAction::closeBox()});
  EXPECT_EQ(h.desktop().fileDialogs().back().ownerDialog, dialog::Graphics);
  EXPECT_EQ(h.desktop().fileDialogs().back().defaultExtension, "bmp");
  EXPECT_EQ(h.desktop().fileDialogs().back().filters,
            (std::vector<std::pair<std::string, std::string>>{{"Bitmap Files (*.bmp)", "*.bmp"},
                                                              {"All Files (*.*)", "*.*"}}));
}

TEST_F(Dialogs, ChangeGraphicsLoadsAStripAndRedrawsOrLeavesEverythingAsItWas) {
  h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  // An open puzzle gives the board view something to draw, which the draw counts and cell checks
  // below depend on.
  h.open(h.puzzleFile("p.xsb"));
  const std::string notABitmap = h.writePuzzle("notes.bmp", "plain text");
  const std::string large = copyOfTiles("default_32.bmp", "large.bmp");

  int draws = h.desktop().boardViewDrawCount();
  // Three refusals in one run: an empty field, a folder, and a file that exists but holds plain
  // text. The last passes the check for existence and fails on loading, so it has a message of its
  // own.
  const RecordedDialog& refused = run(command::ChangeGraphics, {
      DialogAction::press(control::Ok),
      DialogAction::setText(control::Field, h.home().path().string()),
      DialogAction::press(control::Ok),
      DialogAction::setText(control::Field, notABitmap),
      DialogAction::enter(),
      DialogAction::escape(),
      DialogAction::press(control::GraphicsCancel),
  });
  // Cancel and the close box both end this dialog with 1007, unlike Convert, where they give 1 and
  // 0.
  EXPECT_EQ(refused.result, 1007);
  EXPECT_EQ(refused.unusedActions, 0);
  EXPECT_EQ(dialogMessages(dialog::Graphics),
            (std::vector<std::string>{"No file was selected.", "File do not exist.",
                                      "The file is not a usable tile bitmap."}));
  EXPECT_EQ(tileWidth(), 16);
  EXPECT_EQ(h.desktop().boardViewDrawCount(), draws);  // Cancel: no redraw
  EXPECT_EQ(run(command::ChangeGraphics, {DialogAction::closeBox()}).result, 1007);

  draws = h.desktop().boardViewDrawCount();
  EXPECT_EQ(run(command::ChangeGraphics, {DialogAction::setText(control::Field, large), DialogAction::enter()}).result,
            1);
  EXPECT_EQ(tileWidth(), 32);
  // The difference is taken from a count read just before the run, so it shows exactly one redraw
  // for a successful load.
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);
  // Row 2 of the puzzle is "# @$ .#", which puts the pusher in column 3. The cell is compared at
  // the new tile size.
  EXPECT_TRUE(h.cellShowsTile(2, 3, tile::Pusher));
  EXPECT_TRUE(h.cellShowsTile(1, 1, 8));

  // 16 x 16 works after it, and Change graphics works in any mode, also
  // while a walk runs.
  ASSERT_TRUE(h.clickMenu(command::Tiles16));
  // Back at 16, so that the 32 checked at the end can come only from the second load.
  EXPECT_EQ(tileWidth(), 16);
  h.clickMenu(command::Close);
  // The state is set by hand in place of a real walk, and put back to Idle once the dialog has
  // ended.
  h.program().setInputState(InputState::Animating);
  run(command::ChangeGraphics, {DialogAction::setText(control::Field, large), DialogAction::enter()});
  h.program().setInputState(InputState::Idle);
  EXPECT_EQ(tileWidth(), 32);
}

TEST_F(Dialogs, HelpOpensTheTextBesideTheExecutableOnly) {
  // One in the working folder does not count.
  const std::filesystem::path working = std::filesystem::current_path() / "readme.txt";
  // A readme.txt that is already in the working folder serves the test just as well; it is neither
  // overwritten nor removed.
  const bool madeWorking = !std::filesystem::exists(working);
  if (madeWorking) std::ofstream(working) << "not this one";
  ASSERT_TRUE(h.clickMenu(command::HelpContents));
  if (madeWorking) std::filesystem::remove(working);
  auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can not find readme.txt.");
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_EQ(shown[0].icon, MessageIcon::None);
  EXPECT_TRUE(shown[0].owned);

  // The harness keeps the program's own folder at "app" in its home, so this is the place where
  // the help text is looked for.
  const std::string beside = h.home().write("app/readme.txt", "help");
  ASSERT_TRUE(h.clickMenu(command::HelpContents));
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.desktop().openedFiles().back(), beside);
  // A desktop without a program for text says nothing either.
  h.desktop().setDefaultProgramAvailable(false);
  // The command still counts as carried out when nothing can show the text.
  ASSERT_TRUE(h.clickMenu(command::HelpContents));
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Dialogs, TheAboutBoxNamesTheProgramAndClosesByEnterOrTheCloseBox) {
  // Escape is used up without closing the box. If it had closed it, the Enter would be left over
  // and the result would not be 1.
  const RecordedDialog& entered = run(command::About, {DialogAction::escape(), DialogAction::enter()});
  EXPECT_EQ(entered.id, dialog::About);
  EXPECT_EQ(entered.caption, "About");
  EXPECT_EQ(entered.result, 1);
  EXPECT_EQ(entered.unusedActions, 0);
  EXPECT_EQ(run(command::About, {DialogAction::escape(), DialogAction::closeBox()}).result, 0);

  const platform::DialogTemplate& about = resources::aboutDialog();
  // Asserted, because controls[3] is read below and would be out of range in a shorter list.
  ASSERT_EQ(about.controls.size(), 4u);
  EXPECT_EQ(about.controls[0].text, "Kistrel 0.18");
  EXPECT_EQ(about.controls[3].kind, platform::ControlKind::DefaultButton);
  EXPECT_EQ(about.controls[3].text, "OK");
}

}  // namespace
}  // namespace kistrel::e2e
