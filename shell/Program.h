// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "assist/WalkPath.h"
#include "core/LiveGame.h"
#include "core/Paths.h"
#include "display/BoardPicture.h"
#include "display/TileSet.h"
#include "platform/Platform.h"
#include "shell/DeadSquareMarks.h"
#include "shell/InstallLayout.h"
#include "shell/ToolOptions.h"
#include "solver/Advice.h"

namespace kistrel {

enum class AppMode : int { None = 0, Game = 1, Replay = 2, Edit = 3 };
enum class InputState : int { Idle = 1, Animating = 2 };
// The window a worker reports to.
enum class AnimationTarget { MainWindow, BoardView };

// How the display follows a change of mode (see SwitchMode).
enum class ModeDisplay {
  NotYet,  // the main window does not exist yet: nothing is shown
  Puzzle,  // a puzzle or a stored solution was just loaded: the full refresh
  Board,   // the position stays as it is: the board is drawn again
};

struct Program;

// AppMode. Read anywhere; changed only by SwitchMode (shell/ModeSwitch.h),
// which brings the menus, the mode name, the marks and the view along.
class ModeField {
 public:
  operator AppMode() const { return value_; }
  friend bool operator==(const ModeField& field, AppMode mode) { return field.value_ == mode; }

 private:
  friend void SwitchMode(Program& program, AppMode mode, ModeDisplay display);
  AppMode value_ = AppMode::None;
};

// The main window's outer rectangle, remembered in cfg.ini.
struct Settings {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Every piece of the program's state, once. main() owns it and hands it to
// the shell by reference, so a test can build a fresh program.
struct Program {
  explicit Program(platform::Platform& desktop) : platform(desktop) {}
  ~Program() { joinWorker(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Platform& platform;
  // The one live game: every change goes through its methods, from the
  // commands and from the worker alike; readers take its snapshots.
  LiveGame game;
  ModeField mode;
  AnimationTarget animationTarget = AnimationTarget::MainWindow;
  WalkPath walkPath{};
  std::string puzzlePath;  // empty when no file is associated
  Settings settings{};
  int editTool = 0;  // no tool until Edit mode is first entered
  TileSet tiles;
  std::string executablePath;
  // cfg.ini, chosen once at start-up: read there then and written back
  // there at exit. Empty when there is no place for it.
  std::string settingsPath;
  // An installed copy's folders, where the game writes nothing of its own,
  // whoever runs it; nothing for a copy run where it was built.
  std::optional<InstallLayout> installation;
  // The Tools menu's check items, kept in their own file beside cfg.ini.
  ToolOptions tools{};
  // A Hint or Solve search runs (on the user-interface thread, under its
  // progress dialog), within these limits: kistrel-solve's own.
  bool searching = false;
  solver::PositionSearch searchLimits{};
  // What the board view shows, kept by its painter so a step draws only the
  // cells it changed; and the marks of dead squares and frozen boxes.
  BoardPicture picture;
  DeadSquareMarks deadSquares;

  // The input gate: shut by the user-interface thread just before it starts
  // a worker, and opened there again as it takes that worker's last step
  // (by the worker only when the window goes away). Stored with release and
  // read with acquire order, so that a worker's steps are visible once Idle
  // is seen.
  std::atomic<int> inputState{static_cast<int>(InputState::Idle)};
  bool isIdle() const {
    return inputState.load(std::memory_order_acquire) == static_cast<int>(InputState::Idle);
  }
  void setInputState(InputState state) {
    inputState.store(static_cast<int>(state), std::memory_order_release);
  }

  // At most one worker at a time. When the main window goes away a running
  // worker stops at its next step; it is joined before the state goes.
  std::thread worker;
  std::atomic<bool> stopWorker{false};
  void joinWorker() {
    stopWorker.store(true, std::memory_order_release);
    if (worker.joinable()) worker.join();
  }
};

}  // namespace kistrel
