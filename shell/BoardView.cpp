// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/BoardView.h"

#include <optional>

#include "assist/ClickInterpretation.h"
#include "resources/CommandIds.h"
#include "shell/EditTools.h"
#include "shell/StepRunner.h"
#include "shell/View.h"

namespace kistrel {

namespace {

// The cell under the pointer as the view shows the cells: cell (1, 1) at
// its top-left corner, or where the zoomed board put it. The rows and
// columns past the playable area (49 and on) are still answered; the
// callers decide.
std::optional<Position> cellAt(const Program& program, int x, int y) {
  const TileGeometry tiles = tileGeometry(program.tiles.bitmap());
  if (!tiles.usable()) return std::nullopt;
  return program.picture.shownLayout(tiles).cellAt(x, y);
}

bool leftButtonAlone(const platform::MouseState& state) {
  return state.left && !state.right && !state.middle && !state.shift && !state.ctrl;
}

}  // namespace

void BoardView::onPaint(platform::Surface& surface) {
  if (program_.mode == AppMode::None) return;
  view::PaintBoardView(program_, surface);
}

void BoardView::onMouseMove(int x, int y, platform::MouseState state) {
  if (leftButtonAlone(state) && program_.mode == AppMode::Edit) editPaint(x, y);
}

void BoardView::onLeftButtonDown(int x, int y, platform::MouseState) {
  if (!program_.isIdle()) return;
  switch (program_.mode) {
    case AppMode::Game: gameClick(x, y); break;
    case AppMode::Replay: program_.platform.sendCommand(command::FastRedo); break;
    case AppMode::Edit: editPaint(x, y); break;
    case AppMode::None: break;
  }
}

void BoardView::onRightButtonDown(int, int, platform::MouseState) {
  if (!program_.isIdle()) return;
  if (program_.mode == AppMode::Game || program_.mode == AppMode::Replay) {
    program_.platform.sendCommand(command::FastUndo);
  }
}

void BoardView::gameClick(int x, int y) {
  const std::optional<Position> cell = cellAt(program_, x, y);
  if (!cell || cell->row > kLastCell || cell->col > kLastCell) return;
  program_.walkPath.fill('\0');
  // The click is read on a snapshot; only the selection it leaves there
  // goes back into the live game.
  GameState clicked = program_.game.snapshot();
  const ClickOutcome outcome = InterpretClick(clicked, cell->row, cell->col, program_.walkPath);
  program_.game.select(clicked.selectedRow, clicked.selectedCol);
  switch (outcome) {
    case ClickOutcome::Route:
      RunWalkPath(program_);
      return;
    case ClickOutcome::NoRoute:
      program_.platform.playSound(fileBesideExecutable(program_.executablePath, kFailSoundFileName));
      break;
    case ClickOutcome::NoMove:
      break;
  }
  // Shows a changed selection and rewrites the counters.
  view::RedrawAfterMove(program_);
}

// Replaces the cell outright: no rule is checked and nothing recorded; the
// drawing is tested when it is saved. Cells past row or column 48 are left
// alone, but the board is still redrawn.
void BoardView::editPaint(int x, int y) {
  const std::optional<Position> cell = cellAt(program_, x, y);
  if (!cell) return;
  if (const char character = EditToolCharacter(program_.editTool); character != 0) {
    program_.game.paintCell(cell->row, cell->col, character);
  }
  view::RedrawBoard(program_);
}

}  // namespace kistrel
