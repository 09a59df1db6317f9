// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayCommands.h"

#include "assist/SolutionFile.h"
#include "resources/CommandIds.h"
#include "shell/MenuState.h"
#include "shell/ModeSwitch.h"
#include "shell/View.h"

namespace kistrel {

void ModeReplayCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  program.game.restart();
  if (LoadStoredSolution(program.game, program.puzzlePath, SolutionCriterion::Moves) == 0) {
    program.platform.messageBox(true, "Not solved yet.", "Error", platform::MessageIcon::None,
                                platform::MessageButtons::Ok);
    program.platform.sendCommand(command::ReOpen);
    return;
  }
  SwitchMode(program, AppMode::Replay, ModeDisplay::Puzzle);
}

void ReplayCriterionCommand(Program& program, int criterion) {
  program.game.restart();
  LoadStoredSolution(program.game, program.puzzlePath, static_cast<SolutionCriterion>(criterion));
  view::refreshPuzzleView(program);
  MarkReplayCriterion(program, program.mode, criterion);
}

}  // namespace kistrel
