// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "shell/BoardView.h"
#include "shell/Program.h"

namespace kistrel {

inline constexpr std::string_view kMainWindowClass = "myWindowClass";
inline constexpr std::string_view kBoardViewClass = "myWindowClass2";
inline constexpr std::string_view kProgramCaption = "Kistrel";

// The main window: builds its children, keeps their layout and the
// remembered rectangle, and hands every command to the command table.
class MainWindow final : public platform::MainWindowHandler {
 public:
  explicit MainWindow(Program& program) : program_(program), boardView_(program) {}

  // Tiles, status bar, toolbar, board view, the command-line puzzle (ReOpen
  // when legal, Edit mode after a message otherwise), then the menu state.
  void onCreate() override;
  // Toolbar and status bar lay themselves out; the board view fills the
  // space between them over the full width.
  void onSize() override;
  void onMove() override;
  // Asks nothing, not even with unsaved edits or a walk running.
  void onCloseRequest() override;
  // A running worker stops; cfg.ini is written; the message loop ends.
  void onDestroy() override;
  void onCommand(int command) override;

 private:
  platform::Rect boardViewArea();
  void rememberRect();

  Program& program_;
  BoardView boardView_;
};

}  // namespace kistrel
