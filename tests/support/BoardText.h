// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"

namespace kistrel::test_support {

// A board whose rows start at (1, 1), everything else blank.
template <typename Rows>
Board boardFromRows(const Rows& rows) {
  Board board;
  board.clear();
  int row = 1;
  for (std::string_view text : rows) {
    for (std::size_t i = 0; i < text.size(); ++i) board.setCell(row, 1 + static_cast<int>(i), text[i]);
    ++row;
  }
  return board;
}

inline Board boardFrom(std::initializer_list<std::string_view> rows) { return boardFromRows(rows); }
inline Board boardFrom(const std::vector<std::string_view>& rows) { return boardFromRows(rows); }

// Rows 1..n of the board as texts without trailing spaces, joined by "|".
inline std::string rowsOf(const Board& board, int rows) {
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    if (row > 1) out += '|';
    out += board.rowText(row).view();
  }
  return out;
}

}  // namespace kistrel::test_support
