#include "assist/ui/WalkingThreads.h"

#include "assist/SegmentLength.h"
#include "resources/CommandIds.h"

namespace kistrel {

namespace {

bool stopRequested(const WorkerLink& link) { return link.stopWorker.load(std::memory_order_acquire); }

// One step on the live state and the copy the repaint is made from, both
// under the lock; the repaint itself runs outside it.
template <typename Step>
bool stepAndRedraw(const WorkerLink& link, Step step) {
  if (stopRequested(link)) return false;
  GameState snapshot;
  {
    std::lock_guard lock(link.gameMutex);
    step(link.game);
    snapshot = link.game;
  }
  link.redraw(snapshot);
  return true;
}

// The gate opens before the last command is sent: that command's handler
// acts only while the gate is open. The release store publishes every step
// made so far to the user-interface thread.
void finish(const WorkerLink& link, int command) {
  link.inputState.store(kInputIdle, std::memory_order_release);
  if (command == 0 || stopRequested(link)) return;
  link.sendCommand(command);
}

template <typename Length, typename Step>
void fastJump(const WorkerLink& link, Length length, Step step, int lastCommand) {
  int letters = 0;
  {
    std::lock_guard lock(link.gameMutex);
    letters = length(link.game);
  }
  for (int i = 1; i < letters; ++i) {
    if (!stepAndRedraw(link, step)) return finish(link, 0);
  }
  finish(link, lastCommand);
}

}  // namespace

int StepCommandFor(char letter) {
  switch (letter) {
    case 'u': case 'U': return command::Up;
    case 'd': case 'D': return command::Down;
    case 'l': case 'L': return command::Left;
    case 'r': case 'R': return command::Right;
    default: return 0;
  }
}

void FastRedoThread(const WorkerLink& link) {
  fastJump(link, RedoSegmentLength, [](GameState& game) { game.redo(); }, command::Redo);
}

void FastUndoThread(const WorkerLink& link) {
  fastJump(link, UndoSegmentLength, [](GameState& game) { game.undo(); }, command::Undo);
}

void WalkThread(const WorkerLink& link, std::string_view letters) {
  if (letters.empty()) return finish(link, 0);
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
    const char letter = letters[i];
    if (!stepAndRedraw(link, [letter](GameState& game) { game.moveToward(letter); })) {
      return finish(link, 0);
    }
  }
  finish(link, StepCommandFor(letters.back()));
}

}  // namespace kistrel
