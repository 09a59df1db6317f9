// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "solver/Level.h"
#include "solver/Search.h"

namespace kistrel::solver {

// Turns a push solution into move letters from the board's start position:
// before each push the pusher takes the shortest walk to the cell behind the
// box (among equally short ones the first in the order up, down, left,
// right). Nothing when a step does not play as planned, which a push
// solution of this level never causes.
std::optional<std::string> expandPushes(const Board& start, const Level& level, const std::vector<PushStep>& pushes);

// Plays the letters through a fresh GameState from the board's start: every
// letter must be recorded as the step it names, and the puzzle must be solved
// after the last one (not before). Letters beyond a history's 9999 fail.
bool replaySolves(const Board& start, std::string_view moves);

// The pushes among the letters.
int countPushes(std::string_view moves);

}  // namespace kistrel::solver
