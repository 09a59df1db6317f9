// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ForwardingPlatform.h"

// A desktop with a hand on the worker: every board view drawing made off the
// user-interface thread can be held at a gate, so a test can act while a
// worker is known to be in the middle of its steps; and a test can wait for
// the worker to hand its end to the user-interface thread. It also notes on
// which thread each message box is shown.
namespace kistrel::test_support {

class GatedDesktop final : public platform::ForwardingPlatform {
 public:
  // The desktop it hands everything on to, attached before anything is
  // shown.
  void attach(platform::Platform& inner) { ForwardingPlatform::attach(inner); }

  void closeGate() {
    std::lock_guard lock(mutex_);
    gateOpen_ = false;
  }
  void openGate() {
    {
      std::lock_guard lock(mutex_);
      gateOpen_ = true;
    }
    changed_.notify_all();
  }
  // Waits until a worker stands at the closed gate.
  bool waitForWorkerAtGate() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
  }
  // Waits until a worker has handed a command or task over to the
  // user-interface thread (it waits there until that thread handles it).
  bool waitForHandOver() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return handOvers_ > 0; });
  }
  bool handedOver() const {
    std::lock_guard lock(mutex_);
    return handOvers_ > 0;
  }
  int workerDraws() const {
    std::lock_guard lock(mutex_);
    return workerDraws_;
  }
  std::vector<std::thread::id> messageBoxThreads() const {
    std::lock_guard lock(mutex_);
    return messageBoxThreads_;
  }
  std::thread::id uiThread() const { return uiThread_; }

  // ---- the drawing gate ---------------------------------------------------------
  void drawOnBoardView(const std::function<void(platform::Surface&)>& draw) override {
    if (std::this_thread::get_id() != uiThread_) {
      std::unique_lock lock(mutex_);
      ++workerDraws_;
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return gateOpen_; });
      --waiting_;
    }
    ForwardingPlatform::drawOnBoardView(draw);
  }
  bool sendCommand(int command) override {
    noteHandOver();
    return ForwardingPlatform::sendCommand(command);
  }
  bool sendTask(const std::function<void()>& task) override {
    noteHandOver();
    return ForwardingPlatform::sendTask(task);
  }
  platform::MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title,
                                     platform::MessageIcon icon, platform::MessageButtons buttons) override {
    {
      std::lock_guard lock(mutex_);
      messageBoxThreads_.push_back(std::this_thread::get_id());
    }
    return ForwardingPlatform::messageBox(owned, text, title, icon, buttons);
  }

 private:
  void noteHandOver() {
    if (std::this_thread::get_id() == uiThread_) return;
    {
      std::lock_guard lock(mutex_);
      ++handOvers_;
    }
    changed_.notify_all();
  }

  const std::thread::id uiThread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool gateOpen_ = true;
  int waiting_ = 0;
  int workerDraws_ = 0;
  int handOvers_ = 0;
  std::vector<std::thread::id> messageBoxThreads_;
};

}  // namespace kistrel::test_support
