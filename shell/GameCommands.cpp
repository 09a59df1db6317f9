#include "shell/GameCommands.h"

#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "assist/SegmentLength.h"
#include "assist/SolutionFile.h"
#include "assist/ui/WalkingThreads.h"
#include "display/BoardPainter.h"
#include "display/StatusBar.h"
#include "resources/CommandIds.h"
#include "shell/Commands.h"
#include "shell/MenuState.h"

namespace kistrel {

static_assert(kInputIdle == static_cast<int>(InputState::Idle));
static_assert(kInputAnimating == static_cast<int>(InputState::Animating));

using platform::MessageButtons;
using platform::MessageIcon;

namespace {

bool inPlay(const Program& program) {
  return program.mode == AppMode::Game || program.mode == AppMode::Replay;
}

void redrawAfterMove(Program& program) {
  RedrawAfterMove(program.platform, program.snapshot(), program.tiles.bitmap());
}

WorkerLink linkOf(Program& program) {
  return WorkerLink{
      program.game,
      program.gameMutex,
      program.inputState,
      program.stopWorker,
      [&program](const GameState& snapshot) {
        RedrawBoard(program.platform, snapshot, program.tiles.bitmap());
      },
      [&program](int number) { return program.platform.sendCommand(number); },
  };
}

// The gate is closed before the worker exists, so that no command slips in
// between. A previous worker may have opened the gate and still be waiting
// for its last command to be handled here; joining it on this thread could
// wait forever, so the new worker joins it before its first step instead.
template <typename Body>
void startWorker(Program& program, AnimationTarget target, Body body) {
  program.animationTarget = target;
  program.setInputState(InputState::Animating);
  std::thread previous = std::move(program.worker);
  program.worker = std::thread(
      [link = linkOf(program), previous = std::move(previous), body = std::move(body)]() mutable {
        if (previous.joinable()) previous.join();
        body(link);
      });
}

// Solve detection after a step or a redo in Game mode: the solution file is
// brought up to date and the player told the outcome.
void reportSolution(Program& program) {
  const SolutionUpdate result = UpdateSolutionFile(program.game, program.puzzlePath);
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

// Fast Undo and Fast Redo: long jumps go to a worker; short ones are taken
// here, all but the last letter, which the ordinary command takes so that the
// counters are rewritten (and, for a redo, the solve detection runs).
template <typename Length, typename Step>
void fastJump(Program& program, Length length, Step step, void (*thread)(const WorkerLink&),
              int lastCommand) {
  const int letters = length(program.game);
  if (letters > kInPlaceStepLimit) {
    startWorker(program, AnimationTarget::MainWindow, thread);
    return;
  }
  for (int i = 1; i < letters; ++i) {
    step(program.game);
    RedrawCells(program.platform, program.snapshot(), program.tiles.bitmap());
  }
  program.platform.sendCommand(lastCommand);
}

// The walking thread, the board view as animation target. The worker walks
// its own copy: the buffer is free for the next click as soon as the gate
// opens again.
void startWalk(Program& program) {
  std::string letters(WalkPathText(program.walkPath));
  startWorker(program, AnimationTarget::BoardView,
              [letters = std::move(letters)](const WorkerLink& link) { WalkThread(link, letters); });
}

}  // namespace

void StepCommand(Program& program, char direction) {
  if (program.mode != AppMode::Game) return;
  program.game.moveToward(direction);
  redrawAfterMove(program);
  // Also after a blocked step: it may meet a board that was solved already.
  if (!program.game.isSolved()) return;
  reportSolution(program);
  program.platform.sendCommand(command::Close);
  program.platform.sendCommand(command::Next);
}

void UndoCommand(Program& program) {
  if (!inPlay(program)) return;
  program.game.undo();
  redrawAfterMove(program);
}

void RedoCommand(Program& program) {
  if (inPlay(program)) {
    program.game.redo();
    redrawAfterMove(program);
  }
  if (!program.game.isSolved() || program.mode != AppMode::Game) return;
  reportSolution(program);
  // A solved game turns into a replay of the best solution by moves.
  program.mode = AppMode::Replay;
  ShowModeName(program, program.mode);
  UpdateMenuState(program, program.mode);
  program.game.restart();
  LoadStoredSolution(program.game, program.puzzlePath, SolutionCriterion::Moves);
  RefreshPuzzleView(program.platform, program.snapshot(), program.tiles.bitmap(), program.puzzlePath);
  MarkReplayCriterion(program, program.mode, static_cast<int>(SolutionCriterion::Moves));
}

void RestartCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  program.game.restart();
  redrawAfterMove(program);
}

void FastUndoCommand(Program& program) {
  fastJump(program, UndoSegmentLength, [](GameState& game) { game.undo(); }, FastUndoThread,
           command::Undo);
}

void FastRedoCommand(Program& program) {
  fastJump(program, RedoSegmentLength, [](GameState& game) { game.redo(); }, FastRedoThread,
           command::Redo);
}

void PerformWalk(Program& program) {
  const std::string_view letters = WalkPathText(program.walkPath);
  if (letters.size() > static_cast<std::size_t>(kInPlaceStepLimit)) {
    startWalk(program);
    return;
  }
  if (letters.empty()) return;
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
    program.game.moveToward(letters[i]);
    RedrawCells(program.platform, program.snapshot(), program.tiles.bitmap());
  }
  if (const int last = StepCommandFor(letters.back()); last != 0) program.platform.sendCommand(last);
}

}  // namespace kistrel
