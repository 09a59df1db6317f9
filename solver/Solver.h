// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "solver/Search.h"

namespace kistrel::solver {

enum class Verdict {
  Solved,
  NoSolution,   // the whole space was searched, or a box or destination lies out of reach
  TimeLimit,
  MemoryLimit,
  Illegal,      // checkLegal refused the board: see legality
  TooLong,      // a solution needs more than the game's 9999 moves (the one found, or any there may be)
  CheckFailed,  // a solution was found but did not replay as a solve: never expected
};

struct SolveOptions {
  double seconds = 60;
  std::size_t memoryBytes = std::size_t{2} << 30;
  // Searches of different greed run side by side, one per thread; the first
  // solution found ends them all. One thread runs A*, which finds the fewest
  // pushes.
  int threads = 1;
  // The first searches of the portfolio, when a caller wants other ones
  // (the benchmark measures techniques this way).
  std::vector<SearchConfig> configs;
  // Called now and then from the calling thread with the seconds so far and
  // the states stored by all searches together.
  std::function<void(double, std::uint64_t)> progress;
};

struct SolveReport {
  Verdict verdict = Verdict::NoSolution;
  LegalityResult legality = LegalityResult::Legal;
  std::string moves;  // the solution's letters, replayed through GameState before they are reported
  int moveCount = 0;
  int pushCount = 0;
  double seconds = 0;
  std::uint64_t states = 0;
  std::size_t peakBytes = 0;
};

// The searches a portfolio of n threads runs, in order.
std::vector<SearchConfig> portfolio(int threads);

// Searches for a solution of the board's puzzle.
SolveReport SolvePuzzle(const Board& board, const SolveOptions& options);

}  // namespace kistrel::solver
