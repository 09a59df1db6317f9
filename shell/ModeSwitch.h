// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

// The one place where AppMode changes (the field in Program lets only this
// function write it). Each change brings the display along
// as the mode asks:
// - None: the menu state for None, then the view cleared (status parts
//   emptied, the blank board drawn, caption "Kistrel"). The Mode menu's mark
//   stays on the mode that was left.
// - Game: the view (full refresh after a load, the board alone otherwise),
//   the menu state with the mark on Game, "Game Mode".
// - Replay: the view as for Game, the menu state with the mark on Replay and
//   the Replay menu's mark on By Move, "Replay Mode".
// - Edit: EditTool back to Box and no box selected, "Edit Mode", the menu
//   state with the Box tool marked and pressed, the board drawn, the counts,
//   box count and stored figures emptied, the caption with the title and the
//   author in their place. Editing starts from the position on the board.
// With ModeDisplay::NotYet only the mode is set: the main window is still to
// come, and its creation shows what it needs.
namespace kistrel {

void SwitchMode(Program& program, AppMode mode, ModeDisplay display);

}  // namespace kistrel
