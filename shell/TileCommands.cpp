// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TileCommands.h"

#include <string>

#include "display/GraphicsConvertDialogs.h"
#include "resources/DialogTemplates.h"
#include "shell/View.h"

namespace kistrel {

bool LoadTilesBesideExecutable(Program& program, std::string_view name) {
  if (program.tiles.load(fileBesideExecutable(program.executablePath, name))) return true;
  const std::string text = "Could not load " + std::string(name) + ".";
  program.platform.messageBox(true, text, "Error", platform::MessageIcon::Exclamation,
                              platform::MessageButtons::Ok);
  return false;
}

// The board is redrawn after a failed load too, as after a good one. Without
// tiles the painter draws nothing, so the old pictures stay until the view's
// next repaint, which shows its background.
static void switchTiles(Program& program, std::string_view name) {
  LoadTilesBesideExecutable(program, name);
  view::RedrawBoard(program);
}

void Tiles16Command(Program& program) { switchTiles(program, kDefaultTilesFileName); }

void Tiles32Command(Program& program) { switchTiles(program, kLargeTilesFileName); }

void ChangeGraphicsCommand(Program& program) {
  GraphicsProcedure procedure(program.tiles);
  if (program.platform.runModalDialog(resources::graphicsDialog(), procedure) == 1) view::RedrawBoard(program);
}

}  // namespace kistrel
