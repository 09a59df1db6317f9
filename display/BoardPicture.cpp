// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/BoardPicture.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <vector>

#include "display/CellTiles.h"
#include "display/TileStrips.h"

namespace kistrel {

namespace {

// What a cell shows: a tile index, or a wall piece with a bit for each of
// the four blocks it belongs to that lies under a fill piece. The corner
// bits are what makes a wall's picture depend on its neighbours' neighbours.
constexpr std::uint16_t kWallKey = 0x100;
// A floor cell beyond the outer walls of a zoomed puzzle: the view's
// background.
constexpr std::uint16_t kBackgroundKey = 0x200;

// The four blocks a cell belongs to, by their top-left cells: lower right,
// lower left, upper right, upper left.
constexpr Position kBlocksOf[4] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};

std::uint16_t wallKey(const Board& board, int row, int col) {
  std::uint16_t key = kWallKey | static_cast<std::uint16_t>(WallPieceAt(board, row, col));
  for (int i = 0; i < 4; ++i) {
    if (WallBlockAt(board, row + kBlocksOf[i].row, col + kBlocksOf[i].col)) key |= static_cast<std::uint16_t>(0x10 << i);
  }
  return key;
}

// Draws those of the cells (and with `walls` the walls and their fill
// pieces) whose picture differs from what `shown` holds, and notes what it
// drew there. Answers the cells it looked at and has done with: all but the
// walls it was told to leave alone.
template <typename ForEachCell>
void drawCells(platform::Surface& surface, const BoardScene& scene, const BoardLayout& layout,
               const platform::Image& strip, bool walls, CellKeys& shown, ForEachCell&& forEachCell) {
  TileCopier copy(surface, strip, layout);
  const Board& board = scene.game.board;
  std::vector<Position> redrawnWalls;
  forEachCell([&](int row, int col) {
    if (!layout.draws(row, col)) return true;
    const int at = Board::index(row, col);
    std::uint16_t key;
    if (board.isWall(row, col)) {
      key = wallKey(board, row, col);
      // A wall that changed waits for a drawing that includes the walls.
      if (!walls) return shown[at] == key;
    } else if (board.cell(row, col) == ' ' && layout.outsideWalls(row, col)) {
      key = kBackgroundKey;
    } else {
      const int index = CellTile(scene.game, row, col, scene.marks);
      // None of the seven: never drawn, the cell keeps what it showed.
      if (index == kNoTile) return true;
      key = static_cast<std::uint16_t>(index);
    }
    if (shown[at] == key) return true;
    if (key == kBackgroundKey) {
      copy.background(row, col);
    } else {
      copy.cell(row, col, (key & kWallKey) != 0 ? (key & 0x0F) : key);
    }
    if ((key & kWallKey) != 0) redrawnWalls.push_back({row, col});
    shown[at] = key;
    return true;
  });
  // A wall piece drawn again has covered the fill pieces over its corners:
  // they go back on top, as the stateless painter's closing pass puts them.
  CellSet filled;
  for (const Position& wall : redrawnWalls) {
    for (const Position& block : kBlocksOf) {
      const int top = wall.row + block.row;
      const int left = wall.col + block.col;
      if (!WallBlockAt(board, top, left) || filled.test(Board::index(top, left))) continue;
      filled.set(Board::index(top, left));
      copy.fill(top, left);
    }
  }
}

}  // namespace

BoardPicture::BoardPicture() { shown_.fill(kUnknownCell); }

BoardLayout BoardPicture::layoutFor(const BoardScene& scene, TileGeometry tiles, platform::Rect bounds) const {
  if (!scene.zoomed || bounds.width() <= 0 || bounds.height() <= 0) return NaturalLayout(tiles);
  if (scene.wholeGrid) return ZoomedGridLayout(tiles, bounds.width(), bounds.height());
  return ZoomedLayout(tiles, scene.game.board, bounds.width(), bounds.height());
}

const BoardPicture::Strip& BoardPicture::stripFor(const BoardScene& scene) {
  if (scene.marks == nullptr) return scene.tiles;
  if (!marked_) marked_ = std::make_shared<const platform::Image>(WithMarkedTiles(*scene.tiles));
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
    marked_ = nullptr;
  }
  shown_.fill(kUnknownCell);
  dirty_.setAll();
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

bool BoardPicture::prepare(platform::Surface& surface, platform::Rect bounds, const BoardScene& scene,
                           bool paintCycle, BoardLayout& layout) {
  const TileGeometry tiles = tileGeometry(scene.tiles);
  if (!tiles.usable()) return false;
  layout = layoutFor(scene, tiles, bounds);
  const bool fresh = !complete_ || !(layout == layout_) || scene.tiles != bitmap_;
  if (fresh) start(scene, layout, surface, paintCycle);
  return fresh;
}

// The cells whose picture may have changed since the last drawing: where the
// board changed and around it (a wall's piece and fill pieces depend on its
// eight neighbours), the selection before and now, and the marks that came
// or went. Only those are looked at: a step looks at a few dozen cells, not
// the whole grid.
void BoardPicture::noteChanges(const BoardScene& scene) {
  const Board& board = scene.game.board;
  // Compared a row at a time: most rows are as they were.
  for (int row = 0; row < kBoardSize; ++row) {
    const char* now = board.cells.data() + Board::index(row, 0);
    char* before = lastBoard_.cells.data() + Board::index(row, 0);
    if (std::memcmp(now, before, kBoardSize) == 0) continue;
    for (int col = 0; col < kBoardSize; ++col) {
      if (now[col] == before[col]) continue;
      for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kBoardSize - 1); ++r) {
        for (int c = std::max(col - 1, 0); c <= std::min(col + 1, kBoardSize - 1); ++c) dirty_.set(Board::index(r, c));
      }
    }
    std::memcpy(before, now, kBoardSize);
  }
  const Position selection{scene.game.selectedRow, scene.game.selectedCol};
  if (!(selection == lastSelection_)) {
    dirty_.set(Board::index(lastSelection_.row, lastSelection_.col));
    dirty_.set(Board::index(selection.row, selection.col));
    lastSelection_ = selection;
  }
  if (scene.marks == nullptr && !lastMarked_) return;
  const BoardMarks marks = scene.marks != nullptr ? *scene.marks : BoardMarks{};
  const std::bitset<kBoardSize * kBoardSize> changed = (marks.dead ^ lastMarks_.dead) | (marks.frozen ^ lastMarks_.frozen);
  if (changed.any()) {
    for (std::size_t at = 0; at < changed.size(); ++at) {
      if (changed.test(at)) dirty_.set(static_cast<int>(at));
    }
    lastMarks_ = marks;
  }
  lastMarked_ = scene.marks != nullptr;
}

// Outside the paint cycle the view's pixels are locked for the whole
// drawing, and the picture is locked inside that: whoever draws, a worker or
// the user-interface thread, takes the two in that order.
void BoardPicture::redraw(platform::BoardDrawing& view, const BoardScene& scene, Walls walls) {
  if (!tileGeometry(scene.tiles).usable()) return;
  view.drawOnBoardView([&](platform::Surface& surface) {
    std::lock_guard lock(mutex_);
    BoardLayout layout;
    const bool fresh = prepare(surface, surface.bounds(), scene, false, layout);
    noteChanges(scene);
    // Laid out anew, the walls are drawn whatever the caller knows of them.
    drawCells(surface, scene, layout, *stripFor(scene), walls == Walls::Included || fresh, shown_,
              [this](auto&& look) { dirty_.forEachAndKeep(look); });
  });
}

// The paint cycle draws every cell, as the stateless painter does, with the
// picture unlocked: each copy locks the pixels on its own, and a worker
// drawing meanwhile holds them while it takes the picture. It is only told
// afterwards what the cycle drew; which part of the view the cycle
// repainted it is not told, so a cell it drew otherwise than the picture
// knew it may still show the old picture outside that part.
void BoardPicture::paint(platform::Surface& surface, const BoardScene& scene) {
  BoardLayout layout;
  Strip strip;
  // The cycle's surface locks the pixels for every question too: asked
  // before the picture is locked.
  const platform::Rect bounds = surface.bounds();
  {
    std::lock_guard lock(mutex_);
    if (!tileGeometry(scene.tiles).usable()) return;
    prepare(surface, bounds, scene, true, layout);
    strip = stripFor(scene);
  }
  CellKeys drawn;
  drawn.fill(kUnknownCell);
  drawCells(surface, scene, layout, *strip, true, drawn, [](auto&& look) {
    for (int row = kFirstCell; row <= kLastCell; ++row) {
      for (int col = kFirstCell; col <= kLastCell; ++col) look(row, col);
    }
  });
  std::lock_guard lock(mutex_);
  // Laid out anew meanwhile: the cycle drew the old layout over the new one
  // in its part, and the next drawing starts afresh.
  if (!(layout == layout_)) {
    complete_ = false;
    return;
  }
  for (std::size_t at = 0; at < shown_.size(); ++at) {
    if (shown_[at] == drawn[at]) continue;
    shown_[at] = kUnknownCell;
    dirty_.set(static_cast<int>(at));
  }
}

BoardLayout BoardPicture::shownLayout(TileGeometry tiles) const {
  std::lock_guard lock(mutex_);
  return laidOut_ ? layout_ : NaturalLayout(tiles);
}

}  // namespace kistrel
