// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// What other threads hand to the main window (a command, or a task to run
// on the user-interface thread): each sender waits, blocked, until the
// user-interface thread has handled it, or until it is dropped because the
// window is going away. The same for every backend; a backend only says how
// to wake its user-interface thread.
namespace kistrel::platform {

class CommandHandOver {
 public:
  // Runs on the user-interface thread; answers whether it reached the
  // window.
  using Delivery = std::function<bool()>;

  // From any thread but the user-interface one. Queues the delivery, calls
  // `wake` so that the user-interface thread calls deliverNext, and blocks
  // until it was handled (its answer) or dropped (false). Refused at once
  // (false, nothing queued, nobody woken) while senders are not taken. The
  // delivery is only used while the sender waits.
  bool send(const Delivery& delivery, const std::function<void()>& wake);

  // On the user-interface thread: runs the oldest waiting delivery and lets
  // its sender go on. False when none was waiting.
  bool deliverNext();

  // Senders are taken from the window's creation until its destruction
  // begins (and, for a backend with a loop of its own, while that loop
  // runs).
  void takeSenders();
  // From here on senders are refused, and every waiting one is let go with
  // false: at one stroke, so none is queued behind the drop.
  void refuseSenders();

 private:
  struct Pending {
    enum class State { Waiting, Delivered, Dropped };
    const Delivery* delivery = nullptr;
    State state = State::Waiting;
  };

  std::mutex mutex_;
  std::condition_variable handled_;
  std::deque<std::shared_ptr<Pending>> pending_;
  bool taken_ = false;
};

}  // namespace kistrel::platform
