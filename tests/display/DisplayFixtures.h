// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "display/TileSet.h"
#include "platform/Platform.h"

// Pictures, surfaces and a main window small enough to look at pixel by pixel.
namespace kistrel::display_test {

inline constexpr std::uint32_t kBackground = 0x00123456;
inline constexpr std::uint32_t kLeftover = 0x00C0FFEE;  // strip columns past the 25th tile

// Every tile is one solid colour that names its index; its top-left pixel is a
// marker of the same index, so a copy from the wrong origin shows.
inline std::uint32_t tileColour(int index) { return 0x00A00000u | static_cast<std::uint32_t>(index); }
inline std::uint32_t markerColour(int index) { return 0x00B00000u | static_cast<std::uint32_t>(index); }

// The tile index a pixel came from, or -1 for anything else.
inline int tileOfPixel(std::uint32_t pixel) {
  const std::uint32_t kind = pixel & 0x00FF0000u;
  if (kind != 0x00A00000u && kind != 0x00B00000u) return -1;
  return static_cast<int>(pixel & 0xFFu);
}

inline platform::Image makeStrip(int tileWidth, int tileHeight, int extraColumns = 0) {
  platform::Image strip;
  strip.width = kTileCount * tileWidth + extraColumns;
  strip.height = tileHeight;
  strip.pixels.assign(static_cast<std::size_t>(strip.width) * strip.height, kLeftover);
  for (int index = 0; index < kTileCount; ++index) {
    for (int y = 0; y < tileHeight; ++y) {
      for (int x = 0; x < tileWidth; ++x) {
        const bool marker = x == 0 && y == 0;
        strip.pixels[static_cast<std::size_t>(y) * strip.width + index * tileWidth + x] =
            marker ? markerColour(index) : tileColour(index);
      }
    }
  }
  return strip;
}

inline TileBitmap makeTiles(int tileWidth, int tileHeight, int extraColumns = 0) {
  return std::make_shared<const platform::Image>(makeStrip(tileWidth, tileHeight, extraColumns));
}

struct Copy {
  int sourceX, sourceY, width, height, x, y;
};

// A board view of its own size that keeps its pixels and every copy made,
// clipping like a window does. A copy reaching outside the source is noted
// and its outside part skipped.
class RecordingSurface : public platform::Surface {
 public:
  RecordingSurface(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, kBackground) {}

  void copyImage(const platform::Image& source, int sourceX, int sourceY, int width, int height,
                 int destinationX, int destinationY) override {
    copies.push_back({sourceX, sourceY, width, height, destinationX, destinationY});
    for (int dy = 0; dy < height; ++dy) {
      for (int dx = 0; dx < width; ++dx) {
        const int fromX = sourceX + dx;
        const int fromY = sourceY + dy;
        if (fromX < 0 || fromY < 0 || fromX >= source.width || fromY >= source.height) {
          sourceOverrun = true;
          continue;
        }
        const int toX = destinationX + dx;
        const int toY = destinationY + dy;
        if (toX < 0 || toY < 0 || toX >= width_ || toY >= height_) continue;
        pixels_[static_cast<std::size_t>(toY) * width_ + toX] = source.at(fromX, fromY);
      }
    }
  }

  std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

  std::vector<Copy> copies;
  bool sourceOverrun = false;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

// The tile that the last whole-cell copy put at cell (row, col) with tiles of
// w x h, or -1 when nothing was copied there.
inline int lastTileAt(const RecordingSurface& surface, int row, int col, int w, int h) {
  int found = -1;
  for (const Copy& copy : surface.copies) {
    if (copy.x == (col - 1) * w && copy.y == (row - 1) * h) found = copy.sourceX / w;
  }
  return found;
}

inline GameState gameFrom(std::initializer_list<std::string_view> rows, int top = 1, int left = 1) {
  GameState game{};
  game.reset();
  int row = top;
  for (std::string_view text : rows) {
    for (std::size_t i = 0; i < text.size(); ++i) game.board.setCell(row, left + static_cast<int>(i), text[i]);
    ++row;
  }
  return game;
}

// A main window that keeps what the display writes into it, in order:
// "draw" for each drawing outside the paint cycle (made on `view`),
// "status N=text" and "caption=text". The display needs nothing else.
class FakeWindow : public platform::BoardDrawing, public platform::StatusSink {
 public:
  explicit FakeWindow(int viewWidth = 16 * 12, int viewHeight = 16 * 12) : view(viewWidth, viewHeight) {}

  RecordingSurface view;
  std::vector<std::string> events;
  std::string statusTexts[8];
  std::string caption;

  void setStatusText(int part, std::string_view text) override {
    events.push_back("status " + std::to_string(part) + "=" + std::string(text));
    if (part >= 0 && part < 8) statusTexts[part] = std::string(text);
  }
  void setCaption(std::string_view text) override {
    events.push_back("caption=" + std::string(text));
    caption = std::string(text);
  }
  void drawOnBoardView(const std::function<void(platform::Surface&)>& draw) override {
    events.push_back("draw");
    draw(view);
  }
};

}  // namespace kistrel::display_test
