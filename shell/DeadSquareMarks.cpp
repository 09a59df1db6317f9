// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DeadSquareMarks.h"

#include <cstring>

namespace kistrel {

DeadSquareMarks::Analysed::Analysed(const Board& board) : analysis(board) {
  for (const Position& cell : analysis.deadSquares()) dead.dead.set(static_cast<std::size_t>(Board::index(cell.row, cell.col)));
}

bool DeadSquareMarks::boxesMovedSince(const Board& board) const {
  // Compared a row at a time: most rows are as they were.
  for (int row = 0; row < kBoardSize; ++row) {
    const char* now = board.cells.data() + Board::index(row, 0);
    const char* before = lastBoard_.cells.data() + Board::index(row, 0);
    if (std::memcmp(now, before, kBoardSize) == 0) continue;
    for (int col = 0; col < kBoardSize; ++col) {
      if (now[col] != before[col] && (board.isBox(row, col) || lastBoard_.isBox(row, col))) return true;
    }
  }
  return false;
}

BoardMarks DeadSquareMarks::marksOf(const Board& board, bool sameFixedCells) {
  std::lock_guard lock(mutex_);
  // The board asked about last, as a paint cycle after a step asks again:
  // neither its cells nor its marks need a second look.
  if (remembered_ && board.cells == lastBoard_.cells) return lastMarks_;
  if (!analysed_ || (!sameFixedCells && !analysed_->analysis.fits(board))) {
    analysed_ = std::make_shared<const Analysed>(board);
    remembered_ = false;
  }
  if (remembered_ && !boxesMovedSince(board)) return lastMarks_;
  BoardMarks marks = analysed_->dead;
  for (const Position& box : analysed_->analysis.frozenBoxes(board)) {
    marks.frozen.set(static_cast<std::size_t>(Board::index(box.row, box.col)));
  }
  lastBoard_ = board;
  lastMarks_ = marks;
  remembered_ = true;
  return marks;
}

}  // namespace kistrel
