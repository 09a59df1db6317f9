// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ModeSwitch.h"

#include "assist/SolutionFile.h"
#include "display/StatusBar.h"
#include "shell/EditTools.h"
#include "shell/MenuState.h"
#include "shell/View.h"

namespace kistrel {

namespace {

// The status parts that describe a game being played; a board being edited
// has no counts, box count or stored solutions to show.
constexpr int kGamePartsCleared[] = {status::Moves,      status::Pushes,   status::Lines,
                                     status::BoxChanges, status::BoxCount, status::Stored};

void showView(Program& program, ModeDisplay display) {
  if (display == ModeDisplay::Puzzle) {
    view::RefreshPuzzleView(program);
  } else {
    view::RedrawBoard(program);
  }
}

void enterEdit(Program& program) {
  program.editTool = kFirstEditTool;
  // The board, history, title and author stay: pushed boxes are drawn on
  // where they stand.
  program.game.clearSelection();
  ShowModeName(program, AppMode::Edit);
  MarkEditTool(program, AppMode::Edit, program.editTool);
  view::RedrawBoard(program);
  for (int part : kGamePartsCleared) program.platform.setStatusText(part, "");
  program.platform.setCaption(PuzzleCaption(program.game.title()));
  program.platform.setStatusText(status::Author, program.game.author());
}

}  // namespace

void SwitchMode(Program& program, AppMode mode, ModeDisplay display) {
  program.mode.value_ = mode;
  if (display == ModeDisplay::NotYet) return;
  switch (mode) {
    case AppMode::None:
      UpdateMenuState(program, mode);
      view::ClearPuzzleView(program);
      break;
    case AppMode::Game:
      showView(program, display);
      UpdateMenuState(program, mode);
      ShowModeName(program, mode);
      break;
    case AppMode::Replay:
      showView(program, display);
      MarkReplayCriterion(program, mode, static_cast<int>(SolutionCriterion::Moves));
      ShowModeName(program, mode);
      break;
    case AppMode::Edit:
      enterEdit(program);
      break;
  }
}

}  // namespace kistrel
