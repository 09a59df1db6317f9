// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/CellTiles.h"

namespace kistrel {

// Picks the picture for a board cell and copies tiles onto a surface at the places a layout gives.
// The choosing functions read only the state handed to them: a caller takes an index from CellTile
// or WallPieceAt, passes it to TileCopier, and adds a fill piece where WallBlockAt holds.
int CellTile(const GameState& snapshot, int row, int col, const BoardMarks* marks) {
  const bool selected = row == snapshot.selectedRow && col == snapshot.selectedCol;
  const bool frozen = marks != nullptr && marks->frozen.test(Board::index(row, col));
  switch (snapshot.board.cell(row, col)) {
    case ' ': return marks != nullptr && marks->dead.test(Board::index(row, col)) ? tile::DeadFloor : tile::Floor;
    case '.': return tile::Destination;
    case '$':
      // The frozen mark counts only for '$'; a '*' keeps its usual tiles even if its bit is set.
      if (frozen) return selected ? tile::FrozenSelectedBox : tile::FrozenBox;
      return selected ? tile::SelectedBox : tile::Box;
    case '*': return selected ? tile::SelectedBoxOnDestination : tile::BoxOnDestination;
    case '@': return tile::Pusher;
    case '+': return tile::PusherOnDestination;
    default: return kNoTile;
  }
}

int WallPieceAt(const Board& board, int row, int col) {
  // Neighbours reach one cell into the ring (rows and columns 0 and 49),
  // which is still inside the grid.
  return wallPieceIndex(board.isWall(row - 1, col), board.isWall(row + 1, col), board.isWall(row, col - 1),
                        board.isWall(row, col + 1));
}

bool WallBlockAt(const Board& board, int row, int col) {
  return board.isWall(row, col) && board.isWall(row + 1, col) && board.isWall(row, col + 1) &&
         board.isWall(row + 1, col + 1);
}

// Dividing the cell size by the scale gives back the strip's tile size: a 48-pixel cell at scale 3
// comes from a 16-pixel tile. Only references are kept, so surface, strip and layout must outlive
// the copier.
TileCopier::TileCopier(platform::Surface& surface, const platform::Image& strip, const BoardLayout& layout)
    : surface_(surface),
      strip_(strip),
      layout_(layout),
      w_(layout.cell.width / layout.scale),
      h_(layout.cell.height / layout.scale) {}

void TileCopier::background(int row, int col) {
  const int x = layout_.cellX(col);
  const int y = layout_.cellY(row);
  surface_.fillBackground({x, y, x + layout_.cell.width, y + layout_.cell.height});
}

// Tiles lie side by side in one row: with 16-pixel tiles, index 3 is read from x = 48. The target
// x and y are already view pixels and are not scaled again.
void TileCopier::at(int index, int x, int y) {
  if (layout_.scale == 1) {
    surface_.copyImage(strip_, index * w_, 0, w_, h_, x, y);
  } else {
    surface_.copyImageScaled(strip_, index * w_, 0, w_, h_, x, y, layout_.scale);
  }
}

}  // namespace kistrel
