// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "shell/Program.h"

// The painter's and the status bar's entry points as the shell calls them:
// each takes a snapshot of the live game (with its counts where the status
// bar shows them) and the current tile bitmap at the moment of the call, so
// no caller hands the painter anything else. The board is drawn as the Tools
// menu says: zoomed when Zoom to window is on (in Edit mode on the whole
// grid, which is drawn on), dead squares and frozen boxes marked while they
// are shown in a game or a replay.
namespace kistrel::view {

void RedrawBoard(Program& program);       // every cell, walls and fill pieces
// The same from a copy taken elsewhere: a worker's, right after its step.
void RedrawBoard(Program& program, const GameState& snapshot);
void RedrawCells(Program& program);       // the cells that are not walls
void RedrawAfterMove(Program& program);   // the cells, then the four counts
void RefreshPuzzleView(Program& program); // the board and every status part and the caption
void ClearPuzzleView(Program& program);   // status emptied, board drawn, caption "Kistrel"
void PaintBoardView(Program& program, platform::Surface& surface);  // the board view's paint cycle

}  // namespace kistrel::view
