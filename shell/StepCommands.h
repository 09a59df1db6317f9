// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/CommandIds.h"

// The four step commands and the directions they step, in one table read
// both ways: by the command table (the step a command makes) and by the step
// runner (the command a walk's last letter becomes).
namespace kistrel {

struct StepCommandRow {
  int command;
  char walk;  // the walk letter of the direction; its push letter is the capital
};

inline constexpr StepCommandRow kStepCommands[] = {
    {command::Up, 'u'},
    {command::Down, 'd'},
    {command::Left, 'l'},
    {command::Right, 'r'},
};

// The step command of a move letter's direction (either case), 0 for any
// other letter.
constexpr int StepCommandFor(char letter) {
  for (const StepCommandRow& row : kStepCommands) {
    if (letter == row.walk || letter == row.walk - 'a' + 'A') return row.command;
  }
  return 0;
}

// The walk letter of a step command's direction, 0 for any other command.
constexpr char StepDirectionOf(int command) {
  for (const StepCommandRow& row : kStepCommands) {
    if (command == row.command) return row.walk;
  }
  return 0;
}

}  // namespace kistrel
