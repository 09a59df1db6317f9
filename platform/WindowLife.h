// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>

#include "platform/CommandHandOver.h"
#include "platform/Platform.h"

// The main window's life as every backend leads it: created, alive (taking
// commands, also from other threads), and destroyed in one fixed sequence.
namespace kistrel::platform {

class WindowLife {
 public:
  // The window exists: commands reach it, other threads' ones included.
  void created();
  // Whether commands reach the window; safe from any thread.
  bool alive() const { return alive_.load(std::memory_order_acquire); }
  bool destroying() const { return destroying_; }
  CommandHandOver& commands() { return commands_; }

  // A command for the window on the user-interface thread: handed to the
  // handler while the window is alive; false, and nothing, otherwise.
  bool deliver(MainWindowHandler* handler, int command);
  // A task for the user-interface thread, under the same rule: run while the
  // window is alive; false, and nothing, otherwise.
  bool run(const std::function<void()>& task);

  // The destroy sequence. Other threads' commands are refused from here on
  // and those waiting are dropped, so a handler that waits for a worker does
  // not wait for a command that worker is blocked on; then the handler hears
  // of it while the window and its children still exist; then the window
  // takes no more commands, and `teardown` removes what the backend built.
  // Nothing while the window is not alive or already going.
  void destroy(MainWindowHandler& handler, const std::function<void()>& teardown);

 private:
  CommandHandOver commands_;
  std::atomic<bool> alive_{false};
  bool destroying_ = false;
};

}  // namespace kistrel::platform
