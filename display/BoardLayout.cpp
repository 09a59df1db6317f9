// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardLayout.h"

#include <algorithm>

namespace kistrel {

namespace {

// Rounds towards minus infinity, so that the pixels left of cell 1 fall in
// cell 0 and before, not in cell 1.
int floorDivide(int value, int divisor) {
  // Division in C++ rounds towards zero: -1 / 16 is 0 with remainder -1, so one is taken off; -16
  // / 16 is exact and stays -1.
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The offset that centres `size` pixels in `room`, or 0 when they do not fit.
int centred(int room, int size) { return std::max(0, (room - size) / 2); }

}  // namespace

std::optional<Position> BoardLayout::cellAt(int x, int y) const {
  // The cell size is the divisor below, so an unusable one is turned away first.
  if (!cell.usable()) return std::nullopt;
  const int col = floorDivide(x - originX, cell.width) + 1;
  const int row = floorDivide(y - originY, cell.height) + 1;
  // Only the low side is tested: a point right of or below the grid answers a position past 48.
  if (row < kFirstCell || col < kFirstCell) return std::nullopt;
  return Position{row, col};
}

BoardLayout NaturalLayout(TileGeometry tiles) {
  BoardLayout layout;
  layout.cell = tiles;
  return layout;
}

namespace {

// The cells from (firstRow, firstCol) to (lastRow, lastCol) at the largest
// whole scale that fits the view, centred.
BoardLayout fitted(TileGeometry tiles, int firstRow, int lastRow, int firstCol, int lastCol, int viewWidth,
                   int viewHeight) {
  BoardLayout layout = NaturalLayout(tiles);
  if (!tiles.usable()) return layout;
  const int width = (lastCol - firstCol + 1) * tiles.width;
  const int height = (lastRow - firstRow + 1) * tiles.height;
  layout.zoomed = true;
  // The tighter direction decides: 10 by 8 tiles of 32 pixels in an 800 by 600 view give min(2, 2)
  // = 2. A view too small gives 0, raised to 1, and the cells then run past its edge.
  layout.scale = std::max(1, std::min(viewWidth / width, viewHeight / height));
  layout.cell = {tiles.width * layout.scale, tiles.height * layout.scale};
  layout.firstRow = firstRow;
  layout.lastRow = lastRow;
  layout.firstCol = firstCol;
  layout.lastCol = lastCol;
  // The origin is where column 1 would lie, even off the view. With first column 3, cells of 64
  // and a margin of 80 it is 80 - 128 = -48, and cellAt finds x = 80 in column (80 + 48) / 64 + 1
  // = 3.
  layout.originX = centred(viewWidth, width * layout.scale) - (firstCol - 1) * layout.cell.width;
  layout.originY = centred(viewHeight, height * layout.scale) - (firstRow - 1) * layout.cell.height;
  return layout;
}

}  // namespace

BoardLayout ZoomedLayout(TileGeometry tiles, const Board& board, int viewWidth, int viewHeight) {
  // Each range starts inside out, so the first cell in use sets both its ends, and lastRow still 0
  // afterwards means a blank board.
  int firstRow = kLastCell + 1, lastRow = 0, firstCol = kLastCell + 1, lastCol = 0;
  std::array<int, kBoardSize> rowFirstWall, rowLastWall, colFirstWall, colLastWall;
  // A row or column without walls keeps a first beyond its last, a span that holds no cell.
  rowFirstWall.fill(kBoardSize);
  colFirstWall.fill(kBoardSize);
  rowLastWall.fill(-1);
  colLastWall.fill(-1);
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (board.cell(row, col) == ' ') continue;
      firstRow = std::min(firstRow, row);
      lastRow = std::max(lastRow, row);
      firstCol = std::min(firstCol, col);
      lastCol = std::max(lastCol, col);
      // Every cell in use widens the frame, but only walls set the spans.
      if (!board.isWall(row, col)) continue;
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(col);
      rowFirstWall[r] = std::min(rowFirstWall[r], col);
      rowLastWall[r] = std::max(rowLastWall[r], col);
      colFirstWall[c] = std::min(colFirstWall[c], row);
      colLastWall[c] = std::max(colLastWall[c], row);
    }
  }
  if (lastRow == 0) return ZoomedGridLayout(tiles, viewWidth, viewHeight);
  BoardLayout layout = fitted(tiles, firstRow, lastRow, firstCol, lastCol, viewWidth, viewHeight);
  // Unusable tiles come back unzoomed, and such a layout takes no wall spans.
  if (!layout.zoomed) return layout;
  layout.hidesOutside = true;
  layout.rowFirstWall = rowFirstWall;
  layout.rowLastWall = rowLastWall;
  layout.colFirstWall = colFirstWall;
  layout.colLastWall = colLastWall;
  return layout;
}

BoardLayout ZoomedGridLayout(TileGeometry tiles, int viewWidth, int viewHeight) {
  return fitted(tiles, kFirstCell, kLastCell, kFirstCell, kLastCell, viewWidth, viewHeight);
}

}  // namespace kistrel
