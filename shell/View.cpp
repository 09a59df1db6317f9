// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/View.h"

#include "display/BoardPainter.h"
#include "display/StatusBar.h"

namespace kistrel::view {

void redrawBoard(Program& program) {
  RedrawBoard(program.platform, program.snapshot(), program.tiles.bitmap());
}

void redrawBoard(Program& program, const GameState& snapshot) {
  RedrawBoard(program.platform, snapshot, program.tiles.bitmap());
}

void redrawCells(Program& program) {
  RedrawCells(program.platform, program.snapshot(), program.tiles.bitmap());
}

void redrawAfterMove(Program& program) {
  const Program::CountedSnapshot shown = program.countedSnapshot();
  RedrawAfterMove(program.platform, program.platform, shown.game, shown.counts, program.tiles.bitmap());
}

void refreshPuzzleView(Program& program) {
  const Program::CountedSnapshot shown = program.countedSnapshot();
  RefreshPuzzleView(program.platform, program.platform, shown.game, shown.counts, program.tiles.bitmap(),
                    program.puzzlePath);
}

void clearPuzzleView(Program& program) {
  ClearPuzzleView(program.platform, program.platform, program.snapshot(), program.tiles.bitmap());
}

void paintBoardView(Program& program, platform::Surface& surface) {
  PaintBoardView(surface, program.snapshot(), program.tiles.bitmap());
}

}  // namespace kistrel::view
