// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/View.h"

#include "display/BoardPicture.h"
#include "display/StatusBar.h"

namespace kistrel::view {

namespace {

using Walls = BoardPicture::Walls;

void drawBoard(Program& program, const GameState& snapshot, Walls walls) {
  const TileBitmap tiles = program.tiles.bitmap();
  program.picture.redraw(program.platform, SceneOf(program, snapshot, tiles), walls);
}

}  // namespace

BoardScene SceneOf(const Program& program, const GameState& snapshot, const TileBitmap& tiles) {
  const bool marked = program.tools.deadSquares && (program.mode == AppMode::Game || program.mode == AppMode::Replay);
  return BoardScene{snapshot, tiles, program.tools.zoomToWindow, program.mode == AppMode::Edit,
                    marked ? &program.marks : nullptr};
}

void redrawBoard(Program& program) { drawBoard(program, program.snapshot(), Walls::Included); }

void redrawBoard(Program& program, const GameState& snapshot) { drawBoard(program, snapshot, Walls::Included); }

void redrawCells(Program& program) { drawBoard(program, program.snapshot(), Walls::Unchanged); }

void redrawAfterMove(Program& program) {
  const Program::CountedSnapshot shown = program.countedSnapshot();
  drawBoard(program, shown.game, Walls::Unchanged);
  WriteGameCounts(program.platform, shown.counts);
}

void refreshPuzzleView(Program& program) {
  const Program::CountedSnapshot shown = program.countedSnapshot();
  drawBoard(program, shown.game, Walls::Included);
  WritePuzzleTexts(program.platform, shown.game, shown.counts, program.puzzlePath);
}

void clearPuzzleView(Program& program) {
  ClearStatusParts(program.platform);
  drawBoard(program, program.snapshot(), Walls::Included);
  program.platform.setCaption("Kistrel");
}

void paintBoardView(Program& program, platform::Surface& surface) {
  const TileBitmap tiles = program.tiles.bitmap();
  if (!tiles) return;
  program.picture.paint(surface, SceneOf(program, program.snapshot(), tiles));
}

}  // namespace kistrel::view
