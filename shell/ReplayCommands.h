// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assist/SolutionFile.h"
#include "shell/Program.h"

// Replay mode: one of the four stored best solutions loaded as a future to be
// redone from the puzzle's start, stepped through with Redo, Undo, Fast Redo
// and Fast Undo (and clicks on the board).
namespace kistrel {

// 40025: from Game mode, the game so far is dropped and the best solution by
// moves is shown from the start; a puzzle never solved gets "Not solved yet."
// and is opened again in Game mode.
void ModeReplayCommand(Program& program);
// 40027..40030: stored solution 1 By Move .. 4 By Box from the start, its
// item marked. With the solution file gone meanwhile, the start position
// with an empty history.
void ReplayCriterionCommand(Program& program, int criterion);

// The game taken back to its start with the stored solution of the criterion
// as its redo tail (an empty history when the file holds none); false, with
// the history left empty, when the solution file cannot be read.
bool RestartWithStoredSolution(Program& program, SolutionCriterion criterion);

}  // namespace kistrel
