// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/GameState.h"
#include "shell/Program.h"

// The one runner of step sequences: Fast Undo, Fast Redo and the mouse walk.
// A run takes every step but the last on the live game itself, repainting
// after each, then hands the last step to the main window as an ordinary
// command, so that the counters, the solve detection and the solution file
// update always run there, on the user-interface thread. Runs of up to 100
// steps are taken in place; longer ones on the one worker, behind the input
// gate.
namespace kistrel {

// Longest run still taken in place; longer ones go to the worker.
inline constexpr int kInPlaceStepLimit = 100;

struct StepRun {
  int length = 0;  // steps, the last one included
  // Takes step `index` (0 .. length - 2) on the live game.
  std::function<void(LiveGame& game, int index)> step;
  // What the last step becomes; 0 sends nothing.
  int lastCommand = 0;
};

// Fast Redo from a snapshot of the live game: the letters of
// RedoSegmentLength redone, the last as Redo (sent even when nothing is left
// to redo).
StepRun FastRedoRun(const GameState& game);
// Fast Undo: the letters of UndoSegmentLength taken back, the last as Undo.
StepRun FastUndoRun(const GameState& game);
// A walk or box move: each letter's move, the last as the step command of its
// direction (a last letter of no direction sends nothing).
StepRun WalkRun(std::string letters);

// Takes the run. In place, each step but the last is followed by the redraw
// of the cells; on the worker (more than kInPlaceStepLimit steps), each is
// followed by a full redraw from a snapshot taken right after the step, and
// the gate stays shut until the user-interface thread takes
// the last step: it opens the gate and sends the last command in one go,
// after the keys and clicks received meanwhile have been handled, and so
// ignored. The target is the window the worker reports to. The worker ends
// at its next step once the main window is going away, sending nothing more.
void RunSteps(Program& program, StepRun run, AnimationTarget target);

// The route of a click, from the program's walk path, reported to the board
// view when it runs on the worker.
void RunWalkPath(Program& program);

}  // namespace kistrel
