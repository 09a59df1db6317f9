// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

// Every command of the main window, whatever its source (menu, accelerator,
// toolbar, board view, the program itself), goes through here.
namespace kistrel {

// Whether a command waits for the input gate. Most commands do nothing while
// a worker runs (Idle); a few act regardless (Any).
enum class CommandGate { Idle, Any };

struct CommandEntry {
  int command;
  CommandGate gate;
  void (*handler)(Program&);
};

// The entry of an assigned command number, or nullptr for an unassigned one
// (40004, 40015 to 40019, 40042, and everything outside 40001 to 40046 and
// the Tools menu's numbers from 40047 on).
const CommandEntry* FindCommand(int command);

// Runs the command's handler if its gate lets it through; unassigned numbers
// do nothing. Each handler checks the modes it acts in itself.
void DispatchCommand(Program& program, int command);

}  // namespace kistrel
