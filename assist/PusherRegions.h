// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"

namespace kistrel {

// Answers, for a board with one movable box taken off, whether the pusher can
// walk from one cell to another while that box stands on a given cell, in
// constant time per question.
//
// The passable cells (floor and destination inside the playable area) are
// analysed once with a depth-first search. A box on cell b cuts b's part of
// the board into pieces: each search child c of b whose subtree has no edge
// around b to an earlier cell (low(c) >= order(b)) is a piece of its own,
// and everything else is the one remaining piece. Two cells other than b are
// joined exactly when they lie in the same piece.
class PusherRegions {
 public:
  static constexpr int kCells = kBoardSize * kBoardSize;

  // Reads which cells are passable; all other cells count as walls.
  void analyse(const Board& board);

  bool passable(int cell) const { return order_[cell] >= 0; }

  // Whether the pusher can walk from `from` to `to` with the box on `box`.
  // All three are passable cells and from and to differ from box.
  bool joinedAround(int box, int from, int to) const;

 private:
  // The piece of `cell` when the box stands on `box`: the search child of box
  // whose subtree it is, or -1 for the remaining piece.
  int pieceAround(int box, int cell) const;

  std::array<std::int16_t, kCells> order_;      // discovery number; -1: not passable
  std::array<std::int16_t, kCells> low_;        // lowest number a back edge of the subtree reaches
  std::array<std::int16_t, kCells> last_;       // highest discovery number inside the subtree
  std::array<std::int16_t, kCells> parent_;     // search parent; -1 for a root
  std::array<std::int16_t, kCells> component_;  // root of the connected region
};

}  // namespace kistrel
