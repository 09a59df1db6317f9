// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/Image.h"
#include "platform/Platform.h"
#include "platform/UiTypes.h"

// The board view's pixels, kept between paints so that what is drawn outside
// the paint cycle (from any thread) stays on screen, and the paint cycle that
// fills an exposed part with the background before the handler draws it. The
// same for every backend; a backend only puts the pixels on screen.
namespace kistrel::platform {

class ViewPixels {
 public:
  // A view larger than any screen (the window rectangle of a damaged
  // cfg.ini) keeps no pixels beyond this many columns and rows instead of
  // asking for gigabytes.
  static constexpr int kMaxSide = 4096;

  explicit ViewPixels(std::uint32_t background = 0x00FFFFFF) : background_(background) {}
  ViewPixels(const ViewPixels&) = delete;
  ViewPixels& operator=(const ViewPixels&) = delete;

  // 0x00RRGGBB.
  void setBackground(std::uint32_t colour);
  // What stays in view keeps its pixels; what comes into view shows the
  // background until it is drawn or painted.
  void resize(int width, int height);
  int width() const;
  int height() const;

  // Draws over the whole view outside the paint cycle. Answers the smallest
  // rectangle holding every pixel that changed: all a backend needs to show.
  Rect draw(const std::function<void(Surface&)>& draw);
  // The paint cycle of `region` (clipped to the view): it is filled with the
  // background, then the handler draws, clipped to it. Each copy takes the
  // lock on its own: the handler may wait for the game state while a worker
  // holds it and draws.
  void paint(Rect region, BoardViewHandler& handler);

  // 0x00RRGGBB; 0 outside the view.
  std::uint32_t pixel(int x, int y) const;
  Image image() const;
  // Under the lock: the pixels as 0xFFRRGGBB, row after row, for a backend
  // to put on screen as they are.
  void show(const std::function<void(const std::uint32_t* pixels, int width, int height)>& put) const;

 private:
  class Drawing;

  mutable std::mutex mutex_;
  std::vector<std::uint32_t> pixels_;  // 0xFFRRGGBB
  int width_ = 0;
  int height_ = 0;
  std::uint32_t background_;
  std::vector<std::uint32_t> scaledRow_;  // an enlarged source row, under the lock
};

}  // namespace kistrel::platform
