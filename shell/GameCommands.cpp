// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <string_view>

#include "assist/SolutionFile.h"
#include "resources/CommandIds.h"
#include "shell/Commands.h"
#include "shell/InstallLayout.h"
#include "shell/ModeSwitch.h"
#include "shell/ReplayCommands.h"
#include "shell/StepRunner.h"
#include "shell/View.h"

namespace kistrel {

using platform::MessageButtons;
using platform::MessageIcon;

namespace {

bool inPlay(const Program& program) {
  return program.mode == AppMode::Game || program.mode == AppMode::Replay;
}

// Solve detection after a step or a redo in Game mode: the solution file is
// brought up to date and the player told the outcome.
void reportSolution(Program& program) {
  // An installed game keeps its folders as the system installed them, also
  // for the superuser: a bundled puzzle opened there is solved as anyone
  // else solves it, without a solution file (the player's own copy of it
  // keeps its solutions).
  const SolutionUpdate result = IsInInstalledFolders(program.installation, program.puzzlePath)
                                    ? SolutionUpdate::WriteFailed
                                    : UpdateSolutionFile(program.game.snapshot(), program.puzzlePath);
  std::string_view text;
  switch (result) {
    case SolutionUpdate::Created:
      text = "Congratulations,you have solved this puzzle for the first time,a solution file was create.";
      break;
    case SolutionUpdate::Rewritten:
      text = "You achieved a better solution,the solution file has been rewritten.";
      break;
    case SolutionUpdate::Unchanged:
      text = "You did not achieved a new or better solution.";
      break;
    case SolutionUpdate::WriteFailed:
      // Saying "written" here would claim solutions are kept that are not.
      program.platform.messageBox(true, "The solution file could not be written.", "Error",
                                  MessageIcon::None, MessageButtons::Ok);
      return;
  }
  program.platform.messageBox(true, text, "Kistrel", MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace

void StepCommand(Program& program, char direction) {
  if (program.mode != AppMode::Game) return;
  program.game.step(direction);
  view::RedrawAfterMove(program);
  // Also after a blocked step: it may meet a board that was solved already.
  if (!program.game.isSolved()) return;
  reportSolution(program);
  program.platform.sendCommand(command::Close);
  program.platform.sendCommand(command::Next);
}

void UndoCommand(Program& program) {
  if (!inPlay(program)) return;
  program.game.undo();
  view::RedrawAfterMove(program);
}

void RedoCommand(Program& program) {
  if (inPlay(program)) {
    program.game.redo();
    view::RedrawAfterMove(program);
  }
  // At the solved end of a replay nothing more happens.
  if (!program.game.isSolved() || program.mode != AppMode::Game) return;
  reportSolution(program);
  // A solved game turns into a replay of the best solution by moves.
  RestartWithStoredSolution(program, SolutionCriterion::Moves);
  SwitchMode(program, AppMode::Replay, ModeDisplay::Puzzle);
}

void RestartCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  program.game.restart();
  view::RedrawAfterMove(program);
}

// The commands look at no mode: in None and Edit the menu grays them, and
// with nothing to undo or redo their last step changes nothing.
void FastUndoCommand(Program& program) {
  RunSteps(program, FastUndoRun(program.game.snapshot()), AnimationTarget::MainWindow);
}

void FastRedoCommand(Program& program) {
  RunSteps(program, FastRedoRun(program.game.snapshot()), AnimationTarget::MainWindow);
}

}  // namespace kistrel
