// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FolderListing.h"
#include "core/Paths.h"
#include "core/PuzzleFile.h"
#include "core/ReadableFile.h"
#include "resources/CommandIds.h"
#include "shell/CollectionOpening.h"
#include "shell/Commands.h"
#include "shell/ModeSwitch.h"
#include "shell/View.h"

namespace kistrel {

using platform::FileDialogOptions;
using platform::FileFilter;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

constexpr FileFilter kPuzzleFilters[] = {
    {"Crateon Puzzles (*.xsb)", "*.xsb"},
    {"All Files (*.*)", "*.*"},
};
constexpr std::string_view kPuzzleExtension = "xsb";
constexpr std::string_view kPuzzlePattern = "*.xsb";
constexpr std::string_view kNoMorePuzzles = "No more puzzles in current directory.";

FileDialogOptions openOptions() {
  FileDialogOptions options;
  options.filters = kPuzzleFilters;
  options.defaultExtension = kPuzzleExtension;
  options.mustExist = true;
  return options;
}

FileDialogOptions saveOptions() {
  FileDialogOptions options;
  options.filters = kPuzzleFilters;
  options.defaultExtension = kPuzzleExtension;
  options.pathMustExist = true;
  options.askBeforeOverwrite = true;
  return options;
}

bool fitsPuzzlePath(std::string_view path) { return path.size() <= kPathCapacity; }

// The dialogs edit the path buffer in place: they open on the current file
// and leave the chosen path in it. A chosen path longer than the buffer holds
// is refused like a cancelled dialog, and the buffer keeps the path it had.
bool acceptChosenPath(Program& program, bool confirmed, std::string chosen) {
  if (!confirmed || !fitsPuzzlePath(chosen)) return false;
  program.puzzlePath = std::move(chosen);
  return true;
}

void message(Program& program, std::string_view text, std::string_view title) {
  program.platform.messageBox(true, text, title, MessageIcon::None, MessageButtons::Ok);
}

void loadPuzzle(Program& program) { program.game.readPuzzle(program.puzzlePath); }

// The folder part with its separator and the name: a path without a
// separator names a file of the working folder.
struct SplitPath {
  std::string folder;
  std::string name;
};

SplitPath splitPath(const std::string& path) { return {std::string(folderPartOf(path)), std::string(nameOf(path))}; }

// Opens a neighbour of the current puzzle; false when its path would not fit
// the path buffer, and nothing is changed then.
bool openNeighbour(Program& program, const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  if (!fitsPuzzlePath(path)) return false;
  program.puzzlePath = path;
  program.platform.sendCommand(command::ReOpen);
  return true;
}

}  // namespace

void OpenPuzzle(Program& program) {
  std::string chosen = program.puzzlePath;
  const bool confirmed = program.platform.openFileDialog(openOptions(), chosen);
  if (!confirmed || !fitsPuzzlePath(chosen)) return;
  // A collection may open as its first puzzle, split into a folder of its own.
  std::optional<std::string> target = PuzzleToOpen(program, chosen);
  if (!target || !acceptChosenPath(program, true, std::move(*target))) return;
  loadPuzzle(program);
  if (program.game.checkLegal() != LegalityResult::Legal) {
    message(program, "This is not a legal puzzle,it need edit.", "Error");
    program.platform.sendCommand(command::ModeEdit);
    return;
  }
  SwitchMode(program, AppMode::Game, ModeDisplay::Puzzle);
}

void ReOpenPuzzle(Program& program) {
  // The existence test: the file can be opened for reading.
  if (!isReadableFile(program.puzzlePath)) {
    message(program, "Puzzle file do not exist.", "Error");
    return;
  }
  // No legality test: Next and Last open their neighbours as they are. A
  // board without a pusher then simply refuses every step.
  loadPuzzle(program);
  SwitchMode(program, AppMode::Game, ModeDisplay::Puzzle);
}

void ClosePuzzle(Program& program) {
  if (program.mode == AppMode::Edit) {
    const MessageAnswer answer =
        program.platform.messageBox(true, "Edit puzzle haven't saved yet.Save it now?", "Confirm",
                                    MessageIcon::None, MessageButtons::OkCancel);
    if (answer == MessageAnswer::Ok) {
      // A successful save reopens the file in Game mode; a refused or
      // cancelled one leaves the drawing open in Edit mode.
      program.platform.sendCommand(command::SaveAs);
      return;
    }
  }
  // The path stays: the Next that follows a solved puzzle searches its folder.
  program.game.reset();
  SwitchMode(program, AppMode::None, ModeDisplay::Board);
}

void NextPuzzle(Program& program) {
  const SplitPath current = splitPath(program.puzzlePath);
  const std::vector<std::string> entries = listFolder(current.folder, kPuzzlePattern);
  bool found = false;
  for (const std::string& entry : entries) {
    if (found) {
      if (openNeighbour(program, current.folder, entry)) return;
      break;
    }
    found = entry == current.name;
  }
  message(program, kNoMorePuzzles, "Kistrel");
}

void LastPuzzle(Program& program) {
  const SplitPath current = splitPath(program.puzzlePath);
  const std::vector<std::string> entries = listFolder(current.folder, kPuzzlePattern);
  if (entries.empty()) return;
  if (entries.front() == current.name) {
    message(program, kNoMorePuzzles, "Kistrel");
    return;
  }
  // Not in the list at all: nothing to step back from, and no message.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i] != current.name) continue;
    if (!openNeighbour(program, current.folder, entries[i - 1])) message(program, kNoMorePuzzles, "Kistrel");
    return;
  }
}

void SavePuzzleAs(Program& program) {
  // Written from a snapshot: the writer moves the board to the left edge,
  // and a write that fails must leave the drawing exactly as it was. After a
  // successful one the file is read back anyway.
  GameState written = program.game.snapshot();
  if (const LegalityResult legality = written.board.checkLegal(); legality != LegalityResult::Legal) {
    message(program, legalityMessage(legality), "Error");
    return;
  }
  const std::string previousPath = program.puzzlePath;
  std::string chosen = program.puzzlePath;
  const bool confirmed = program.platform.saveFileDialog(saveOptions(), chosen);
  if (!acceptChosenPath(program, confirmed, std::move(chosen))) {
    view::RedrawBoard(program);
    return;
  }
  // A name ending in "slt" would be its own solution file: the first solve
  // would write its solutions over the puzzle.
  if (isOwnSolutionPath(program.puzzlePath)) {
    program.puzzlePath = previousPath;
    view::RedrawBoard(program);
    message(program, "A puzzle cannot be saved under a solution file's name.", "Error");
    return;
  }
  if (!written.writePuzzle(program.puzzlePath)) {
    // Nothing was saved: the drawing stays open, still tied to the file it
    // came from, and reopening would show an older board or none.
    program.puzzlePath = previousPath;
    view::RedrawBoard(program);
    message(program, "The puzzle file could not be written.", "Error");
    return;
  }
  // From Edit mode this reopens the file just written, in Game mode.
  program.platform.sendCommand(command::ModeGame);
}

void NewPuzzle(Program& program) {
  program.puzzlePath.clear();
  program.game.reset();
  program.platform.sendCommand(command::ModeEdit);
}

}  // namespace kistrel
