// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/ClickInterpretation.h"

#include "assist/BoxRoute.h"
#include "assist/PusherRoute.h"

namespace kistrel {

// Sorts a click by whether a box is selected and then by the clicked cell: walk requests go to
// RoutePusherTo, box moves to FindBoxRoute, and clicks on boxes only change the selection and end
// in NoMove.
ClickOutcome InterpretClick(GameState& game, int row, int col, WalkPath& path) {
  if (row < kFirstCell || row > kLastCell || col < kFirstCell || col > kLastCell) {
    return ClickOutcome::NoMove;
  }
  const Board& board = game.board;
  if (!game.hasSelection()) {
    if (board.isWalkable(row, col)) {
      return RoutePusherTo(game, row, col, path) != 0 ? ClickOutcome::Route : ClickOutcome::NoRoute;
    }
    if (board.isBox(row, col)) {
      game.selectedRow = row;
      game.selectedCol = col;
    }
    return ClickOutcome::NoMove;
  }
  // The selection stays through a box route: the steps that perform it carry
  // it along with the box.
  if (board.isWalkable(row, col) || board.isPusher(row, col)) {
    // A 0 here also covers a route too long for path, so NoRoute does not prove the target
    // unreachable.
    return FindBoxRoute(board, game.selectedRow, game.selectedCol, row, col, path) != 0
               ? ClickOutcome::Route
               : ClickOutcome::NoRoute;
  }
  if (board.isBox(row, col)) {
    if (row == game.selectedRow && col == game.selectedCol) {
      game.clearSelection();
    } else {
      // Overwriting both coordinates drops the previous box without clearing first.
      game.selectedRow = row;
      game.selectedCol = col;
    }
  }
  return ClickOutcome::NoMove;
}

}  // namespace kistrel
