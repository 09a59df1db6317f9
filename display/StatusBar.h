// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/GameState.h"
#include "core/HistoryCounts.h"
#include "display/TileSet.h"
#include "platform/Platform.h"

namespace kistrel {

inline constexpr int kStatusPartCount = 8;
// Right edges of the status parts; the last reaches to the border.
inline constexpr int kStatusPartEdges[kStatusPartCount] = {40, 80, 120, 160, 260, 480, 560, -1};

namespace status {
inline constexpr int Moves = 0;
inline constexpr int Pushes = 1;
inline constexpr int Lines = 2;
inline constexpr int BoxChanges = 3;
inline constexpr int Mode = 4;
inline constexpr int Author = 5;
inline constexpr int BoxCount = 6;
inline constexpr int Stored = 7;
}  // namespace status

// "Kistrel - [" title "]".
std::string PuzzleCaption(std::string_view title);

// Status bar fields 0 to 3: moves, pushes, push lines, box changes.
void WriteGameCounts(platform::StatusSink& status, const GameCounts& counts);

// The full refresh after a puzzle is opened or a replay begins: the board,
// the counts (those of the snapshot), caption, author, box count and the
// stored best solutions of the puzzle at puzzlePath ("Unsolved" without a
// solution file).
void RefreshPuzzleView(platform::BoardDrawing& view, platform::StatusSink& status, const GameState& snapshot,
                       const GameCounts& counts, const TileBitmap& tiles, const std::string& puzzlePath);
// Its texts alone: all it writes after drawing the board.
void WritePuzzleTexts(platform::StatusSink& status, const GameState& snapshot, const GameCounts& counts,
                      const std::string& puzzlePath);

// Every status part emptied, as Close leaves them.
void ClearStatusParts(platform::StatusSink& status);

}  // namespace kistrel
