// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>

#include "core/Board.h"
#include "display/TileSet.h"

// Where the board's cells lie in the board view. The natural layout is the
// painter's own: cell (1, 1) at the view's top-left corner, every cell of the
// 48 x 48 grid at the tile size. Zoomed to the window, the puzzle is drawn at
// the largest whole multiple of the tile size at which it fits the view,
// centred, and nothing but its cells is drawn.
namespace kistrel {

struct BoardLayout {
  TileGeometry cell;  // a cell's size in the view: the tile size times the scale
  bool zoomed = false;
  int scale = 1;
  // Where cell (1, 1)'s top-left corner lies; outside the view (even to its
  // left or above it) when the puzzle does not start in row or column 1.
  int originX = 0;
  int originY = 0;
  // The cells drawn: the whole grid, or the puzzle's rows and columns.
  int firstRow = kFirstCell;
  int lastRow = kLastCell;
  int firstCol = kFirstCell;
  int lastCol = kLastCell;

  // Zoomed on the puzzle: the first and last wall of each row and of each
  // column, so that the floor around the outer walls is left to the view's
  // background (see outsideWalls). A row or column without walls has its
  // first after its last.
  bool hidesOutside = false;
  std::array<int, kBoardSize> rowFirstWall{};
  std::array<int, kBoardSize> rowLastWall{};
  std::array<int, kBoardSize> colFirstWall{};
  std::array<int, kBoardSize> colLastWall{};

  int cellX(int col) const { return originX + (col - 1) * cell.width; }
  int cellY(int row) const { return originY + (row - 1) * cell.height; }
  bool draws(int row, int col) const { return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol; }
  // Whether a cell lies beyond the outer walls of its row or of its column,
  // where a floor cell is no part of the puzzle: always false unless the
  // layout hides the outside.
  bool outsideWalls(int row, int col) const {
    return hidesOutside && (col < rowFirstWall[static_cast<std::size_t>(row)] ||
                            col > rowLastWall[static_cast<std::size_t>(row)] ||
                            row < colFirstWall[static_cast<std::size_t>(col)] ||
                            row > colLastWall[static_cast<std::size_t>(col)]);
  }
  // The cell under a pixel of the view, at any distance from the puzzle;
  // nothing above or left of row and column 1, or without a usable size.
  std::optional<Position> cellAt(int x, int y) const;
  friend bool operator==(const BoardLayout&, const BoardLayout&) = default;
};

// Cell (1, 1) at the top-left corner, the whole grid, the tile size.
BoardLayout NaturalLayout(TileGeometry tiles);

// The puzzle's rows and columns (those holding anything but spaces; the whole
// grid for a board of spaces only) at the largest whole multiple of the tile
// size at which they fit a view of that size, at least once, centred; a
// puzzle too large for the view even once starts at its top-left corner. The
// floor beyond the outer walls is hidden.
BoardLayout ZoomedLayout(TileGeometry tiles, const Board& board, int viewWidth, int viewHeight);
// The same for the whole grid, as a board is drawn on in Edit mode.
BoardLayout ZoomedGridLayout(TileGeometry tiles, int viewWidth, int viewHeight);

}  // namespace kistrel
