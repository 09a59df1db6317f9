// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/CommandIds.h"
#include "shell/Commands.h"
#include "shell/ModeSwitch.h"

namespace kistrel {

void ModeGameCommand(Program& program) {
  switch (program.mode) {
    case AppMode::Replay:
      // Play goes on from the replayed position; the rest of the solution
      // can still be redone until the first step of the player's own.
      SwitchMode(program, AppMode::Game, ModeDisplay::Board);
      break;
    case AppMode::Edit:
      // Reloading the file drops the edits.
      program.platform.sendCommand(command::ReOpen);
      break;
    case AppMode::None:
    case AppMode::Game:
      break;
  }
}

void ModeEditCommand(Program& program) { SwitchMode(program, AppMode::Edit, ModeDisplay::Board); }

}  // namespace kistrel
