// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/SegmentLength.h"

#include "core/MoveLetters.h"

namespace kistrel {

namespace {

// The cell next to `pusher` in the direction of a push letter: where the box
// of that push stands with the pusher right behind it.
Position aheadOf(Position pusher, char letter) {
  const Position d = directionOf(letter);
  return {pusher.row + d.row, pusher.col + d.col};
}

}  // namespace

int RedoSegmentLength(const GameState& game) {
  Board board = game.board;
  MoveHistory history = game.history;
  if (history.atEnd()) return 0;
  int count = 0;
  bool pushSeen = false;
  bool stopped = false;
  Position remembered{0, 0};
  while (!stopped && !history.atEnd()) {
    const char letter = history.stepForward();
    board.stepToward(letter);
    const Position pusher = board.findPusher().value_or(Position{0, 0});
    if (!isPushLetter(letter)) {
      ++count;
    } else if (pusher == remembered || !pushSeen) {
      // The pusher now stands where the box was: the box the run left there.
      ++count;
      pushSeen = true;
      remembered = aheadOf(pusher, letter);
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
  Board board = game.board;
  MoveHistory history = game.history;
  if (history.atStart()) return 0;
  int count = 0;
  bool pushSeen = false;
  Position remembered{0, 0};
  while (!history.atStart()) {
    const Position pusher = board.findPusher().value_or(Position{0, 0});
    const char letter = history.stepBack();
    board.unstep(letter);
    if (!isPushLetter(letter)) {
      ++count;
      continue;
    }
    // Before being taken back, the box of this push stood just ahead of the
    // pusher; after it, it stands where the pusher was.
    const Position boxCell = aheadOf(pusher, letter);
    if (boxCell == remembered || !pushSeen) {
      ++count;
      pushSeen = true;
      remembered = pusher;
    } else {
      break;  // the previous box's last push stays done
    }
  }
  return count;
}

}  // namespace kistrel
