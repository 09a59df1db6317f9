// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MenuState.h"
#include "shell/ToolOptions.h"
#include "shell/ToolsCommands.h"
#include "shell/View.h"

namespace kistrel {

namespace {

// A check item changed: remembered at once, marked, and the board shown anew.
void toggle(Program& program, bool ToolOptions::*item) {
  program.tools.*item = !(program.tools.*item);
  WriteToolOptions(program.tools, ToolOptionsPath(program.settingsPath));
  UpdateMenuState(program, program.mode);
  if (program.mode != AppMode::None) view::RedrawBoard(program);
}

}  // namespace

void ShowDeadSquaresCommand(Program& program) { toggle(program, &ToolOptions::deadSquares); }

void ZoomToWindowCommand(Program& program) { toggle(program, &ToolOptions::zoomToWindow); }

}  // namespace kistrel
