// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/MoveLetters.h"

namespace kistrel {

// The one rule of box runs: a push moves the same box as an earlier push, and
// so continues that push's run, exactly when it starts where the earlier push
// left its box. Right after a push the pusher stands in the cell its box came
// from, and the box one cell further on in the push's direction; so each push
// is told here by its letter and the pusher's cell right after it. Walks
// between two pushes do not matter.
//
// The box changes of a game (the status bar's fourth count, the solution
// file's fourth criterion) are its runs; Fast Undo and Fast Redo jump by them.
inline bool continuesBoxRun(Position earlierPusherAfter, char earlierPush, Position laterPusherAfter) {
  const Position d = directionOf(earlierPush);
  return laterPusherAfter == Position{earlierPusherAfter.row + d.row, earlierPusherAfter.col + d.col};
}

// Follows the runs of pushes read one by one, in either direction, remembering
// the push read before. A plain value small enough to keep one per slot of a
// history. Reading one object in both directions has no meaning.
class BoxRuns {
 public:
  // Pushes read in the order they were made: true when this push moves
  // another box than the push before it and so starts a run (the first one
  // does).
  bool startsRun(char push, Position pusherAfter) {
    const bool starts = !any() || !continuesBoxRun(last(), push_, pusherAfter);
    remember(push, pusherAfter);
    return starts;
  }
  // Pushes read backwards from the last one: true when this push moves
  // another box than the push after it and so ends a run (the last one does).
  bool endsRun(char push, Position pusherAfter) {
    const bool ends = !any() || !continuesBoxRun(pusherAfter, push, last());
    remember(push, pusherAfter);
    return ends;
  }

 private:
  bool any() const { return push_ != 0; }
  Position last() const { return {row_, col_}; }
  void remember(char push, Position pusherAfter) {
    push_ = push;
    row_ = static_cast<std::int16_t>(pusherAfter.row);
    col_ = static_cast<std::int16_t>(pusherAfter.col);
  }

  // The push read before: its letter (0 while none) and the pusher's cell
  // right after it.
  std::int16_t row_ = 0;
  std::int16_t col_ = 0;
  char push_ = 0;
};

}  // namespace kistrel
