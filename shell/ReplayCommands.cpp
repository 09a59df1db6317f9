// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayCommands.h"

#include "resources/CommandIds.h"
#include "shell/MenuState.h"
#include "shell/ModeSwitch.h"
#include "shell/View.h"

namespace kistrel {

// The result tells only whether the file was read, so a readable file without a solution for this
// criterion still gives true.
bool RestartWithStoredSolution(Program& program, SolutionCriterion criterion) {
  program.game.restart();
  const StoredLine stored = ReadStoredLine(program.puzzlePath, criterion);
  if (stored.letters) program.game.setRedoTail(*stored.letters);
  return stored.fileRead;
}

void ModeReplayCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  // The restart has already dropped the game by the time this fails, so the puzzle is opened
  // again; the mode is still Game.
  if (!RestartWithStoredSolution(program, SolutionCriterion::Moves)) {
    program.platform.messageBox(true, "Not solved yet.", "Error", platform::MessageIcon::None,
                                platform::MessageButtons::Ok);
    program.platform.sendCommand(command::ReOpen);
    return;
  }
  // Switched last, so that the full refresh draws the start position with the solution already
  // loaded.
  SwitchMode(program, AppMode::Replay, ModeDisplay::Puzzle);
}

void ReplayCriterionCommand(Program& program, int criterion) {
  // The result is ignored, so view and mark follow even without a file.
  RestartWithStoredSolution(program, static_cast<SolutionCriterion>(criterion));
  view::RefreshPuzzleView(program);
  MarkReplayCriterion(program, program.mode, criterion);
}

}  // namespace kistrel
