// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "assist/WalkPath.h"
#include "core/Board.h"

namespace kistrel {

// Finds how the pusher brings the box on (boxRow, boxCol) to the target with
// the fewest pushes of that box alone; every other box stays put and counts
// as an obstacle. Each walk between two pushes is the shortest walk of
// FindPusherRoute, and among routes with equally few pushes the search order
// decides: earlier search states first, and the pushes of one state in the
// order Up, Down, Left, Right.
//
// Answers 1 with the letters in path (lower-case walks, upper-case pushes,
// ending with a push, terminated); 0 when the cell holds no box, when the
// target is neither walkable nor the pusher's cell, when the board does not
// hold exactly one pusher, when no route exists, or when the route and its
// terminator would not fit path (a WalkPath: 9999 letters). On 0 path is
// unchanged. The board is only read.
//
// The search never runs out of room: it keeps a state for every box cell
// and side, and the walks for the route it settles on are worked out last.
int FindBoxRoute(const Board& board, int boxRow, int boxCol, int targetRow, int targetCol,
                 std::span<char> path);

}  // namespace kistrel
