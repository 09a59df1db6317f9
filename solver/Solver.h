// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "solver/Deadline.h"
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
  Cancelled,    // the caller's cancel flag ended the run first
};

// The limits of a run unless a caller says otherwise; kistrel-solve's
// defaults too.
inline constexpr double kDefaultSeconds = 60;
inline constexpr std::size_t kDefaultMemoryMB = 2048;
// Threads of a portfolio: one per core, up to 4.
int DefaultThreads();

struct SolveOptions {
  double seconds = kDefaultSeconds;
  // When set, the end of the run instead of `seconds` after the call: a
  // caller that does more for the same puzzle (the optimiser) gives the one
  // deadline to all of it.
  std::optional<Clock::time_point> deadline;
  // For the searches of the run together: side by side they share it (see
  // MemoryPool).
  std::size_t memoryBytes = kDefaultMemoryMB << 20;
  // Set by another thread to end the run: it ends within a few milliseconds,
  // with Cancelled unless a solution was found first.
  const std::atomic<bool>* cancel = nullptr;
  // Searches of different kinds run side by side, one per thread (see
  // portfolio()); the first solution found ends them all. No promise of the
  // fewest pushes: that takes fewestPushes.
  int threads = 1;
  // Prove the fewest pushes instead: one A* search without the macros that
  // may skip the shortest way (threads and configs are not used). Slower on
  // large puzzles; a solution it reports has the fewest pushes there are.
  bool fewestPushes = false;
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
  // The solution is proven to have the fewest pushes (fewestPushes).
  bool fewestPushes = false;
};

// How the searches of one run ended, in the order they ended or were
// started; the run's verdict when none solved is what stopped the run.
struct SearchEnding {
  SearchOutcome outcome = SearchOutcome::Exhausted;
  bool usedMacros = false;
  bool cutLong = false;
};

// The verdict of a run without a solution: a search that tried every
// position without macros proves there is none, one that left out only
// positions too long for a game proves that any solution is too long. Else
// the clock stopped the run when it stopped any search or left no time for
// the search without macros (`outOfTime`), and memory only when it alone
// stopped every search.
Verdict verdictOf(const std::vector<SearchEnding>& endings, bool outOfTime);

// A* without the macros: it finds the fewest pushes, and when it tries
// every position without finding a solution there is none.
SearchConfig provingConfig();

// The searches a portfolio of n threads runs, in order.
std::vector<SearchConfig> portfolio(int threads);

// Searches for a solution of the board's puzzle.
SolveReport SolvePuzzle(const Board& board, const SolveOptions& options);

}  // namespace kistrel::solver
