// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/GameState.h"

namespace kistrel {

// How many letters Fast Redo performs from the cursor: the walk to the next
// box, then that box's run of pushes with the walks between them, up to the
// run's last push. Walks after the run are left for the next jump; with no
// push ahead, every remaining letter. 0 at the end of the history. Worked out
// on copies: the game is not changed.
int RedoSegmentLength(const GameState& game);

// How many letters Fast Undo takes back from the cursor: the walks after the
// last push, the last box's run of pushes with the walks between them, and
// the walk that led to the run, back to the previous box's last push or to
// the start. 0 at the start of the history. The game is not changed.
int UndoSegmentLength(const GameState& game);

}  // namespace kistrel
