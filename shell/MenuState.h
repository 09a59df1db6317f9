// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

namespace kistrel {

// The mode's name in status part 4; None writes nothing, so the previous
// text stays.
void ShowModeName(Program& program, AppMode mode);
// Enabled and grayed menu items, the Mode menu's radio mark and the toolbar
// buttons' enabled and hidden states for a mode.
void UpdateMenuState(Program& program, AppMode mode);
// UpdateMenuState, then the Replay menu's mark on criterion 1..4.
void MarkReplayCriterion(Program& program, AppMode mode, int criterion);
// UpdateMenuState, then the Edit menu's mark and the pressed toolbar button on
// tool 1..7.
void MarkEditTool(Program& program, AppMode mode, int tool);

}  // namespace kistrel
