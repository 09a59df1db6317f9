#include "display/BoardPainter.h"
#include "display/StatusBar.h"
#include "resources/CommandIds.h"
#include "shell/Commands.h"
#include "shell/MenuState.h"

namespace kistrel {

namespace {

constexpr int kBoxTool = 1;

// The status parts that describe a game being played; an edited board has
// no counts, box count or stored solutions to show.
constexpr int kGamePartsCleared[] = {status::Moves,    status::Pushes,   status::Lines,
                                     status::BoxChanges, status::BoxCount, status::Stored};

}  // namespace

void ModeGameCommand(Program& program) {
  switch (program.mode) {
    case AppMode::Replay:
      // Play goes on from the replayed position; the rest of the solution
      // can still be redone until the first step of the player's own.
      program.mode = AppMode::Game;
      UpdateMenuState(program, program.mode);
      ShowModeName(program, program.mode);
      RedrawBoard(program.platform, program.snapshot(), program.tiles.bitmap());
      break;
    case AppMode::Edit:
      // Reloading the file drops the edits.
      program.platform.sendCommand(command::ReOpen);
      break;
    case AppMode::None:
    case AppMode::Game:
      break;
  }
}

// Replay mode comes with the replay commands; until then the menu item does
// nothing.
void ModeReplayCommand(Program&) {}

void ModeEditCommand(Program& program) {
  program.mode = AppMode::Edit;
  program.editTool = kBoxTool;
  // Editing starts from the position on the board now: pushed boxes stay
  // where they are, and so do the history, title and author.
  program.game.clearSelection();
  ShowModeName(program, program.mode);
  MarkEditTool(program, program.mode, program.editTool);
  RedrawBoard(program.platform, program.snapshot(), program.tiles.bitmap());
  for (int part : kGamePartsCleared) program.platform.setStatusText(part, "");
  char title[kTitleSize];
  char author[kAuthorSize];
  program.game.getTitleAuthor(title, author);
  program.platform.setCaption(puzzleCaption(title));
  program.platform.setStatusText(status::Author, author);
}

}  // namespace kistrel
