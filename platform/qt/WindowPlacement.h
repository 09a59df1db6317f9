// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <span>
#include <vector>

#include "platform/UiTypes.h"

// Where the main window is shown when it cannot be shown as asked: the
// rectangle of a hand-edited or damaged cfg.ini may be too small, off every
// screen, larger than the screen, or near the ends of the 32-bit range.
namespace kistrel::platform::qt {

struct ScreenArea {
  QRect whole;      // the screen's rectangle
  QRect available;  // without the desktop's panels and docks
};

// The screens of the desktop as they are now.
std::vector<ScreenArea> currentScreens();

// The rectangle (frame included) a window asked for at `asked` is shown at,
// as window managers place windows they cannot show as asked: never smaller
// than `least`; one larger than its screen is cut down to that screen's
// available area, and it, like one off every screen, is moved within the
// available area of its screen (the nearest, for one off every screen).
// Any other keeps its place and size. Any 32-bit values may come in; the
// arithmetic is wide enough for all of them, and what comes out always lies
// at a screen, so nothing Qt computes from it overflows. Without screens a
// square of 4096 pixels at the origin stands in for one.
QRect placeOnScreens(const Rect& asked, QSize least, std::span<const ScreenArea> screens);

}  // namespace kistrel::platform::qt
