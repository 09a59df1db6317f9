// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/UiTypes.h"

// Native input in the program's terms, in one place.
namespace kistrel::platform::qt {

Key translateKey(const QKeyEvent& event);
MouseState translateMouse(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace kistrel::platform::qt
