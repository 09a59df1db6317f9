// SPDX-License-Identifier: GPL-3.0-or-later
// Which puzzle file is the current one: Open, ReOpen, Close, New, Next, Last
// and Save as, with their dialogs, their messages and the mode each leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "ProgramHarness.h"
#include "Puzzles.h"
#include "core/TextFile.h"
#include "support/WorkingFolder.h"

namespace kistrel::e2e {
namespace {

using platform::FileDialogKind;
using platform::MessageButtons;
using platform::RecordedFileDialog;

using Filters = std::vector<std::pair<std::string, std::string>>;
const Filters kPuzzleFilters{{"Crateon Puzzles (*.xsb)", "*.xsb"}, {"All Files (*.*)", "*.*"}};

constexpr std::string_view kTwoPushers = "#####\r\n#@$.#\r\n#@  #\r\n#####\r\nTitle:Crowded\r\n";
constexpr std::string_view kNoPusher = "#####\r\n# $.#\r\n#####\r\nTitle:Empty handed\r\n";

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }

  // The one message box shown since the last look, checked for the form all
  // of navigation's boxes share: owned by the main window, OK only, no icon.
  std::string oneMessage(std::string_view title) {
    const auto shown = h.newMessages();
    if (shown.size() != 1) return "<" + std::to_string(shown.size()) + " boxes>";
    EXPECT_TRUE(shown[0].owned);
    EXPECT_EQ(shown[0].title, title);
    EXPECT_EQ(shown[0].icon, MessageIcon::None);
    EXPECT_EQ(shown[0].buttons, MessageButtons::Ok);
    return shown[0].text;
  }
  const RecordedFileDialog& lastFileDialog() { return h.desktop().fileDialogs().back(); }

  ProgramHarness h;
};

TEST_F(Navigation, OpenShowsTheDialogOnTheCurrentFileAndPlaysALegalPuzzle) {
  const std::string first = h.writePuzzle("p1.xsb", onePushPuzzle("First", "Ann"));
  const std::string second = h.writePuzzle("p2.xsb", twoPushPuzzle("Second"));
  h.open(first);
  const RecordedFileDialog& dialog = lastFileDialog();
  EXPECT_EQ(dialog.kind, FileDialogKind::Open);
  EXPECT_EQ(dialog.filters, kPuzzleFilters);
  EXPECT_EQ(dialog.defaultExtension, "xsb");
  EXPECT_TRUE(dialog.mustExist);
  EXPECT_FALSE(dialog.askBeforeOverwrite);
  EXPECT_EQ(dialog.initialPath, "");
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, first);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [First]");
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "Ann", "Box: 1", "Unsolved"}));
  EXPECT_TRUE(h.newMessages().empty());

  h.play("R");  // solved: the result, then the next file of the folder
  h.newMessages();
  h.open(second);
  EXPECT_EQ(lastFileDialog().initialPath, second);  // the buffer holds the path Next left
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Second]");

  // A cancelled dialog changes nothing, the path included.
  h.play("l");
  h.desktop().queueFileDialogCancel();
  h.clickMenu(command::Open);
  EXPECT_EQ(h.program().puzzlePath, second);
  EXPECT_EQ(h.history(), "l");
}

TEST_F(Navigation, OpenOfAnIllegalPuzzleSaysSoAndOpensItForMending) {
  h.writePuzzle("crowded.xsb", kTwoPushers);
  h.open(h.puzzleFile("crowded.xsb"));
  EXPECT_EQ(oneMessage("Error"), "This is not a legal puzzle,it need edit.");
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().game.snapshot().cell(3, 2), '@');  // the loaded board is there to mend
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Crowded]");
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"", "", "", "", "Edit Mode", "", "", ""}));

  h.clickMenu(command::SaveAs);
  EXPECT_EQ(oneMessage("Error"), "There is no pusher or more than one pusher.");
  EXPECT_EQ(h.program().mode, AppMode::Edit);
}

TEST_F(Navigation, ReOpenStartsTheFileAfreshAndReportsAFileThatIsGone) {
  const std::string path = h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.open(path);
  h.play("lr");
  h.command(command::ReOpen);
  EXPECT_EQ(h.history(), "");
  EXPECT_EQ(h.statusTexts()[0], "0");

  h.play("l");
  std::filesystem::remove(path);
  h.command(command::ReOpen);
  EXPECT_EQ(oneMessage("Error"), "Puzzle file do not exist.");
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.history(), "l");
  EXPECT_EQ(h.program().game.snapshot().cell(2, 2), '@');

  // A folder in the file's place is no puzzle file either.
  std::filesystem::create_directory(path);
  h.command(command::ReOpen);
  EXPECT_EQ(oneMessage("Error"), "Puzzle file do not exist.");
}

TEST_F(Navigation, CloseInGameModeEmptiesEverythingButKeepsThePath) {
  const std::string path = h.writePuzzle("p.xsb", onePushPuzzle("First", "Ann"));
  h.open(path);
  h.play("l");
  h.clickMenu(command::Close);
  EXPECT_EQ(h.program().mode, AppMode::None);
  EXPECT_EQ(h.program().puzzlePath, path);
  EXPECT_EQ(h.desktop().caption(), "Kistrel");
  EXPECT_EQ(h.statusTexts(), std::vector<std::string>(8, ""));
  EXPECT_EQ(h.history(), "");
  // The emptied board is drawn once: floor wherever walls stood, until a
  // repaint shows the empty view's background.
  EXPECT_TRUE(h.cellShowsTile(1, 1, tile::Floor));
  EXPECT_TRUE(h.cellShowsTile(2, 2, tile::Floor));
  h.desktop().paintBoardView();
  EXPECT_EQ(h.desktop().boardViewPixel(20, 20), platform::kHeadlessBackground);
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Navigation, CloseInEditModeAsksToSaveFirst) {
  struct Case {
    const char* what;
    MessageAnswer answer;
    bool saveDialogConfirmed;
    AppMode after;
  };
  const Case cases[] = {
      {"cancel drops the edits", MessageAnswer::Cancel, false, AppMode::None},
      {"OK, then a cancelled save, stays in Edit", MessageAnswer::Ok, false, AppMode::Edit},
      {"OK, then a save, plays the saved file", MessageAnswer::Ok, true, AppMode::Game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
    const std::string saved = h.puzzleFile("saved.xsb");
    std::filesystem::remove(saved);
    h.open(path);
    h.play("R");  // a moved box, kept by the edit
    h.command(command::ModeEdit);
    h.newMessages();
    const int drawsBefore = h.desktop().boardViewDrawCount();

    h.desktop().queueMessageAnswer(c.answer);
    if (c.answer == MessageAnswer::Ok) {
      if (c.saveDialogConfirmed) {
        h.desktop().queueFileDialogPath(saved);
      } else {
        h.desktop().queueFileDialogCancel();
      }
    }
    h.clickMenu(command::Close);

    const auto shown = h.newMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Edit puzzle haven't saved yet.Save it now?");
    EXPECT_EQ(shown[0].title, "Confirm");
    EXPECT_EQ(shown[0].icon, MessageIcon::None);
    EXPECT_EQ(shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(h.program().mode, c.after);
    switch (c.after) {
      case AppMode::None:
        EXPECT_EQ(h.desktop().caption(), "Kistrel");
        EXPECT_EQ(h.program().game.snapshot().cell(2, 5), ' ');
        break;
      case AppMode::Edit:
        EXPECT_EQ(h.program().game.snapshot().cell(2, 5), '$');
        EXPECT_GT(h.desktop().boardViewDrawCount(), drawsBefore);  // repainted after the cancel
        EXPECT_EQ(h.program().puzzlePath, path);
        break;
      default:
        // Written as the edit left it, trimmed to the left edge, then read back.
        EXPECT_EQ(h.program().puzzlePath, saved);
        EXPECT_EQ(h.readPuzzleFolder("saved.xsb"), "#######\r\n#  @$.#\r\n#######\r\nAuthor:\r\nTitle:Only");
        EXPECT_EQ(h.program().game.snapshot().cell(2, 5), '$');
        EXPECT_EQ(h.desktop().caption(), "Kistrel - [Only]");
        break;
    }
    // Closed for the next case; from Edit mode by dropping the edits.
    if (h.program().mode == AppMode::Edit) h.desktop().queueMessageAnswer(MessageAnswer::Cancel);
    h.command(command::Close);
    h.newMessages();
  }
}

TEST_F(Navigation, NewThenSaveAsRefusesTheEmptyBoardAndSavesADrawnOne) {
  const std::string old = h.writePuzzle("old.xsb", onePushPuzzle("Old"));
  h.open(old);
  h.clickMenu(command::New);
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().puzzlePath, "");
  EXPECT_EQ(h.desktop().caption(), "Kistrel - []");

  h.clickMenu(command::SaveAs);
  EXPECT_EQ(oneMessage("Error"), "There is no pusher or more than one pusher.");
  EXPECT_TRUE(h.desktop().fileDialogs().size() == 1);  // only the Open before: no Save dialog

  // Drawing comes with the board view's mouse handling; the cells are painted
  // here.
  LiveGame& board = h.program().game;
  for (int col = 3; col <= 7; ++col) {
    board.paintCell(1, col, '#');
    board.paintCell(3, col, '#');
  }
  board.paintCell(2, 3, '#');
  board.paintCell(2, 4, '@');
  board.paintCell(2, 5, '$');
  board.paintCell(2, 6, '$');
  board.paintCell(2, 7, '#');
  h.clickMenu(command::SaveAs);
  EXPECT_EQ(oneMessage("Error"), "Boxes and destinations do not match.");

  board.paintCell(2, 6, '.');
  h.writePuzzle("new.slt", "R\r\nR\r\nR\r\nR");  // from an earlier puzzle of that name
  h.desktop().queueFileDialogPath(h.puzzleFile("new"));
  h.clickMenu(command::SaveAs);
  const RecordedFileDialog& dialog = lastFileDialog();
  EXPECT_EQ(dialog.kind, FileDialogKind::Save);
  EXPECT_EQ(dialog.filters, kPuzzleFilters);
  EXPECT_EQ(dialog.defaultExtension, "xsb");
  EXPECT_FALSE(dialog.mustExist);
  EXPECT_TRUE(dialog.pathMustExist);
  EXPECT_TRUE(dialog.askBeforeOverwrite);
  EXPECT_EQ(dialog.initialPath, "");

  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("new.xsb"));
  EXPECT_EQ(h.readPuzzleFolder("new.xsb"), "#####\r\n#@$.#\r\n#####\r\nAuthor:\r\nTitle:");
  EXPECT_FALSE(h.existsInPuzzleFolder("new.slt"));
  EXPECT_EQ(h.program().game.snapshot().cell(2, 2), '@');  // read back from the file
  EXPECT_EQ(h.statusTexts()[7], "Unsolved");
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Navigation, ASaveThatCannotBeWrittenSaysSoAndKeepsTheDrawing) {
  const std::string path = h.writePuzzle("p.xsb", twoPushPuzzle("Only"));
  h.open(path);
  h.play("R");
  h.command(command::ModeEdit);
  h.newMessages();
  // Moved away from the left edge, where a saved board would be put.
  GameState moved = h.program().game.snapshot();
  Board& board = moved.board;
  for (int row = 1; row <= 3; ++row) {
    for (int col = 7; col >= 1; --col) board.setCell(row, col + 2, board.cell(row, col));
    board.setCell(row, 1, ' ');
    board.setCell(row, 2, ' ');
  }
  h.program().game.replace(moved);
  const auto drawing = board.cells;
  // The dialog itself takes no name in a folder that does not exist: that
  // ends like a cancel, with the board repainted.
  int draws = h.desktop().boardViewDrawCount();
  h.desktop().queueFileDialogPath(h.puzzleFile("no such folder/saved.xsb"));
  h.clickMenu(command::SaveAs);
  EXPECT_TRUE(lastFileDialog().refusedMissing);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);

  // A folder standing where the file would go: the name is taken, the write fails.
  std::filesystem::create_directory(h.puzzleFile("saved.xsb"));
  draws = h.desktop().boardViewDrawCount();
  h.desktop().queueFileDialogPath(h.puzzleFile("saved.xsb"));
  h.clickMenu(command::SaveAs);
  EXPECT_TRUE(lastFileDialog().accepted);
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);
  EXPECT_EQ(oneMessage("Error"), "The puzzle file could not be written.");
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().puzzlePath, path);
  EXPECT_EQ(h.program().game.snapshot().board.cells, drawing);
  EXPECT_TRUE(h.cellShowsTile(2, 7, tile::Box));
  EXPECT_EQ(h.readPuzzleFolder("p.xsb"), twoPushPuzzle("Only"));
}

// A name ending in "slt" is refused: the puzzle would be its own solution
// file, and its first solve would write over it.
TEST_F(Navigation, SaveAsRefusesASolutionFilesName) {
  const std::string path = h.writePuzzle("p.xsb", onePushPuzzle("Mine"));
  h.open(path);
  h.command(command::ModeEdit);
  h.newMessages();
  const int draws = h.desktop().boardViewDrawCount();
  h.desktop().queueFileDialogPath(h.puzzleFile("p.slt"));
  h.clickMenu(command::SaveAs);
  EXPECT_TRUE(lastFileDialog().accepted);
  EXPECT_EQ(oneMessage("Error"), "A puzzle cannot be saved under a solution file's name.");
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().puzzlePath, path);
  EXPECT_EQ(h.desktop().boardViewDrawCount() - draws, 1);
  EXPECT_FALSE(h.existsInPuzzleFolder("p.slt"));

  // A name merely containing those letters elsewhere is fine.
  h.desktop().queueFileDialogPath(h.puzzleFile("slt.xsb"));
  h.clickMenu(command::SaveAs);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_TRUE(h.existsInPuzzleFolder("slt.xsb"));
}

TEST_F(Navigation, NextAndLastWalkTheFolderInNaturalNameOrder) {
  // Listed as p1, p2, p3.XSB, p10: digit runs as numbers, the extension in
  // any case. The text file is no puzzle.
  for (const char* name : {"p10.xsb", "p2.xsb", "p1.xsb", "p3.XSB"}) h.writePuzzle(name, twoPushPuzzle(name));
  h.writePuzzle("notes.txt", "not a puzzle");
  h.open(h.puzzleFile("p2.xsb"));

  const auto current = [&] { return std::filesystem::path(h.program().puzzlePath).filename().string(); };
  h.desktop().pressKey(ctrlKey('N'));
  EXPECT_EQ(current(), "p3.XSB");
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [p3.XSB]");
  h.clickToolbar(command::Next);
  EXPECT_EQ(current(), "p10.xsb");
  h.play("l");
  h.clickMenu(command::Next);
  EXPECT_EQ(oneMessage("Kistrel"), kNoMorePuzzles);
  EXPECT_EQ(current(), "p10.xsb");
  EXPECT_EQ(h.history(), "l");  // nothing else changed

  for (const char* expected : {"p3.XSB", "p2.xsb", "p1.xsb"}) {
    h.desktop().pressKey(ctrlKey('L'));
    EXPECT_EQ(current(), expected);
    EXPECT_EQ(h.program().mode, AppMode::Game);
  }
  h.clickToolbar(command::Last);
  EXPECT_EQ(oneMessage("Kistrel"), kNoMorePuzzles);
  EXPECT_EQ(current(), "p1.xsb");
}

TEST_F(Navigation, AFileOutsideTheListingHasNoNextAndNoLast) {
  h.writePuzzle("a.xsb", onePushPuzzle("A"));
  const std::string other = h.writePuzzle("other.txt", onePushPuzzle("Other"));
  h.open(other);  // through the "All Files" filter
  ASSERT_EQ(h.program().mode, AppMode::Game);
  h.clickMenu(command::Last);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().puzzlePath, other);
  h.clickMenu(command::Next);
  EXPECT_EQ(oneMessage("Kistrel"), kNoMorePuzzles);
  EXPECT_EQ(h.program().puzzlePath, other);

  // Names are compared exactly: one that differs from a listed name only in
  // letter case is not that entry.
  h.writePuzzle("b.xsb", onePushPuzzle("B"));
  h.program().puzzlePath = h.puzzleFile("A.xsb");
  h.clickMenu(command::Next);
  EXPECT_EQ(oneMessage("Kistrel"), kNoMorePuzzles);
  h.clickMenu(command::Last);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("A.xsb"));
}

TEST_F(Navigation, APathWithoutAFolderSearchesTheWorkingFolder) {
  h.writePuzzle("p1.xsb", onePushPuzzle("One"));
  h.writePuzzle("p2.xsb", onePushPuzzle("Two"));
  const test_support::WorkingFolder here(h.home().path() / "puzzles");
  h.open("p1.xsb");
  ASSERT_EQ(h.program().mode, AppMode::Game);
  h.clickMenu(command::Next);
  EXPECT_EQ(h.program().puzzlePath, "p2.xsb");
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Two]");
  h.clickMenu(command::Last);
  EXPECT_EQ(h.program().puzzlePath, "p1.xsb");
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Navigation, TheFolderEndsAtTheLastSeparatorOfThePlatform) {
#ifdef _WIN32
  // A path typed with backslashes, as the command line gives them.
  h.writePuzzle("p1.xsb", onePushPuzzle("One"));
  h.writePuzzle("p2.xsb", onePushPuzzle("Two"));
  std::string first = h.puzzleFile("p1.xsb");
  std::replace(first.begin(), first.end(), '/', '\\');
  const std::string second = first.substr(0, first.size() - 6) + "p2.xsb";
#else
  // A backslash is a character of the name here.
  const std::string first = h.writePuzzle("odd\\p1.xsb", onePushPuzzle("One"));
  const std::string second = h.writePuzzle("odd\\p2.xsb", onePushPuzzle("Two"));
#endif
  h.open(first);
  ASSERT_EQ(h.program().mode, AppMode::Game);
  h.clickMenu(command::Next);
  EXPECT_EQ(h.program().puzzlePath, second);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Two]");
  h.clickMenu(command::Last);
  EXPECT_EQ(h.program().puzzlePath, first);
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Navigation, ANeighbourWithoutAPusherIsPlayedButNoStepMovesAnything) {
  h.writePuzzle("p1.xsb", onePushPuzzle("One"));
  h.writePuzzle("p2.xsb", kNoPusher);
  h.open(h.puzzleFile("p1.xsb"));
  h.clickMenu(command::Next);
  ASSERT_EQ(h.program().mode, AppMode::Game);
  ASSERT_EQ(h.desktop().caption(), "Kistrel - [Empty handed]");
  const auto before = h.program().game.snapshot().board.cells;
  for (KeyCode code : {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right, KeyCode::F7, KeyCode::F8,
                       KeyCode::Backspace, KeyCode::Enter}) {
    h.press(code);
  }
  h.desktop().pressKey(ctrlKey('S'));
  EXPECT_EQ(h.history(), "");
  EXPECT_EQ(h.program().game.snapshot().board.cells, before);
  EXPECT_EQ(h.statusTexts()[0], "0");
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().mode, AppMode::Game);
}

}  // namespace
}  // namespace kistrel::e2e
