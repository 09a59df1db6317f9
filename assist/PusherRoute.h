// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "core/Board.h"
#include "core/GameState.h"

namespace kistrel {

// The longest shortest walk inside the 48 x 48 playable area: every other
// cell of the area visited once.
inline constexpr int kLongestWalk = kLastCell * kLastCell - 1;

// Every one of the 2500 cells of destination takes the source's character.
void CopyBoard(const Board& source, Board& destination);

// Shortest walk of the pusher on scratch to the target cell, over floor and
// destination cells only, as lower-case letters with a terminator in path.
// Among equal shortest walks the one found first with the neighbour order
// up, down, left, right is given, so the same board always gives the same
// walk. Answers 1 with the walk in path (empty when the target is the
// pusher's own cell); 0 when the target cannot be reached, when the board has
// no pusher inside the playable area, or when the walk and its terminator do
// not fit into path. On 0 path is unchanged.
//
// The board is consumed: every reached cell is marked "#", which is what
// keeps the search from entering a cell twice.
int FindPusherRoute(Board& scratch, int targetRow, int targetCol, std::span<char> path);

// FindPusherRoute on a copy of the game's board; the game is not changed.
int RoutePusherTo(const GameState& game, int targetRow, int targetCol, std::span<char> path);

}  // namespace kistrel
