// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/GameState.h"
#include "core/HistoryCounts.h"

namespace kistrel::test {

// The box-change count in its plain form, step for step as it is defined:
// the done letters taken back one by one on copies of the board and the
// history, the pusher searched for on the whole grid before each. Far too
// slow for every keypress of a long game, but its answers are the ones the
// game and the status bar must give.
inline int ReferenceBoxChangeCount(const GameState& game) {
  Board copy = game.board;
  MoveHistory moves = game.history;
  Position previous{0, 0};
  int count = 0;
  while (!moves.atStart()) {
    const auto position = copy.findPusher();
    const char letter = moves.stepBack();
    copy.unstep(letter);
    if (!isPushLetter(letter) || !position) continue;
    const Position d = directionOf(letter);
    const Position boxLeftAt{position->row + d.row, position->col + d.col};
    if (!(previous == boxLeftAt)) ++count;
    previous = *position;
  }
  return count;
}

// The four counts of the status bar, each by its definition.
inline GameCounts ReferenceCounts(const GameState& game) {
  return {game.history.moveCount(), game.history.pushCount(), game.history.lineCount(),
          ReferenceBoxChangeCount(game)};
}

}  // namespace kistrel::test
