// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assist/WalkPath.h"
#include "core/GameState.h"

namespace kistrel {

enum class ClickOutcome : int {
  NoRoute = 0,  // a walk or box move was asked for and none exists
  Route = 1,    // the path holds the letters to perform
  NoMove = 2,   // nothing to move; the selection may have changed
};

// What a left click on cell (row, col) means in Game mode. Without a selected
// box: a floor or destination cell asks for a walk there, a box becomes
// selected, anything else does nothing. With one: a floor, destination or
// pusher cell asks for the selected box to be brought there, the selected box
// itself clears the selection, another box is selected instead, anything else
// does nothing. Only the selection changes here; no step is performed, and
// path is written only when the answer is Route. Clicks outside rows and
// columns 1..48 do nothing.
ClickOutcome InterpretClick(GameState& game, int row, int col, WalkPath& path);

}  // namespace kistrel
