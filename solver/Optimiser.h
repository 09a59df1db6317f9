// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Board.h"

namespace kistrel::solver {

// Which count a shorter solution must lower first; the other breaks ties.
enum class OptimiseCriterion { Moves, Pushes };

struct OptimiseLimits {
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::atomic<bool>* stop = nullptr;
  std::uint64_t windowStates = 50000;  // positions one window's search may store
};

struct OptimiseReport {
  std::string moves;  // the best solution known at the end, replayed through GameState
  bool improved = false;
  std::uint64_t states = 0;
};

// Shortens a solution of the board's puzzle: windows of consecutive pushes
// are searched again for a cheaper way between the same two positions
// (boxes and the pusher's cell), first short windows all along the solution,
// then ever longer ones up to the whole, until no window improves or the
// time is up. Fewest pushes are sought first for either criterion; for
// fewest moves a second pass follows on the best solution by moves found so
// far. The result is the best by the criterion of all solutions seen, so
// never worse than the given one, nor by moves than what the pushes
// criterion gives in the same time; a text that does not solve the puzzle
// is given back unchanged.
OptimiseReport OptimiseSolution(const Board& start, std::string_view moves, OptimiseCriterion criterion,
                                const OptimiseLimits& limits);

}  // namespace kistrel::solver
