// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include <cstdlib>
#include <iostream>

#include "core/FileReplacement.h"

#include "resources/Resources.h"
#include "shell/InstallLayout.h"
#include "shell/MainWindow.h"
#include "shell/ModeSwitch.h"
#include "shell/Settings.h"
#include "shell/SettingsLocation.h"

namespace kistrel {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

constexpr std::string_view kNoDisplayText = "No display to show the window on.";

void reportOnStandardError(std::string_view text) { std::cerr << "kistrel: " << text << '\n'; }

// A box when there is a desktop to show it on, standard error otherwise.
int failStart(Program& program, bool canShowBox, std::string_view text) {
  if (canShowBox) {
    program.platform.messageBox(false, text, "Error!", MessageIcon::Exclamation, MessageButtons::Ok);
  } else {
    reportOnStandardError(text);
  }
  return kStartFailureExitCode;
}

// A picture missing from the build leaves the desktop's default icon.
const platform::Image* iconOrNone(const platform::Image& icon) { return icon.width > 0 ? &icon : nullptr; }

void loadCommandLinePuzzle(Program& program, std::string_view commandLine) {
  if (commandLine.empty()) return;
  CommandLinePuzzle puzzle = PuzzlePathFromCommandLine(commandLine);
  if (puzzle.tooLong) {
    std::cerr << "kistrel: the puzzle path on the command line is longer than " << kPathCapacity
              << " characters; starting without a puzzle.\n";
    return;
  }
  // A line that quotes nothing ("") names no file: a game without a puzzle
  // file would have nothing to solve, reopen or store a solution beside.
  if (puzzle.path.empty()) return;
  SwitchMode(program, AppMode::Game, ModeDisplay::NotYet);
  program.puzzlePath = std::move(puzzle.path);
  // No existence or legality test here: the main window tests the board
  // while it is being created.
  program.game.readPuzzle(program.puzzlePath);
}

}  // namespace

void EndStartWithoutDisplay() {
  reportOnStandardError(kNoDisplayText);
  std::cerr.flush();
  std::_Exit(kStartFailureExitCode);
}

std::string CommandLineFromArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

CommandLinePuzzle PuzzlePathFromCommandLine(std::string_view commandLine) {
  std::string_view path = commandLine;
  if (!path.empty() && path.front() == '"') {
    path.remove_prefix(1);
    if (!path.empty()) path.remove_suffix(1);  // whatever it is, not only a quote
  }
  if (path.size() > kPathCapacity) return {{}, true};
  return {std::string(path), false};
}

std::optional<int> StartProgram(Program& program, platform::MainWindowHandler& window,
                                std::string_view commandLine) {
  platform::Platform& desktop = program.platform;

  program.executablePath = desktop.executablePath();
  program.installation = ReadInstallLayout(program.executablePath);
  program.settingsPath = SettingsFilePath(program.executablePath);
  // The file is written only at exit; a write killed then left its
  // temporary file, which goes now.
  if (!program.settingsPath.empty()) removeLeftoverTemporaries(program.settingsPath);
  ReadSettings(program.settings, program.settingsPath);
  program.tools = ReadToolOptions(ToolOptionsPath(program.settingsPath));

  // The live game starts blank even without a puzzle, so a first paint or
  // step never meets an uninitialised grid.
  loadCommandLinePuzzle(program, commandLine);

  if (!desktop.hasDisplay()) return failStart(program, false, kNoDisplayText);
  if (!desktop.registerWindowClass(kMainWindowClass)) {
    return failStart(program, true, "Window Registration Failed!");
  }
  if (!desktop.registerWindowClass(kBoardViewClass)) {
    return failStart(program, true, "2nd Window Registration Failed!");
  }

  const platform::MainWindowSetup description{
      kMainWindowClass,
      kProgramCaption,
      RequestedWindowRect(program.settings),
      resources::windowMenu(),
      iconOrNone(resources::programIcon()),
      iconOrNone(resources::programSmallIcon()),
  };
  if (!desktop.createMainWindow(description, window)) return failStart(program, true, "Window Creation Failed!");

  desktop.showMainWindow();
  return std::nullopt;
}

int RunMessageLoop(Program& program) { return program.platform.runMessageLoop(resources::windowAccelerators()); }

int RunProgram(Program& program, std::string_view commandLine) {
  MainWindow window(program);
  if (const std::optional<int> failed = StartProgram(program, window, commandLine)) return *failed;
  return RunMessageLoop(program);
}

}  // namespace kistrel
