// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainWindow.h"

#include <algorithm>

#include "display/StatusBar.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/CollectionOpening.h"
#include "shell/CommandTable.h"
#include "shell/MenuState.h"
#include "shell/Settings.h"
#include "shell/SettingsLocation.h"
#include "shell/TileCommands.h"
#include "shell/View.h"

namespace kistrel {

using platform::MessageButtons;
using platform::MessageIcon;

// ---- main window -------------------------------------------------------------

platform::Rect MainWindow::boardViewArea() {
  platform::Platform& desktop = program_.platform;
  const int toolbarHeight = desktop.toolbarHeight();
  const int statusHeight = desktop.statusBarHeight();
  const platform::Rect client = desktop.clientRect();
  // A window too small for its bars leaves the view empty rather than
  // asking for a negative height.
  const int bottom = std::max(toolbarHeight, client.height() - statusHeight);
  return platform::Rect{0, toolbarHeight, client.width(), bottom};
}

void MainWindow::rememberRect() { RememberWindowRect(program_.settings, program_.platform.mainWindowRect()); }

void MainWindow::onCreate() {
  platform::Platform& desktop = program_.platform;

  // Without tiles the window still opens; the tile commands can load them later.
  LoadTilesBesideExecutable(program_, kDefaultTilesFileName);

  desktop.createStatusBar();
  desktop.setStatusParts(kStatusPartEdges);

  desktop.createToolbar(resources::toolbarImages(), resources::kToolbarImageWidth,
                        resources::toolbarButtons());

  if (!desktop.createBoardView(kBoardViewClass, boardViewArea(), boardView_)) {
    desktop.messageBox(true, "Could not create display window.", "Error", MessageIcon::Stop,
                       MessageButtons::Ok);
  }

  // The start-up has loaded the command-line puzzle; only a legal one is
  // played, anything else is opened for mending.
  if (!program_.puzzlePath.empty()) {
    // A collection may open as its first puzzle, split into a folder of its
    // own; declined or refused, the file opens as it is.
    const std::optional<std::string> target = PuzzleToOpen(program_, program_.puzzlePath);
    if (target && *target != program_.puzzlePath) {
      program_.puzzlePath = *target;
      program_.game.readPuzzle(program_.puzzlePath);
    }
    if (program_.game.checkLegal() == LegalityResult::Legal) {
      desktop.sendCommand(command::ReOpen);
    } else {
      desktop.messageBox(true, "This is not a legal puzzle,it need edit.", "Error", MessageIcon::None,
                         MessageButtons::Ok);
      desktop.sendCommand(command::ModeEdit);
    }
  }

  UpdateMenuState(program_, program_.mode);
}

void MainWindow::onSize() {
  platform::Platform& desktop = program_.platform;
  desktop.layoutToolbar();
  desktop.layoutStatusBar();
  desktop.moveBoardView(boardViewArea());
  rememberRect();
  // A board zoomed to the window follows its size.
  if (program_.tools.zoomToWindow && program_.mode != AppMode::None) view::RedrawBoard(program_);
}

void MainWindow::onMove() { rememberRect(); }

void MainWindow::onCloseRequest() { program_.platform.destroyMainWindow(); }

void MainWindow::onDestroy() {
  // A worker still walking stops at its next step; its last send finds the
  // window gone and delivers nothing.
  program_.stopWorker.store(true, std::memory_order_release);
  // A failed write goes unnoticed: the program ends as usual.
  WriteSettingsFile(program_.settings, program_.settingsPath);
  program_.platform.postQuit(0);
}

void MainWindow::onCommand(int command) { DispatchCommand(program_, command); }

}  // namespace kistrel
