// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ViewPixels.h"

#include <algorithm>

#include "platform/CopyArea.h"

namespace kistrel::platform {

namespace {

// Keeps a view's picture in memory as opaque 32-bit pixels and works out which rectangle a drawing
// really changed. Callers draw through one Surface class in two modes: draw holds the mutex for
// its whole callback and hands out a surface that takes no lock, while paint locks just to fill
// the region with background and then hands out a surface that locks for each operation. Reads
// that give single colours or an Image strip the opaque byte again.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Rectangles that merely touch count as empty: 0..10 and 10..20 give left 10, right 10. The result
// is then exactly Rect{}, which callers compare against.
Rect intersect(Rect a, Rect b) {
  const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

// An empty side is skipped, since its zeros would stretch the result: Rect{} with {5, 5, 8, 8}
// must stay {5, 5, 8, 8}, not become {0, 0, 8, 8}.
Rect unite(Rect a, Rect b) {
  if (a == Rect{}) return b;
  if (b == Rect{}) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// The pixels as a drawing surface: copies are clipped to the view, to the
// area being drawn and to the source picture, so no copy reads or writes
// outside a buffer whatever its arguments. With the lock to take, each copy
// takes it.
class ViewPixels::Drawing final : public Surface {
 public:
  Drawing(ViewPixels& view, Rect clip, bool lockEachCopy) : view_(view), clip_(clip), lockEachCopy_(lockEachCopy) {}

  void copyImage(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                 int destinationY) override {
    std::unique_lock<std::mutex> guard;
    // Inside ViewPixels::draw this thread already holds the mutex, which must not be locked twice,
    // so the guard stays empty there.
    if (lockEachCopy_) guard = std::unique_lock(view_.mutex_);
    const Rect area = copyArea(source, sourceX, sourceY, width, height, destinationX, destinationY,
                               intersect(clip_, Rect{0, 0, view_.width_, view_.height_}));
    if (area == Rect{}) return;
    using Wide = long long;
    // Starts inside out, so the first differing row sets all four edges; if no row differs, left
    // stays at or beyond right and nothing is recorded.
    int left = area.right, top = area.bottom, right = area.left, bottom = area.top;
    const int count = area.width();
    for (Wide y = area.top; y < area.bottom; ++y) {
      const std::uint32_t* from =
          source.pixels.data() + (y - destinationY + sourceY) * source.width + (area.left - destinationX + sourceX);
      std::uint32_t* to = view_.pixels_.data() + y * view_.width_ + area.left;
      // Most copies put a cell's tile over the same tile: a row is first
      // compared whole, in a loop the compiler does many pixels at a time.
      std::uint32_t differs = 0;
      for (int i = 0; i < count; ++i) differs |= to[i] ^ (kOpaque | from[i]);
      if (differs == 0) continue;
      // Both scans need no bounds check because a differing pixel is known to exist. In a row of 8
      // where pixels 2 and 5 differ, first becomes 2 and last 6, so four pixels are written.
      int first = 0, last = count;
      while (to[first] == (kOpaque | from[first])) ++first;
      while (to[last - 1] == (kOpaque | from[last - 1])) --last;
      for (int i = first; i < last; ++i) to[i] = kOpaque | from[i];
      left = std::min(left, area.left + first);
      right = std::max(right, area.left + last);
      top = std::min(top, static_cast<int>(y));
      bottom = std::max(bottom, static_cast<int>(y) + 1);
    }
    if (left < right) changed_ = unite(changed_, Rect{left, top, right, bottom});
  }

  void copyImageScaled(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                       int destinationY, int scale) override {
    // Zero and negative scales end here too, which keeps the divisions below valid. This comes
    // before the lock because copyImage takes it itself.
    if (scale <= 1) {
      copyImage(source, sourceX, sourceY, width, height, destinationX, destinationY);
      return;
    }
    std::unique_lock<std::mutex> guard;
    if (lockEachCopy_) guard = std::unique_lock(view_.mutex_);
    // The source rectangle as far as the picture has it, and where that part
    // goes: every source pixel read below lies inside the picture.
    const Rect inside = copyArea(source, sourceX, sourceY, width, height, sourceX, sourceY,
                                 Rect{0, 0, source.width, source.height});
    if (inside == Rect{}) return;
    using Wide = long long;
    // Pixels cut off at the source's left or top still take up their space: with sourceX -2,
    // destinationX 10 and scale 3, the picture's column 0 lands at 10 + 2 * 3 = 16.
    const Wide left = Wide{destinationX} + Wide{inside.left - sourceX} * scale;
    const Wide top = Wide{destinationY} + Wide{inside.top - sourceY} * scale;
    const Rect view = intersect(clip_, Rect{0, 0, view_.width_, view_.height_});
    const Wide fromX = std::max<Wide>(view.left, left);
    const Wide fromY = std::max<Wide>(view.top, top);
    const Wide toX = std::min<Wide>(view.right, left + Wide{inside.width()} * scale);
    const Wide toY = std::min<Wide>(view.bottom, top + Wide{inside.height()} * scale);
    if (fromX >= toX || fromY >= toY) return;
    // Each source row is enlarged once into a row of the view's width and
    // put into each of its `scale` rows of the view.
    const std::size_t count = static_cast<std::size_t>(toX - fromX);
    // The row buffer belongs to the view and is reused between calls, so it may be touched only
    // while the mutex is held.
    std::vector<std::uint32_t>& enlarged = view_.scaledRow_;
    enlarged.resize(count);
    bool differs = false;
    Wide sourceRow = -1;
    for (Wide y = fromY; y < toY; ++y) {
      // With scale 3, view rows top to top + 2 share one source row, which is enlarged once. The
      // initial -1 matches no row, so the first pass always fills the buffer.
      if (const Wide wanted = inside.top + (y - top) / scale; wanted != sourceRow) {
        sourceRow = wanted;
        const std::uint32_t* from = source.pixels.data() + sourceRow * Wide{source.width} + inside.left;
        Wide column = (fromX - left) / scale;
        // Clipping can start in the middle of an enlarged pixel: at scale 3 with 4 pixels cut off,
        // column is 1 and 3 - 1 = 2 view pixels of it remain.
        int leftInPixel = static_cast<int>(scale - (fromX - left) % scale);
        for (std::size_t i = 0; i < count; ++i) {
          enlarged[i] = kOpaque | from[column];
          if (--leftInPixel == 0) {
            ++column;
            leftInPixel = scale;
          }
        }
      }
      std::uint32_t* to = view_.pixels_.data() + y * view_.width_ + fromX;
      if (std::equal(enlarged.begin(), enlarged.end(), to)) continue;
      std::copy(enlarged.begin(), enlarged.end(), to);
      differs = true;
    }
    if (differs) {
      // Coarser than copyImage: one differing row reports the whole clipped target.
      changed_ = unite(changed_, Rect{static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(toX),
                                      static_cast<int>(toY)});
    }
  }

  void fillBackground(Rect area) override {
    std::unique_lock<std::mutex> guard;
    if (lockEachCopy_) guard = std::unique_lock(view_.mutex_);
    const Rect fill = intersect(area, intersect(clip_, Rect{0, 0, view_.width_, view_.height_}));
    if (fill == Rect{}) return;
    const std::uint32_t colour = kOpaque | view_.background_;
    bool differs = false;
    for (int y = fill.top; y < fill.bottom; ++y) {
      std::uint32_t* to = view_.pixels_.data() + static_cast<std::ptrdiff_t>(y) * view_.width_;
      for (int x = fill.left; x < fill.right; ++x) {
        differs = differs || to[x] != colour;
        to[x] = colour;
      }
    }
    if (differs) changed_ = unite(changed_, fill);
  }

  Rect bounds() const override {
    std::unique_lock<std::mutex> guard;
    if (lockEachCopy_) guard = std::unique_lock(view_.mutex_);
    return Rect{0, 0, view_.width_, view_.height_};
  }

  // Rect{} when every pixel drawn already had its colour.
  Rect changed() const { return changed_; }

 private:
  // A reference, so the surface must not outlive the view.
  ViewPixels& view_;
  Rect clip_;
  bool lockEachCopy_;
  Rect changed_{};
};

// Existing pixels keep their colour; later fills and resizes use the new one.
void ViewPixels::setBackground(std::uint32_t colour) {
  std::lock_guard lock(mutex_);
  background_ = colour & 0x00FFFFFFu;
}

// Keeps the top-left part that fits both sizes: going from 4 x 3 to 6 x 2 keeps two rows of four
// pixels and gives columns 4 and 5 the background.
void ViewPixels::resize(int width, int height) {
  std::lock_guard lock(mutex_);
  const int newWidth = std::clamp(width, 0, kMaxSide);
  const int newHeight = std::clamp(height, 0, kMaxSide);
  std::vector<std::uint32_t> resized(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight),
                                     kOpaque | background_);
  const int keepWidth = std::min(newWidth, width_);
  for (int y = 0; y < std::min(newHeight, height_); ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepWidth,
                resized.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
  }
  pixels_ = std::move(resized);
  width_ = newWidth;
  height_ = newHeight;
}

int ViewPixels::width() const {
  std::lock_guard lock(mutex_);
  return width_;
}

int ViewPixels::height() const {
  std::lock_guard lock(mutex_);
  return height_;
}

// The callback must not call this view's own locking methods, as the mutex is held until it
// returns.
Rect ViewPixels::draw(const std::function<void(Surface&)>& draw) {
  std::lock_guard lock(mutex_);
  Drawing surface(*this, Rect{0, 0, width_, height_}, false);
  draw(surface);
  return surface.changed();
}

void ViewPixels::paint(Rect region, BoardViewHandler& handler) {
  Rect clip;
  {
    // Released at the end of this block, before onPaint, because the surface below locks for
    // itself. A resize in between is harmless to the clip, which each operation cuts to the
    // current size.
    std::lock_guard lock(mutex_);
    clip = intersect(region, Rect{0, 0, width_, height_});
    if (clip == Rect{}) return;
    for (int y = clip.top; y < clip.bottom; ++y) {
      std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + clip.left, clip.width(),
                  kOpaque | background_);
    }
  }
  Drawing surface(*this, clip, true);
  handler.onPaint(surface);
}

// Outside the view the answer is 0, the same as for a black pixel.
std::uint32_t ViewPixels::pixel(int x, int y) const {
  std::lock_guard lock(mutex_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
}

Image ViewPixels::image() const {
  std::lock_guard lock(mutex_);
  Image copy{width_, height_, pixels_};
  for (std::uint32_t& colour : copy.pixels) colour &= 0x00FFFFFFu;
  return copy;
}

// The pointer holds only during the call, under the lock; the pixels passed still carry the opaque
// byte.
void ViewPixels::show(const std::function<void(const std::uint32_t*, int, int)>& put) const {
  std::lock_guard lock(mutex_);
  put(pixels_.data(), width_, height_);
}

}  // namespace kistrel::platform
