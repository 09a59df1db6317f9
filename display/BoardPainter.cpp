// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPainter.h"

#include "display/StatusBar.h"

namespace kistrel {

namespace {

constexpr int kNoTile = -1;

// Copies whole tiles of the strip onto the view; cell (row, col) of the
// playable area sits at ((col - 1) w, (row - 1) h).
class TileCopier {
 public:
  TileCopier(platform::Surface& surface, const platform::Image& tiles, TileGeometry size)
      : surface_(surface), tiles_(tiles), w_(size.width), h_(size.height) {}

  void cell(int row, int col, int index) { at(index, (col - 1) * w_, (row - 1) * h_); }

  // Centred on the point where the four walls of the block with top-left
  // cell (row, col) meet, so it covers only their inner quarters.
  void fill(int row, int col) { at(tile::WallFill, (col - 1) * w_ + w_ / 2, (row - 1) * h_ + h_ / 2); }

 private:
  void at(int index, int x, int y) { surface_.copyImage(tiles_, index * w_, 0, w_, h_, x, y); }

  platform::Surface& surface_;
  const platform::Image& tiles_;
  int w_;
  int h_;
};

// The tile of every cell kind but the wall; kNoTile for characters that are
// none of the seven, whose cells keep whatever the view showed there.
int cellTile(const GameState& snapshot, int row, int col) {
  const bool selected = row == snapshot.selectedRow && col == snapshot.selectedCol;
  switch (snapshot.board.cell(row, col)) {
    case ' ': return tile::Floor;
    case '.': return tile::Destination;
    case '$': return selected ? tile::SelectedBox : tile::Box;
    case '*': return selected ? tile::SelectedBoxOnDestination : tile::BoxOnDestination;
    case '@': return tile::Pusher;
    case '+': return tile::PusherOnDestination;
    default: return kNoTile;
  }
}

bool wallBlockAt(const Board& board, int row, int col) {
  return board.isWall(row, col) && board.isWall(row + 1, col) && board.isWall(row, col + 1) &&
         board.isWall(row + 1, col + 1);
}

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
  TileCopier copy(surface, tiles, size);
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      const int index = cellTile(snapshot, row, col);
      if (index != kNoTile) copy.cell(row, col, index);
    }
  }
}

void DrawBoard(platform::Surface& surface, const GameState& snapshot, const platform::Image& tiles) {
  const TileGeometry size = tileGeometry(tiles);
  if (!size.usable()) return;
  TileCopier copy(surface, tiles, size);
  const Board& board = snapshot.board;
  // Neighbours and blocks reach one cell into the ring (rows and columns 0
  // and 49), which is still inside the grid.
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (!board.isWall(row, col)) {
        const int index = cellTile(snapshot, row, col);
        if (index != kNoTile) copy.cell(row, col, index);
        continue;
      }
      copy.cell(row, col,
                wallPieceIndex(board.isWall(row - 1, col), board.isWall(row + 1, col), board.isWall(row, col - 1),
                               board.isWall(row, col + 1)));
      // The blocks this wall belongs to: lower right, lower left, upper
      // right, upper left. A neighbour drawn later may still cover part of a
      // fill; the closing pass below puts every fill back on top.
      if (wallBlockAt(board, row, col)) copy.fill(row, col);
      if (wallBlockAt(board, row, col - 1)) copy.fill(row, col - 1);
      if (wallBlockAt(board, row - 1, col)) copy.fill(row - 1, col);
      if (wallBlockAt(board, row - 1, col - 1)) copy.fill(row - 1, col - 1);
    }
  }
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (wallBlockAt(board, row, col)) copy.fill(row, col);
    }
  }
}

void RedrawBoard(platform::BoardDrawing& view, GameState snapshot, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawBoard);
}

void RedrawCells(platform::BoardDrawing& view, GameState snapshot, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawCells);
}

void RedrawAfterMove(platform::BoardDrawing& view, platform::StatusSink& status, GameState snapshot,
                     const GameCounts& counts, const TileBitmap& tiles) {
  drawOnView(view, snapshot, tiles, DrawCells);
  WriteGameCounts(status, counts);
}

void PaintBoardView(platform::Surface& surface, GameState snapshot, const TileBitmap& tiles) {
  const TileBitmap bitmap = tiles;
  if (!bitmap) return;
  DrawBoard(surface, snapshot, *bitmap);
}

void ClearPuzzleView(platform::BoardDrawing& view, platform::StatusSink& status, GameState snapshot,
                     const TileBitmap& tiles) {
  for (int part = 0; part < kStatusPartCount; ++part) status.setStatusText(part, "");
  drawOnView(view, snapshot, tiles, DrawBoard);
  status.setCaption("Kistrel");
}

}  // namespace kistrel
