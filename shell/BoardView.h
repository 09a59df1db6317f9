// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "shell/Program.h"

namespace kistrel {

inline constexpr std::string_view kFailSoundFileName = "fail.wav";

// The board view (child 107). It repaints the board, turns clicks into play
// (walks, box selection and box moves in Game mode, Fast Redo and Fast Undo
// in Replay mode) and paints cells with the current edit tool in Edit mode.
// It keeps no state of its own: the selection lives in the game state, the
// walk in the walk path, the gate in the input state.
//
// Pixels map to cells by the tile size of the current bitmap, cell (1, 1) at
// the top-left corner; without a usable tile size clicks are ignored.
class BoardView final : public platform::BoardViewHandler {
 public:
  explicit BoardView(Program& program) : program_(program) {}

  // With no puzzle (mode None) the platform's background is all there is.
  void onPaint(platform::Surface& surface) override;
  // Edit painting while the left button alone is held (no other button, no
  // Shift, no Ctrl). Not gated: no walk runs in Edit mode.
  void onMouseMove(int x, int y, platform::MouseState state) override;
  // Only while the gate is open: the game click in Game mode, Fast Redo in
  // Replay mode, edit painting in Edit mode.
  void onLeftButtonDown(int x, int y, platform::MouseState state) override;
  // Only while the gate is open: Fast Undo in Game and Replay mode.
  void onRightButtonDown(int x, int y, platform::MouseState state) override;

 private:
  void gameClick(int x, int y);
  void editPaint(int x, int y);

  Program& program_;
};

}  // namespace kistrel
