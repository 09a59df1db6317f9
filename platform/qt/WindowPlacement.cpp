// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>

namespace kistrel::platform::qt {

namespace {

using Wide = std::int64_t;

// Edges in 64 bits, the right and bottom ones just past the rectangle.
struct Span {
  Wide left, top, right, bottom;
  Wide width() const { return right - left; }
  Wide height() const { return bottom - top; }
};

Span spanOf(const QRect& rect) {
  return {rect.left(), rect.top(), Wide{rect.left()} + rect.width(), Wide{rect.top()} + rect.height()};
}

Wide overlap(Wide firstA, Wide endA, Wide firstB, Wide endB) {
  return std::max<Wide>(0, std::min(endA, endB) - std::max(firstA, firstB));
}

// The part of `window` on the screen, in square pixels (at most the
// screen's own area, so it fits).
Wide sharedArea(const Span& window, const Span& screen) {
  return overlap(window.left, window.right, screen.left, screen.right) *
         overlap(window.top, window.bottom, screen.top, screen.bottom);
}

// The gap between the two, squared; in floating point, as the gap between
// values near the ends of the 32-bit range squared does not fit 64 bits.
double gapSquared(const Span& window, const Span& screen) {
  const auto gap = [](Wide firstA, Wide endA, Wide firstB, Wide endB) {
    return static_cast<double>(std::max<Wide>({0, firstB - endA, firstA - endB}));
  };
  const double dx = gap(window.left, window.right, screen.left, screen.right);
  const double dy = gap(window.top, window.bottom, screen.top, screen.bottom);
  return dx * dx + dy * dy;
}

// Where a window of `length` starts so that it lies within the area from
// `first` on over `span`, or at `first` when it is longer.
Wide within(Wide at, Wide first, Wide span, Wide length) { return std::max(first, std::min(at, first + span - length)); }

}  // namespace

std::vector<ScreenArea> currentScreens() {
  std::vector<ScreenArea> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    areas.push_back({screen->geometry(), screen->availableGeometry()});
  }
  return areas;
}

QRect placeOnScreens(const Rect& asked, QSize least, std::span<const ScreenArea> screens) {
  static const ScreenArea kStandIn{QRect(0, 0, 4096, 4096), QRect(0, 0, 4096, 4096)};
  if (screens.empty()) screens = std::span(&kStandIn, 1);
  const Wide leastWidth = std::max(1, least.width());
  const Wide leastHeight = std::max(1, least.height());
  Wide width = std::max(Wide{asked.right} - asked.left, leastWidth);
  Wide height = std::max(Wide{asked.bottom} - asked.top, leastHeight);
  const Span wanted{asked.left, asked.top, asked.left + width, asked.top + height};

  // Its screen: the one holding the largest part of it, or the nearest.
  const ScreenArea* screen = nullptr;
  Wide largestPart = 0;
  for (const ScreenArea& candidate : screens) {
    const Wide part = sharedArea(wanted, spanOf(candidate.whole));
    if (part > largestPart) {
      largestPart = part;
      screen = &candidate;
    }
  }
  const bool onAScreen = screen != nullptr;
  if (!onAScreen) {
    screen = &*std::min_element(screens.begin(), screens.end(), [&](const ScreenArea& a, const ScreenArea& b) {
      return gapSquared(wanted, spanOf(a.whole)) < gapSquared(wanted, spanOf(b.whole));
    });
  }

  const Span area = spanOf(screen->available);
  const bool larger = width > area.width() || height > area.height();
  if (width > area.width()) width = std::max(area.width(), leastWidth);
  if (height > area.height()) height = std::max(area.height(), leastHeight);
  Wide left = asked.left;
  Wide top = asked.top;
  if (!onAScreen || larger) {
    left = within(left, area.left, area.width(), width);
    top = within(top, area.top, area.height(), height);
  }
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace kistrel::platform::qt
