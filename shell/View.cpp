// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/View.h"

#include "display/BoardPainter.h"
#include "display/StatusBar.h"

namespace kistrel::view {

void RedrawBoard(Program& program) {
  kistrel::RedrawBoard(program.platform, program.game.snapshot(), program.tiles.bitmap());
}

void RedrawBoard(Program& program, const GameState& snapshot) {
  kistrel::RedrawBoard(program.platform, snapshot, program.tiles.bitmap());
}

void RedrawCells(Program& program) {
  kistrel::RedrawCells(program.platform, program.game.snapshot(), program.tiles.bitmap());
}

void RedrawAfterMove(Program& program) {
  const LiveGame::CountedSnapshot shown = program.game.countedSnapshot();
  kistrel::RedrawAfterMove(program.platform, program.platform, shown.game, shown.counts, program.tiles.bitmap());
}

void RefreshPuzzleView(Program& program) {
  const LiveGame::CountedSnapshot shown = program.game.countedSnapshot();
  kistrel::RefreshPuzzleView(program.platform, program.platform, shown.game, shown.counts, program.tiles.bitmap(),
                             program.puzzlePath);
}

void ClearPuzzleView(Program& program) {
  kistrel::ClearPuzzleView(program.platform, program.platform, program.game.snapshot(), program.tiles.bitmap());
}

void PaintBoardView(Program& program, platform::Surface& surface) {
  kistrel::PaintBoardView(surface, program.game.snapshot(), program.tiles.bitmap());
}

}  // namespace kistrel::view
