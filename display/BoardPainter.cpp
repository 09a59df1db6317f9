// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPainter.h"

#include "display/CellTiles.h"
#include "display/StatusBar.h"

namespace kistrel {

namespace {

// Draws with the bitmap the caller read, outside the paint cycle. The caller's
// handle is copied so the picture stays alive for the whole drawing, whatever
// happens to the tile set meanwhile.
template <typename Core>
void drawOnView(platform::BoardDrawing& view, const GameState& snapshot, const TileBitmap& tiles, Core core) {
  const TileBitmap bitmap = tiles;
  if (!tileGeometry(bitmap).usable()) return;
  view.drawOnBoardView([&](platform::Surface& surface) { core(surface, snapshot, *bitmap); });
}

}  // namespace

void DrawCells(platform::Surface& surface, const GameState& snapshot, const platform::Image& tiles) {
  const TileGeometry size = tileGeometry(tiles);
  if (!size.usable()) return;
  const BoardLayout layout = NaturalLayout(size);
  TileCopier copy(surface, tiles, layout);
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      const int index = CellTile(snapshot, row, col);
      if (index != kNoTile) copy.cell(row, col, index);
    }
  }
}

void DrawBoard(platform::Surface& surface, const GameState& snapshot, const platform::Image& tiles) {
  const TileGeometry size = tileGeometry(tiles);
  if (!size.usable()) return;
  const BoardLayout layout = NaturalLayout(size);
  TileCopier copy(surface, tiles, layout);
  const Board& board = snapshot.board;
  // Neighbours and blocks reach one cell into the ring (rows and columns 0
  // and 49), which is still inside the grid.
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (!board.isWall(row, col)) {
        const int index = CellTile(snapshot, row, col);
        if (index != kNoTile) copy.cell(row, col, index);
        continue;
      }
      copy.cell(row, col, WallPieceAt(board, row, col));
      // The blocks this wall belongs to: lower right, lower left, upper
      // right, upper left. A neighbour drawn later may still cover part of a
      // fill; the closing pass below puts every fill back on top.
      if (WallBlockAt(board, row, col)) copy.fill(row, col);
      if (WallBlockAt(board, row, col - 1)) copy.fill(row, col - 1);
      if (WallBlockAt(board, row - 1, col)) copy.fill(row - 1, col);
      if (WallBlockAt(board, row - 1, col - 1)) copy.fill(row - 1, col - 1);
    }
  }
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (WallBlockAt(board, row, col)) copy.fill(row, col);
    }
  }
}

void RedrawBoard(platform::BoardDrawing& view, const GameState& snapshot, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawBoard);
}

void RedrawCells(platform::BoardDrawing& view, const GameState& snapshot, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawCells);
}

void RedrawAfterMove(platform::BoardDrawing& view, platform::StatusSink& status, const GameState& snapshot,
                     const GameCounts& counts, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawCells);
  WriteGameCounts(status, counts);
}

void PaintBoardView(platform::Surface& surface, const GameState& snapshot, const TileBitmap& tiles) {
  const TileBitmap bitmap = tiles;
  if (!bitmap) return;
  DrawBoard(surface, snapshot, *bitmap);
}

void ClearPuzzleView(platform::BoardDrawing& view, platform::StatusSink& status, const GameState& snapshot,
                     const TileBitmap& tiles) {
  ClearStatusParts(status);
  drawOnView(view, snapshot, tiles, DrawBoard);
  status.setCaption("Kistrel");
}

}  // namespace kistrel
