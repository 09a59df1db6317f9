#pragma once

#include "platform/Platform.h"
#include "shell/Program.h"

namespace kistrel {

inline constexpr std::string_view kMainWindowClass = "myWindowClass";
inline constexpr std::string_view kBoardViewClass = "myWindowClass2";
inline constexpr std::string_view kProgramCaption = "Kistrel";

// The board view (child 107): repaints the board and, later, turns mouse
// input into play and edit painting. It keeps no state of its own.
class BoardView final : public platform::BoardViewHandler {
 public:
  explicit BoardView(Program& program) : program_(program) {}

  // With no puzzle (mode None) the platform's background is all there is.
  void onPaint(platform::Surface& surface) override;

  // Board view input: walks, box selection and box moves in Game mode, fast
  // undo and redo in Replay mode, edit painting in Edit mode. Not wired yet;
  // these are its place.
  void onMouseMove(int x, int y, platform::MouseState state) override;
  void onLeftButtonDown(int x, int y, platform::MouseState state) override;
  void onRightButtonDown(int x, int y, platform::MouseState state) override;

 private:
  Program& program_;
};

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
