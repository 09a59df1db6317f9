// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MenuState.h"

#include <string_view>

#include "display/StatusBar.h"
#include "resources/CommandIds.h"
#include "shell/EditTools.h"

namespace kistrel {

namespace {

// Which of the four modes a row of the menu-state table enables.
struct ModeSet {
  bool none, game, replay, edit;
  bool in(AppMode mode) const {
    switch (mode) {
      case AppMode::None: return none;
      case AppMode::Game: return game;
      case AppMode::Replay: return replay;
      case AppMode::Edit: return edit;
    }
    return false;
  }
};

constexpr ModeSet kGameReplay{false, true, true, false};
constexpr ModeSet kGameReplayEdit{false, true, true, true};
constexpr ModeSet kGameOnly{false, true, false, false};
constexpr ModeSet kReplayOnly{false, false, true, false};
constexpr ModeSet kEditOnly{false, false, false, true};
constexpr ModeSet kEveryMode{true, true, true, true};

struct MenuRow {
  int command;
  ModeSet enabledIn;
};

// Items left out (New, Open, the graphics items, Convert, Exit, Contents,
// About) are never grayed.
constexpr MenuRow kMenuRows[] = {
    {command::ReOpen, kGameReplay},
    {command::Close, kGameReplayEdit},
    {command::Next, kGameReplay},
    {command::Last, kGameReplay},
    {command::SaveAs, kEditOnly},
    {command::ModeGame, kGameReplay},
    {command::ModeReplay, kGameReplay},
    {command::ModeEdit, kGameReplayEdit},
    {command::Restart, kGameOnly},
    {command::FastUndo, kGameReplay},
    {command::FastRedo, kGameReplay},
    {command::Undo, kGameReplay},
    {command::Redo, kGameReplay},
    {command::ReplayByMove, kReplayOnly},
    {command::ReplayByPush, kReplayOnly},
    {command::ReplayByLine, kReplayOnly},
    {command::ReplayByBox, kReplayOnly},
    {command::EditBox, kEditOnly},
    {command::EditBoxOnDestination, kEditOnly},
    {command::EditPusher, kEditOnly},
    {command::EditPusherOnDestination, kEditOnly},
    {command::EditDestination, kEditOnly},
    {command::EditFloor, kEditOnly},
    {command::EditWall, kEditOnly},
    {command::EditTitle, kEditOnly},
    {command::EditAuthor, kEditOnly},
};

// The Tools menu: searches and dead squares need a game, copying a puzzle
// one on the board, copying moves a history. All are grayed while a walk or
// a search runs.
constexpr MenuRow kToolsRows[] = {
    {command::Hint, kGameOnly},
    {command::Solve, kGameOnly},
    {command::ShowDeadSquares, kGameReplay},
    {command::CopyPuzzle, kGameReplayEdit},
    {command::CopyMoves, kGameReplay},
    {command::Paste, kEveryMode},
    {command::ZoomToWindow, kEveryMode},
};

// The toolbar's Open button is never disabled.
constexpr int kModeToolbarButtons[] = {command::Next, command::Last, command::FastUndo,
                                       command::FastRedo};

constexpr int kFirstCriterion = 1;
constexpr int kLastCriterion = 4;

bool isKnownMode(AppMode mode) {
  const int value = static_cast<int>(mode);
  return value >= static_cast<int>(AppMode::None) && value <= static_cast<int>(AppMode::Edit);
}

}  // namespace

void ShowModeName(Program& program, AppMode mode) {
  std::string_view name;
  switch (mode) {
    case AppMode::Game: name = "Game Mode"; break;
    case AppMode::Replay: name = "Replay Mode"; break;
    case AppMode::Edit: name = "Edit Mode"; break;
    default: return;  // None has no name: the previous text stays
  }
  program.platform.setStatusText(status::Mode, name);
}

void UpdateMenuState(Program& program, AppMode mode) {
  if (!isKnownMode(mode)) return;
  auto& platform = program.platform;
  for (const MenuRow& row : kMenuRows) platform.setMenuItemEnabled(row.command, row.enabledIn.in(mode));
  const bool busy = program.searching || !program.isIdle();
  for (const MenuRow& row : kToolsRows) platform.setMenuItemEnabled(row.command, row.enabledIn.in(mode) && !busy);

  // Closing a puzzle leaves the mark on the mode that was left.
  switch (mode) {
    case AppMode::Game: platform.checkMenuRadioItem(command::ModeGame, command::ModeEdit, command::ModeGame); break;
    case AppMode::Replay: platform.checkMenuRadioItem(command::ModeGame, command::ModeEdit, command::ModeReplay); break;
    case AppMode::Edit: platform.checkMenuRadioItem(command::ModeGame, command::ModeEdit, command::ModeEdit); break;
    case AppMode::None: break;
  }

  platform.setMenuItemChecked(command::ShowDeadSquares, program.tools.deadSquares);
  platform.setMenuItemChecked(command::ZoomToWindow, program.tools.zoomToWindow);

  for (int button : kModeToolbarButtons) platform.setToolbarButtonEnabled(button, kGameReplay.in(mode));
  for (int tool = command::EditBox; tool <= command::EditWall; ++tool) {
    platform.setToolbarButtonHidden(tool, !kEditOnly.in(mode));
  }
}

void MarkReplayCriterion(Program& program, AppMode mode, int criterion) {
  UpdateMenuState(program, mode);
  if (criterion < kFirstCriterion || criterion > kLastCriterion) return;
  program.platform.checkMenuRadioItem(command::ReplayByMove, command::ReplayByBox,
                                      command::ReplayByMove - 1 + criterion);
}

void MarkEditTool(Program& program, AppMode mode, int tool) {
  UpdateMenuState(program, mode);
  if (tool < kFirstEditTool || tool > kLastEditTool) return;
  const int pressed = EditToolCommandNumber(tool);
  program.platform.checkMenuRadioItem(command::EditBox, command::EditWall, pressed);
  // The tool buttons form one check group; releasing the others here keeps
  // the group right even on a backend that does not group them itself.
  for (int button = command::EditBox; button <= command::EditWall; ++button) {
    program.platform.setToolbarButtonChecked(button, button == pressed);
  }
}

}  // namespace kistrel
