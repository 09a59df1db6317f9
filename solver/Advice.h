// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Board.h"
#include "solver/Solver.h"

// What the game window asks of the solver: a solution from the position on
// the board as it stands, and the squares and boxes that can never be
// brought home. A small interface meant to stay as it is while the search
// behind it changes.
namespace kistrel::solver {

// A search from the board as it stands, with kistrel-solve's limits unless
// the caller sets others.
struct PositionSearch {
  double seconds = kDefaultSeconds;
  std::size_t memoryBytes = kDefaultMemoryMB << 20;
  int threads = DefaultThreads();
  // Set from another thread (a Cancel button): the search ends within a
  // few milliseconds, well inside 0.1 s, with the verdict Cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the calling thread about four times a second while the search
  // runs, with the seconds so far and the positions stored.
  std::function<void(double seconds, std::uint64_t positions)> progress;
};

// Searches for a solution from the board's position: a game in the middle
// as well as a puzzle's start (boxes on destinations count as they stand,
// the pusher where it is). The report's letters play from that position to
// a solve, checked by the game's rules; a board that is already solved
// answers Solved with no letters. NoSolution means none exists from here
// (or the boxes are stuck: see FrozenBoxes and DeadSquares); Illegal, with
// the legality, a board the game would refuse.
SolveReport SearchFromPosition(const Board& board, const PositionSearch& search);

// The cells of the pusher's area from which no box, alone on the board, can
// ever reach a destination, in row-major order. A box on one of them is
// lost whatever else happens. Cells under boxes and the pusher count like
// any floor; destinations are never dead. Nothing for a board the game
// would refuse.
std::vector<Position> DeadSquares(const Board& board);

// The boxes off a destination that can never move again, in row-major
// order: frozen where they stand by walls, by other frozen boxes, or with
// only dead squares to move to, and the boxes that stand where the pusher
// can never come. The position cannot be solved while there is one.
std::vector<Position> FrozenBoxes(const Board& board);

// The two above for a game that moves its boxes around: the puzzle's walls
// and destinations are analysed once, and each position's frozen boxes are
// then found by the freeze rule alone, a few steps per box. Read-only once
// made, so threads may share one.
class PuzzleAnalysis {
 public:
  explicit PuzzleAnalysis(const Board& board);
  ~PuzzleAnalysis();
  PuzzleAnalysis(const PuzzleAnalysis&) = delete;
  PuzzleAnalysis& operator=(const PuzzleAnalysis&) = delete;

  // Whether the board has the walls, destinations and other fixed cells of
  // the analysed one, wherever its boxes and pusher stand.
  bool fits(const Board& board) const;
  const std::vector<Position>& deadSquares() const { return dead_; }
  // The frozen boxes of the board, which fits the analysis.
  std::vector<Position> frozenBoxes(const Board& board) const;

 private:
  struct Analysed;
  std::unique_ptr<const Analysed> analysed_;
  std::vector<Position> dead_;
};

}  // namespace kistrel::solver
