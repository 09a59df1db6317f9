// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "core/GameState.h"
#include "display/BoardLayout.h"
#include "display/BoardMarks.h"
#include "display/TileSet.h"
#include "platform/Image.h"
#include "platform/Platform.h"

// The painter of the program's board view. It draws what the stateless
// painter (BoardPainter.h) draws, pixel for pixel, but keeps what each cell
// shows (a tile, or a wall piece with the fill pieces over its corners), so a
// redraw draws only the cells whose picture changed: a step draws its two or
// three cells, not the whole grid, and the view is asked to show no more than
// those. Beyond the stateless painter it draws the board zoomed to the view
// and dead squares and frozen boxes marked.
namespace kistrel {

// What is to be shown, as the caller has it at the moment of the call.
struct BoardScene {
  const GameState& game;
  const TileBitmap& tiles;
  bool zoomed = false;     // Zoom to window
  bool wholeGrid = false;  // zoomed: the whole grid, as it is drawn on in Edit mode, not the puzzle alone
  const BoardMarks* marks = nullptr;  // dead squares and frozen boxes, when they are shown
};

class BoardPicture {
 public:
  BoardPicture();

  // What changed since the last drawing, outside the paint cycle: every cell
  // (walls and fill pieces as well) with Walls::Included, the cells that are
  // not walls with Walls::Unchanged, as after a step. The picture is then
  // what the stateless painter's DrawBoard would draw of the scene. A scene
  // laid out otherwise than the last (zoom on or off, another scale, a
  // puzzle of another size, another tile bitmap) is drawn afresh: zoomed,
  // on the view's background.
  enum class Walls { Included, Unchanged };
  void redraw(platform::BoardDrawing& view, const BoardScene& scene, Walls walls);

  // The board view's paint cycle: the surface is the cycle's, whose part
  // to repaint the desktop has filled with the background. Every cell is
  // drawn there.
  void paint(platform::Surface& surface, const BoardScene& scene);

  // Where the cells lie in the view as last drawn, for the mouse; the
  // natural layout of the tiles before the first drawing.
  BoardLayout shownLayout(TileGeometry tiles) const;

 private:
  void draw(platform::Surface& surface, const BoardScene& scene, bool walls, bool paintCycle);
  BoardLayout layoutFor(const BoardScene& scene, TileGeometry tiles, platform::Rect bounds) const;
  void start(const BoardScene& scene, const BoardLayout& layout, platform::Surface& surface, bool paintCycle);
  const platform::Image& stripFor(const BoardScene& scene);

  static constexpr std::uint16_t kUnknown = 0xFFFF;

  mutable std::mutex mutex_;
  std::array<std::uint16_t, kBoardSize * kBoardSize> shown_{};
  BoardLayout layout_;     // the layout of the last drawing
  bool laidOut_ = false;   // there was one
  bool complete_ = false;  // shown_ holds for the whole view: the last drawing was not a paint cycle's start
  bool mayShowZoomed_ = false;  // pixels of a zoomed drawing may still be in the view
  TileBitmap bitmap_;   // the bitmap the view was drawn from
  platform::Image marked_;  // bitmap_ with its marked tiles
};

}  // namespace kistrel
