// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPicture.h"

#include <bitset>
#include <vector>

#include "display/CellTiles.h"
#include "display/TileStrips.h"

namespace kistrel {

namespace {

// What a cell shows: a tile index, or a wall piece with a bit for each of
// the four blocks it belongs to that lies under a fill piece. The corner
// bits are what makes a wall's picture depend on its neighbours' neighbours.
constexpr std::uint16_t kWallKey = 0x100;

// The four blocks a cell belongs to, by their top-left cells: lower right,
// lower left, upper right, upper left.
constexpr Position kBlocksOf[4] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};

std::uint16_t wallKey(const Board& board, int row, int col) {
  std::uint16_t key = kWallKey | static_cast<std::uint16_t>(wallPieceAt(board, row, col));
  for (int i = 0; i < 4; ++i) {
    if (wallBlockAt(board, row + kBlocksOf[i].row, col + kBlocksOf[i].col)) key |= static_cast<std::uint16_t>(0x10 << i);
  }
  return key;
}

}  // namespace

BoardPicture::BoardPicture() { shown_.fill(kUnknown); }

BoardLayout BoardPicture::layoutFor(const BoardScene& scene, TileGeometry tiles, platform::Rect bounds) const {
  if (!scene.zoomed || bounds.width() <= 0 || bounds.height() <= 0) return naturalLayout(tiles);
  if (scene.wholeGrid) return zoomedGridLayout(tiles, bounds.width(), bounds.height());
  return zoomedLayout(tiles, scene.game.board, bounds.width(), bounds.height());
}

const platform::Image& BoardPicture::stripFor(const BoardScene& scene) {
  if (scene.marks == nullptr) return *scene.tiles;
  if (marked_.width == 0) marked_ = withMarkedTiles(*scene.tiles);
  return marked_;
}

// A view laid out anew holds nothing this picture can build on. Zoomed, or
// coming from a zoomed view, it is cleared to the background first; the
// natural layout draws over whatever is there, as the stateless painter
// does, so the view with zoom off is exactly that painter's.
void BoardPicture::start(const BoardScene& scene, const BoardLayout& layout, platform::Surface& surface,
                         bool paintCycle) {
  if (scene.tiles != bitmap_) {
    bitmap_ = scene.tiles;
    marked_ = {};
  }
  shown_.fill(kUnknown);
  layout_ = layout;
  laidOut_ = true;
  // A paint cycle repaints a part of the view only: the rest still shows
  // what it showed, and the next drawing outside the cycle starts afresh.
  complete_ = !paintCycle;
  if (!paintCycle && (layout.zoomed || mayShowZoomed_)) {
    surface.fillBackground(surface.bounds());
    mayShowZoomed_ = false;
  }
  mayShowZoomed_ = mayShowZoomed_ || layout.zoomed;
}

void BoardPicture::draw(platform::Surface& surface, const BoardScene& scene, bool walls, bool paintCycle) {
  const TileGeometry tiles = tileGeometry(scene.tiles);
  if (!tiles.usable()) return;
  const BoardLayout layout = layoutFor(scene, tiles, surface.bounds());
  const bool fresh = !complete_ || !(layout == layout_) || scene.tiles != bitmap_;
  if (fresh) start(scene, layout, surface, paintCycle);
  // Laid out anew, the walls are drawn whatever the caller knows of them.
  walls = walls || fresh;
  TileCopier copy(surface, stripFor(scene), layout);
  const Board& board = scene.game.board;

  std::bitset<kBoardSize * kBoardSize> redrawnWalls;
  std::array<std::uint16_t, kBoardSize * kBoardSize> before{};
  if (paintCycle) before = shown_;
  for (int row = layout.firstRow; row <= layout.lastRow; ++row) {
    for (int col = layout.firstCol; col <= layout.lastCol; ++col) {
      const int at = Board::index(row, col);
      std::uint16_t key;
      if (board.isWall(row, col)) {
        if (!walls) continue;
        key = wallKey(board, row, col);
      } else {
        const int index = cellTile(scene.game, row, col, scene.marks);
        // None of the seven: never drawn, the cell keeps what it showed.
        if (index == kNoTile) continue;
        key = static_cast<std::uint16_t>(index);
      }
      if (!paintCycle && shown_[at] == key) continue;
      copy.cell(row, col, (key & kWallKey) != 0 ? (key & 0x0F) : key);
      if ((key & kWallKey) != 0) redrawnWalls.set(static_cast<std::size_t>(at));
      shown_[at] = key;
    }
  }
  // A wall piece drawn again has covered the fill pieces over its corners:
  // they go back on top, as the stateless painter's closing pass puts them.
  std::bitset<kBoardSize * kBoardSize> filled;
  for (int row = layout.firstRow; row <= layout.lastRow; ++row) {
    for (int col = layout.firstCol; col <= layout.lastCol; ++col) {
      if (!redrawnWalls.test(static_cast<std::size_t>(Board::index(row, col)))) continue;
      for (const Position& block : kBlocksOf) {
        const int top = row + block.row;
        const int left = col + block.col;
        if (!wallBlockAt(board, top, left) || filled.test(static_cast<std::size_t>(Board::index(top, left)))) continue;
        filled.set(static_cast<std::size_t>(Board::index(top, left)));
        copy.fill(top, left);
      }
    }
  }
  // The cycle repaints only a part of the view, which one is not told: a
  // cell whose picture changed may still show the old one outside it.
  if (paintCycle) {
    for (std::size_t at = 0; at < shown_.size(); ++at) {
      if (before[at] != shown_[at] && !fresh) shown_[at] = kUnknown;
    }
  }
}

void BoardPicture::redraw(platform::BoardDrawing& view, const BoardScene& scene, Walls walls) {
  if (!tileGeometry(scene.tiles).usable()) return;
  std::lock_guard lock(mutex_);
  view.drawOnBoardView([&](platform::Surface& surface) { draw(surface, scene, walls == Walls::Included, false); });
}

void BoardPicture::paint(platform::Surface& surface, const BoardScene& scene) {
  std::lock_guard lock(mutex_);
  draw(surface, scene, true, true);
}

BoardLayout BoardPicture::shownLayout(TileGeometry tiles) const {
  std::lock_guard lock(mutex_);
  return laidOut_ ? layout_ : naturalLayout(tiles);
}

}  // namespace kistrel
