// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

// What each cell shows, by Board::index: a tile index, or a wall piece with
// the fill pieces over its corners; kUnknownCell when the view's pixels there
// are not known.
using CellKeys = std::array<std::uint16_t, kBoardSize * kBoardSize>;
inline constexpr std::uint16_t kUnknownCell = 0xFFFF;

// A set of cells by Board::index, gone through in index order a word at a
// time, so that a set of a few cells costs a few steps.
class CellSet {
 public:
  void set(int at) { words_[static_cast<std::size_t>(at) / 64] |= std::uint64_t{1} << (at % 64); }
  void reset(int at) { words_[static_cast<std::size_t>(at) / 64] &= ~(std::uint64_t{1} << (at % 64)); }
  bool test(int at) const { return (words_[static_cast<std::size_t>(at) / 64] >> (at % 64)) & 1; }
  void setAll() {
    words_.fill(~std::uint64_t{0});
    words_.back() &= (std::uint64_t{1} << (kCells % 64)) - 1;
  }
  // Calls look(row, col) for every cell, in index order, and keeps those for
  // which it answers false.
  template <typename Look>
  void forEachAndKeep(Look&& look) {
    for (std::size_t word = 0; word < words_.size(); ++word) {
      std::uint64_t bits = words_[word];
      while (bits != 0) {
        const int bit = __builtin_ctzll(bits);
        bits &= bits - 1;
        const int at = static_cast<int>(word) * 64 + bit;
        if (look(at / kBoardSize, at % kBoardSize)) reset(at);
      }
    }
  }

 private:
  static constexpr int kCells = kBoardSize * kBoardSize;
  std::array<std::uint64_t, (kCells + 63) / 64> words_{};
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
  using Strip = std::shared_ptr<const platform::Image>;

  BoardLayout layoutFor(const BoardScene& scene, TileGeometry tiles, platform::Rect bounds) const;
  // The scene's layout; a scene laid out otherwise than the last starts
  // afresh (answers true).
  bool prepare(platform::Surface& surface, platform::Rect bounds, const BoardScene& scene, bool paintCycle,
               BoardLayout& layout);
  void start(const BoardScene& scene, const BoardLayout& layout, platform::Surface& surface, bool paintCycle);
  // The bitmap, or with marks the strip with its marked tiles.
  const Strip& stripFor(const BoardScene& scene);
  void noteChanges(const BoardScene& scene);

  mutable std::mutex mutex_;
  CellKeys shown_{};
  BoardLayout layout_;     // the layout of the last drawing
  bool laidOut_ = false;   // there was one
  bool complete_ = false;  // shown_ holds for the whole view: the last drawing was not a paint cycle's start
  bool mayShowZoomed_ = false;  // pixels of a zoomed drawing may still be in the view
  // The cells to look at in the next drawing, and what was drawn last, to
  // find the cells that changed since.
  CellSet dirty_;
  Board lastBoard_{};
  Position lastSelection_;
  BoardMarks lastMarks_{};
  bool lastMarked_ = false;
  TileBitmap bitmap_;  // the bitmap the view was drawn from
  Strip marked_;       // bitmap_ with its marked tiles, once needed
};

}  // namespace kistrel
