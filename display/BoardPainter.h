// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/GameState.h"
#include "core/HistoryCounts.h"
#include "display/TileSet.h"
#include "platform/Platform.h"

// The board painter. Every entry point gets a snapshot copy of the whole game
// state taken by its caller and the tile bitmap read by its caller; it never
// sees the live state. It reads the caller's copy where it stands, copying it
// no second time. Without a usable tile size nothing is drawn.
namespace kistrel {

// Every non-wall cell of rows and columns 1..48; wall pixels are left alone.
void DrawCells(platform::Surface& surface, const GameState& snapshot, const platform::Image& tiles);
// Every cell, walls by their neighbours, then the fill pieces over each 2 x 2
// block of walls.
void DrawBoard(platform::Surface& surface, const GameState& snapshot, const platform::Image& tiles);

void RedrawBoard(platform::BoardDrawing& view, const GameState& snapshot, const TileBitmap& tiles);
void RedrawCells(platform::BoardDrawing& view, const GameState& snapshot, const TileBitmap& tiles);
// DrawCells, then the four counts (those of the snapshot) into status parts
// 0 to 3.
void RedrawAfterMove(platform::BoardDrawing& view, platform::StatusSink& status, const GameState& snapshot,
                     const GameCounts& counts, const TileBitmap& tiles);
// The board view's paint cycle: the surface is the one the cycle provides.
void PaintBoardView(platform::Surface& surface, const GameState& snapshot, const TileBitmap& tiles);
// Empties every status part, draws the board, caption "Kistrel".
void ClearPuzzleView(platform::BoardDrawing& view, platform::StatusSink& status, const GameState& snapshot,
                     const TileBitmap& tiles);

}  // namespace kistrel
