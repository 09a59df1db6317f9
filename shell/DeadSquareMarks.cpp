// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DeadSquareMarks.h"

namespace kistrel {

DeadSquareMarks::Analysed::Analysed(const Board& board) : analysis(board) {
  for (const Position& cell : analysis.deadSquares()) dead.dead.set(static_cast<std::size_t>(Board::index(cell.row, cell.col)));
}

BoardMarks DeadSquareMarks::marksOf(const Board& board, bool sameFixedCells) {
  std::shared_ptr<const Analysed> analysed;
  {
    std::lock_guard lock(mutex_);
    if (!analysed_ || (!sameFixedCells && !analysed_->analysis.fits(board))) {
      analysed_ = std::make_shared<const Analysed>(board);
    }
    analysed = analysed_;
  }
  BoardMarks marks = analysed->dead;
  for (const Position& box : analysed->analysis.frozenBoxes(board)) {
    marks.frozen.set(static_cast<std::size_t>(Board::index(box.row, box.col)));
  }
  return marks;
}

}  // namespace kistrel
