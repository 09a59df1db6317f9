// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/StepRunner.h"

#include <thread>
#include <utility>

#include "assist/SegmentLength.h"
#include "resources/CommandIds.h"
#include "shell/MenuState.h"
#include "shell/StepCommands.h"
#include "shell/View.h"

namespace kistrel {

namespace {

bool stopRequested(const Program& program) { return program.stopWorker.load(std::memory_order_acquire); }

// The last step, on the user-interface thread: an ordinary command.
void sendLastCommand(Program& program, const StepRun& run) {
  if (run.lastCommand != 0) program.platform.sendCommand(run.lastCommand);
}

// The worker's side of a run. Each step goes through the live game's door,
// and the repaint is made from a snapshot taken right after it: with the gate
// shut nothing else changes the game in between.
// The gate stays shut to the end: the worker hands its end over to the
// user-interface thread, which opens the gate and takes the last step in one
// go, since that command's handler acts only while the gate is open. The
// keys and clicks the desktop received meanwhile are handled before the
// hand-over, with the gate still shut, so they have no effect at all and
// none comes between the gate and the last step.
void stepThread(Program& program, const StepRun& run) {
  for (int index = 0; index + 1 < run.length; ++index) {
    if (stopRequested(program)) break;
    run.step(program.game, index);
    view::RedrawBoard(program, program.game.snapshot());
  }
  const bool handedOver = !stopRequested(program) && program.platform.sendTask([&program, &run] {
    program.setInputState(InputState::Idle);
    UpdateMenuState(program, program.mode);
    sendLastCommand(program, run);
  });
  // The window is going away: nothing more is sent, and nothing waits at the gate.
  if (!handedOver) program.setInputState(InputState::Idle);
}

// The gate is closed before the worker exists, so that no command slips in
// between. A previous worker may still be waiting for its last step to be
// handled here (the gate is open from the start of that step); joining it
// on this thread could wait forever, so the new worker joins it before its
// first step instead.
void startWorker(Program& program, StepRun run, AnimationTarget target) {
  program.animationTarget = target;
  program.setInputState(InputState::Animating);
  // The Tools items are grayed while the walk runs.
  UpdateMenuState(program, program.mode);
  std::thread previous = std::move(program.worker);
  program.worker = std::thread([&program, previous = std::move(previous), run = std::move(run)]() mutable {
    if (previous.joinable()) previous.join();
    stepThread(program, run);
  });
}

StepRun repeatedRun(int length, void (LiveGame::*step)(), int lastCommand) {
  return StepRun{length, [step](LiveGame& game, int) { (game.*step)(); }, lastCommand};
}

}  // namespace

StepRun FastRedoRun(const GameState& game) {
  return repeatedRun(RedoSegmentLength(game), &LiveGame::redo, command::Redo);
}

StepRun FastUndoRun(const GameState& game) {
  return repeatedRun(UndoSegmentLength(game), &LiveGame::undo, command::Undo);
}

StepRun WalkRun(std::string letters) {
  const int length = static_cast<int>(letters.size());
  const int last = letters.empty() ? 0 : StepCommandFor(letters.back());
  return StepRun{length,
                 [letters = std::move(letters)](LiveGame& game, int index) {
                   game.step(letters[static_cast<std::size_t>(index)]);
                 },
                 last};
}

void RunSteps(Program& program, StepRun run, AnimationTarget target) {
  if (run.length > kInPlaceStepLimit) {
    startWorker(program, std::move(run), target);
    return;
  }
  for (int index = 0; index + 1 < run.length; ++index) {
    run.step(program.game, index);
    view::RedrawCells(program);
  }
  sendLastCommand(program, run);
}

void RunWalkPath(Program& program) {
  RunSteps(program, WalkRun(std::string(WalkPathText(program.walkPath))), AnimationTarget::BoardView);
}

}  // namespace kistrel
