// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>

#include "core/Board.h"
#include "display/BoardMarks.h"
#include "solver/Advice.h"

// The marks of dead squares and frozen boxes for the board view, from the
// solver's own analyses of the puzzle shown. The puzzle is analysed once,
// when a board of other walls or destinations is first marked; each
// position's frozen boxes then cost a few steps per box. Any thread that
// draws may ask.
namespace kistrel {

class DeadSquareMarks {
 public:
  // The marks of the board. `sameFixedCells`: the caller knows the walls and
  // destinations are those it asked with last (a step was made), so the
  // analysis is not compared with the board again.
  BoardMarks marksOf(const Board& board, bool sameFixedCells);

 private:
  struct Analysed {
    explicit Analysed(const Board& board);
    solver::PuzzleAnalysis analysis;
    BoardMarks dead;  // the dead squares alone
  };

  // Whether a box stands elsewhere on the board than on the last one asked
  // about: a walk moves none, and its marks are the last ones.
  bool boxesMovedSince(const Board& board) const;

  std::mutex mutex_;
  std::shared_ptr<const Analysed> analysed_;
  Board lastBoard_{};
  BoardMarks lastMarks_{};
  bool remembered_ = false;
};

}  // namespace kistrel
