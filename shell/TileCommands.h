// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "shell/Program.h"

// The tile strip commands of the File menu. None of them looks at the mode or
// the input state: tiles can be switched with no puzzle open and while a walk
// is being drawn (a step being drawn keeps the bitmap it took; the walk's
// next step takes the new one).
namespace kistrel {

inline constexpr std::string_view kDefaultTilesFileName = "default.bmp";
inline constexpr std::string_view kLargeTilesFileName = "default_32.bmp";

// Loads a strip from the executable's folder into the tile set; on failure
// shows "Could not load <name>." (title "Error", exclamation, owned by the
// main window) and leaves the program without tiles.
bool LoadTilesBesideExecutable(Program& program, std::string_view name);

void Tiles16Command(Program& program);  // 40045: default.bmp, then the board redrawn
void Tiles32Command(Program& program);  // 40046: default_32.bmp, then the board redrawn

// 40044: the graphics dialog (115); after OK the board is redrawn from the
// strip chosen, after Cancel nothing is.
void ChangeGraphicsCommand(Program& program);

}  // namespace kistrel
