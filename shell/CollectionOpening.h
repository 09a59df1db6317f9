// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "shell/Program.h"

// A file that holds more than one puzzle, named by File, Open or on the
// command line, is offered to be split into a folder of puzzle files beside
// it, whose first puzzle is then opened (core/PuzzleCollection.h): "This file
// holds N puzzles. Split it into a folder of puzzle files and open the
// first?" (title "Kistrel", OK and Cancel).
namespace kistrel {

// The file to open for `path`: the path itself for a file of one puzzle or
// none, and when the player answers Cancel; the first puzzle of the folder
// after OK. Nothing when the split could not be made, which a message has
// then said: the caller changes nothing.
std::optional<std::string> PuzzleToOpen(Program& program, const std::string& path);

}  // namespace kistrel
