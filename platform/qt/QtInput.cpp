// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtInput.h"

#include <string_view>

namespace kistrel::platform::qt {

namespace {

// The letter a key position carries on a Latin layout, from the keycode the
// desktop reports for it (X11 and Wayland keycodes: the evdev code + 8, the
// same on every layout); 0 for a position without one.
char latinLetterAt(quint32 keycode) {
  constexpr std::string_view kTopRow = "QWERTYUIOP";   // keycodes 24..33
  constexpr std::string_view kMiddleRow = "ASDFGHJKL";  // 38..46
  constexpr std::string_view kBottomRow = "ZXCVBNM";    // 52..58
  if (keycode >= 24 && keycode < 24 + kTopRow.size()) return kTopRow[keycode - 24];
  if (keycode >= 38 && keycode < 38 + kMiddleRow.size()) return kMiddleRow[keycode - 38];
  if (keycode >= 52 && keycode < 52 + kBottomRow.size()) return kBottomRow[keycode - 52];
  return 0;
}

}  // namespace

Key translateKey(const QKeyEvent& event) {
  Key key;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  key.ctrl = modifiers.testFlag(Qt::ControlModifier);
  key.shift = modifiers.testFlag(Qt::ShiftModifier);
  key.alt = modifiers.testFlag(Qt::AltModifier);
  const int code = event.key();
  switch (code) {
    case Qt::Key_Up: key.code = KeyCode::Up; break;
    case Qt::Key_Down: key.code = KeyCode::Down; break;
    case Qt::Key_Left: key.code = KeyCode::Left; break;
    case Qt::Key_Right: key.code = KeyCode::Right; break;
    case Qt::Key_Backspace: key.code = KeyCode::Backspace; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.code = KeyCode::Enter; break;  // the main keyboard's and the keypad's
    case Qt::Key_Escape: key.code = KeyCode::Escape; break;
    case Qt::Key_F4: key.code = KeyCode::F4; break;
    case Qt::Key_F5: key.code = KeyCode::F5; break;
    case Qt::Key_F6: key.code = KeyCode::F6; break;
    case Qt::Key_F7: key.code = KeyCode::F7; break;
    case Qt::Key_F8: key.code = KeyCode::F8; break;
    default:
      if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.code = KeyCode::Letter;
        key.letter = static_cast<char>('A' + (code - Qt::Key_A));
      } else if (const char letter = latinLetterAt(event.nativeScanCode()); letter != 0) {
        // A layout of another script (Cyrillic, Greek): the key is the one in
        // the Latin letter's place, as the desktop's virtual keys have it, so
        // Ctrl+O stays Ctrl+O.
        key.code = KeyCode::Letter;
        key.letter = letter;
      }
      break;
  }
  return key;
}

MouseState translateMouse(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  MouseState state;
  state.left = buttons.testFlag(Qt::LeftButton);
  state.right = buttons.testFlag(Qt::RightButton);
  state.middle = buttons.testFlag(Qt::MiddleButton);
  state.shift = modifiers.testFlag(Qt::ShiftModifier);
  state.ctrl = modifiers.testFlag(Qt::ControlModifier);
  return state;
}

}  // namespace kistrel::platform::qt
