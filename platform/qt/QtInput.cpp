#include "platform/qt/QtInput.h"

namespace kistrel::platform::qt {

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
    case Qt::Key_F7: key.code = KeyCode::F7; break;
    case Qt::Key_F8: key.code = KeyCode::F8; break;
    default:
      if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.code = KeyCode::Letter;
        key.letter = static_cast<char>('A' + (code - Qt::Key_A));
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
