// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

// The Edit menu. None of these looks at the mode or the input state; the menu
// offers them in Edit mode only.
namespace kistrel {

// 40031..40037: EditTool 1 Box .. 7 Wall, its menu item marked and its
// toolbar button pressed (the other six released). The board is not touched.
void EditToolCommand(Program& program, int tool);
// 40040: the title dialog (111), then the caption from the title, whatever
// the answer.
void EditTitleCommand(Program& program);
// 40041: the author dialog (112), then status part 5 from the author,
// whatever the answer.
void EditAuthorCommand(Program& program);

}  // namespace kistrel
