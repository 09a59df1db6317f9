// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/Program.h"

// The program's entry: settings, the command-line puzzle, the window classes,
// the main window, then the message loop.
namespace kistrel {

// What a failed start answers. A start that could not open its window is a
// failure and says so to whoever started the program.
inline constexpr int kStartFailureExitCode = 1;

// Ends the process as a start that found no display to show the window on,
// saying so as StartProgram does: for a desktop that finds that out only
// while it starts, and so cannot answer hasDisplay.
[[noreturn]] void EndStartWithoutDisplay();

// The command line as one text: the program's arguments after its name,
// joined by single spaces. The desktop has already split the line and taken
// the quotes off; joining it again gives back a path with spaces whole.
std::string CommandLineFromArguments(int argc, const char* const* argv);

// The puzzle path a command line names: the whole text is one path, spaces
// included; a text that starts with a double quote loses its first and its
// last character. Nothing for an empty result, and nothing for a path longer
// than 259 characters (it does not fit the puzzle path).
struct CommandLinePuzzle {
  std::string path;      // empty: start without a puzzle
  bool tooLong = false;  // refused for its length
};
CommandLinePuzzle PuzzlePathFromCommandLine(std::string_view commandLine);

// Everything up to and including showing the main window. Answers nothing
// once the window is up (the message loop is next), or the exit code of a
// start that failed. The window's handler, normally a MainWindow, must
// outlive the run.
std::optional<int> StartProgram(Program& program, platform::MainWindowHandler& window,
                                std::string_view commandLine);

// The message loop with accelerator table 109; answers the quit value.
int RunMessageLoop(Program& program);

// StartProgram, then RunMessageLoop: the whole run, answering the exit code.
int RunProgram(Program& program, std::string_view commandLine);

}  // namespace kistrel
