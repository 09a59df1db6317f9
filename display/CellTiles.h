// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/GameState.h"
#include "display/BoardLayout.h"
#include "display/BoardMarks.h"
#include "display/TileStrips.h"
#include "platform/Platform.h"

// What each cell of the board is drawn with, for every painter.
namespace kistrel {

inline constexpr int kNoTile = -1;

// The tile of a cell that is not a wall; kNoTile for characters that are
// none of the seven, whose cells keep whatever the view showed there. With
// marks, a dead square and a frozen box take their marked tiles.
int CellTile(const GameState& snapshot, int row, int col, const BoardMarks* marks = nullptr);

// The wall piece of a wall cell, by its four neighbours.
int WallPieceAt(const Board& board, int row, int col);

// Whether the 2 x 2 block with top-left cell (row, col) is all walls: its
// four walls meet under a fill piece.
bool WallBlockAt(const Board& board, int row, int col);

// Copies whole tiles of a strip onto the view at a layout's places. Cell
// (row, col) sits at the layout's cell position; a fill piece is centred on
// the point where the four walls of its block meet, so it covers only their
// inner quarters. A zoomed layout enlarges every tile by its scale, the fill
// pieces' offsets with them: the picture is the natural one enlarged.
class TileCopier {
 public:
  TileCopier(platform::Surface& surface, const platform::Image& strip, const BoardLayout& layout);

  void cell(int row, int col, int index) { at(index, layout_.cellX(col), layout_.cellY(row)); }
  void background(int row, int col);
  void fill(int row, int col) {
    at(tile::WallFill, layout_.cellX(col) + w_ / 2 * layout_.scale, layout_.cellY(row) + h_ / 2 * layout_.scale);
  }

 private:
  void at(int index, int x, int y);

  platform::Surface& surface_;
  const platform::Image& strip_;
  const BoardLayout& layout_;
  int w_;  // the strip's tile size
  int h_;
};

}  // namespace kistrel
