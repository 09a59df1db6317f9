// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/View.h"

#include "display/BoardPicture.h"
#include "display/StatusBar.h"

namespace kistrel::view {

namespace {

using Walls = BoardPicture::Walls;

// The scene of a snapshot with its marks, which it points to.
struct MarkedScene {
  BoardMarks marks;
  BoardScene scene;
};

MarkedScene sceneOf(Program& program, const GameState& snapshot, const TileBitmap& tiles, Walls walls) {
  MarkedScene shown{{}, {snapshot, tiles, program.tools.zoomToWindow, program.mode == AppMode::Edit, nullptr}};
  if (program.tools.deadSquares && (program.mode == AppMode::Game || program.mode == AppMode::Replay)) {
    shown.marks = program.deadSquares.marksOf(snapshot.board, walls == Walls::Unchanged);
    shown.scene.marks = &shown.marks;
  }
  return shown;
}

void drawBoard(Program& program, const GameState& snapshot, Walls walls) {
  const TileBitmap tiles = program.tiles.bitmap();
  const MarkedScene shown = sceneOf(program, snapshot, tiles, walls);
  program.picture.redraw(program.platform, shown.scene, walls);
}

}  // namespace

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
  const GameState snapshot = program.snapshot();
  const MarkedScene shown = sceneOf(program, snapshot, tiles, Walls::Included);
  program.picture.paint(surface, shown.scene);
}

}  // namespace kistrel::view
