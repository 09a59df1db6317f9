// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/View.h"

#include "display/BoardPicture.h"
#include "display/StatusBar.h"

namespace kistrel::view {

namespace {

using Walls = BoardPicture::Walls;

// The scene of a snapshot with its marks, which it points to.
struct MarkedScene {
  // Filled only when marks are shown; otherwise the scene's pointer to it stays null.
  BoardMarks marks;
  BoardScene scene;
};

MarkedScene sceneOf(Program& program, const GameState& snapshot, const TileBitmap& tiles, Walls walls) {
  MarkedScene shown{{}, {snapshot, tiles, program.tools.zoomToWindow, program.mode == AppMode::Edit, nullptr}};
  if (program.tools.deadSquares && (program.mode == AppMode::Game || program.mode == AppMode::Replay)) {
    // The second argument is true only for redraws that leave the walls out, where the caller
    // vouches that they are as before.
    shown.marks = program.deadSquares.marksOf(snapshot.board, walls == Walls::Unchanged);
    shown.scene.marks = &shown.marks;
  }
  return shown;
}

// The common path of the redraws: the caller chooses the snapshot and whether walls are included,
// and the tiles are fetched here.
void drawBoard(Program& program, const GameState& snapshot, Walls walls) {
  // Held in a local so that one bitmap serves the whole redraw, even if the tile set is switched
  // meanwhile.
  const TileBitmap tiles = program.tiles.bitmap();
  const MarkedScene shown = sceneOf(program, snapshot, tiles, walls);
  program.picture.redraw(program.platform, shown.scene, walls);
}

}  // namespace

void RedrawBoard(Program& program) { drawBoard(program, program.game.snapshot(), Walls::Included); }

void RedrawBoard(Program& program, const GameState& snapshot) { drawBoard(program, snapshot, Walls::Included); }

void RedrawCells(Program& program) { drawBoard(program, program.game.snapshot(), Walls::Unchanged); }

// Board and counts come from a single countedSnapshot call, so both describe the same moment; two
// separate calls could straddle a step taken on the worker.
void RedrawAfterMove(Program& program) {
  const LiveGame::CountedSnapshot shown = program.game.countedSnapshot();
  drawBoard(program, shown.game, Walls::Unchanged);
  WriteGameCounts(program.platform, shown.counts);
}

// Walls are included, unlike after a move, since the puzzle itself may be a different one.
void RefreshPuzzleView(Program& program) {
  const LiveGame::CountedSnapshot shown = program.game.countedSnapshot();
  drawBoard(program, shown.game, Walls::Included);
  WritePuzzleTexts(program.platform, shown.game, shown.counts, program.puzzlePath);
}

void ClearPuzzleView(Program& program) {
  ClearStatusParts(program.platform);
  drawBoard(program, program.game.snapshot(), Walls::Included);
  program.platform.setCaption("Kistrel");
}

void PaintBoardView(Program& program, platform::Surface& surface) {
  const TileBitmap tiles = program.tiles.bitmap();
  // Leaves before a snapshot is taken, as there is nothing to draw the cells with.
  if (!tiles) return;
  const GameState snapshot = program.game.snapshot();
  const MarkedScene shown = sceneOf(program, snapshot, tiles, Walls::Included);
  program.picture.paint(surface, shown.scene);
}

}  // namespace kistrel::view
