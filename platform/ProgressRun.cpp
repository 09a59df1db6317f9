// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgressRun.h"

namespace kistrel::platform {

// Runs a piece of work on a second thread while another thread waits for it, reads its latest text
// or asks it to stop. Text and flags cross between the two under one mutex. A cancel merely sets a
// flag, which the work learns from the answer to its next report.
ProgressRun::ProgressRun(std::string_view firstText, const ProgressWork& work, UserAtReport user)
    : text_(firstText), user_(std::move(user)), work_(work), worker_([this] {
        work_(*this);
        const std::lock_guard lock(mutex_);
        done_ = true;
        ended_.notify_all();
      }) {}

ProgressRun::~ProgressRun() { worker_.join(); }

bool ProgressRun::report(std::string_view text) {
  const std::lock_guard lock(mutex_);
  text_ = text;
  ++reports_;
  // No code clears cancelled_, so every later report answers false too.
  if (user_ && user_(reports_, text_)) cancelled_ = true;
  return !cancelled_;
}

bool ProgressRun::waitUntilDone(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate is tested before sleeping, so an end already signalled is not missed.
  return ended_.wait_for(lock, timeout, [this] { return done_; });
}

void ProgressRun::waitUntilDone() {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return done_; });
}

bool ProgressRun::done() const {
  const std::lock_guard lock(mutex_);
  return done_;
}

std::string ProgressRun::text() const {
  const std::lock_guard lock(mutex_);
  return text_;
}

void ProgressRun::cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
}

bool ProgressRun::cancelled() const {
  const std::lock_guard lock(mutex_);
  return cancelled_;
}

}  // namespace kistrel::platform
