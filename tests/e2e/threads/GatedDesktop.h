// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ForwardingPlatform.h"
#include "platform/headless/HeadlessPlatform.h"

// The headless desktop with a hand on the worker: every board view drawing
// made off the user-interface thread can be held at a gate, so a test can
// act while a worker is known to be in the middle of its steps. It also notes
// on which thread each message box is shown.
namespace kistrel::e2e {

class GatedDesktop final : public platform::ForwardingPlatform {
 public:
  // The harness owns the headless desktop; it is attached before anything
  // is shown.
  void attach(platform::HeadlessPlatform& inner) { ForwardingPlatform::attach(inner); }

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
  platform::MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title,
                                     platform::MessageIcon icon, platform::MessageButtons buttons) override {
    {
      std::lock_guard lock(mutex_);
      messageBoxThreads_.push_back(std::this_thread::get_id());
    }
    return ForwardingPlatform::messageBox(owned, text, title, icon, buttons);
  }

 private:
  const std::thread::id uiThread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool gateOpen_ = true;
  int waiting_ = 0;
  int workerDraws_ = 0;
  std::vector<std::thread::id> messageBoxThreads_;
};

}  // namespace kistrel::e2e
