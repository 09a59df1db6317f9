// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/EditCommands.h"

#include "display/StatusBar.h"
#include "display/TitleAuthorDialogs.h"
#include "resources/DialogTemplates.h"
#include "shell/MenuState.h"

namespace kistrel {

// Handles the choice of edit tool and the dialogs for title and author. The tool number is stored
// in the program, where it outlasts the call, and then marked in the display. Each dialog's
// procedure is given the game itself, so the caption or status text is read back from the game
// afterwards.
void EditToolCommand(Program& program, int tool) {
  program.editTool = tool;
  MarkEditTool(program, program.mode, tool);
}

void EditTitleCommand(Program& program) {
  TitleAuthorProcedure procedure(program.game, EditedText::Title);
  program.platform.runModalDialog(resources::titleDialog(), procedure);
  program.platform.setCaption(PuzzleCaption(program.game.title()));
}

void EditAuthorCommand(Program& program) {
  TitleAuthorProcedure procedure(program.game, EditedText::Author);
  program.platform.runModalDialog(resources::authorDialog(), procedure);
  program.platform.setStatusText(status::Author, program.game.author());
}

}  // namespace kistrel
