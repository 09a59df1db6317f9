// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowLife.h"

namespace kistrel::platform {

void WindowLife::created() {
  alive_.store(true, std::memory_order_release);
  commands_.takeSenders();
}

bool WindowLife::deliver(MainWindowHandler* handler, int command) {
  if (!alive() || handler == nullptr) return false;
  handler->onCommand(command);
  return true;
}

bool WindowLife::run(const std::function<void()>& task) {
  if (!alive()) return false;
  task();
  return true;
}

void WindowLife::destroy(MainWindowHandler& handler, const std::function<void()>& teardown) {
  // While onDestroy runs the window still counts as alive, so destroying_ alone keeps a handler
  // that asks for destruction again from starting a second teardown.
  if (!alive() || destroying_) return;
  destroying_ = true;
  commands_.refuseSenders();
  handler.onDestroy();
  // Cleared before teardown, so a command or task arriving during it is turned away.
  alive_.store(false, std::memory_order_release);
  teardown();
  destroying_ = false;
}

}  // namespace kistrel::platform
