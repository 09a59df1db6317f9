// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/SegmentLength.h"

#include "core/BoxRun.h"
#include "core/MoveLetters.h"
#include "core/ScratchReplay.h"

namespace kistrel {

namespace {

// Where the pusher stands on the scratch board; (0, 0), in the ring, on a
// board without one, which steps nothing.
Position pusherOf(const ScratchBoard& board) { return board.pusher().value_or(Position{0, 0}); }

}  // namespace

int RedoSegmentLength(const GameState& game) {
  ScratchBoard board(game.board);
  MoveHistory history = game.history;
  if (history.atEnd()) return 0;
  int count = 0;
  bool pushSeen = false;
  bool stopped = false;
  BoxRuns runs;
  while (!stopped && !history.atEnd()) {
    const char letter = history.stepForward();
    board.step(letter);
    if (!isPushLetter(letter)) {
      ++count;
    } else if (!runs.startsRun(letter, pusherOf(board)) || !pushSeen) {
      ++count;
      pushSeen = true;
    } else {
      stopped = true;  // the first push of another box is not performed
    }
  }
  // Walks beyond the run belong to the next jump. When stopped, the cursor
  // stands on the other box's push and the walks lie just before it.
  if (stopped || pushSeen) {
    int at = stopped ? history.cursor - 1 : history.cursor;
    while (count > 0 && at >= 1 && isWalkLetter(history.letters[at])) {
      --count;
      --at;
    }
  }
  return count;
}

int UndoSegmentLength(const GameState& game) {
  ScratchBoard board(game.board);
  MoveHistory history = game.history;
  if (history.atStart()) return 0;
  int count = 0;
  bool pushSeen = false;
  BoxRuns runs;
  while (!history.atStart()) {
    const Position after = pusherOf(board);  // right after the letter taken back now
    const char letter = history.stepBack();
    board.unstep(letter);
    if (!isPushLetter(letter)) {
      ++count;
      continue;
    }
    if (runs.endsRun(letter, after) && pushSeen) break;  // the previous box's last push stays done
    ++count;
    pushSeen = true;
  }
  return count;
}

}  // namespace kistrel
