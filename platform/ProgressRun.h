// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Platform.h"

namespace kistrel::platform {

// The half of a progress dialog that every backend shares: the work on a
// thread of its own, and what passes between that thread and the
// user-interface thread, under one lock: the latest report, the user's
// Cancel and the end of the work. The backend shows the text and the button.
class ProgressRun final : public ProgressReport {
 public:
  // Called under the lock with each report and the number of reports so far
  // (1 for the first); answers whether the user presses Cancel at it. A
  // scripted user, for a backend without one.
  using UserAtReport = std::function<bool(int reports, std::string_view text)>;

  // Starts the work.
  ProgressRun(std::string_view firstText, const ProgressWork& work, UserAtReport user = {});
  // Waits for the work to end.
  ~ProgressRun() override;
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;

  // The work's thread.
  bool report(std::string_view text) override;

  // The user-interface thread.
  // Waits up to `timeout` for the work to end; answers whether it has.
  bool waitUntilDone(std::chrono::milliseconds timeout);
  void waitUntilDone();
  bool done() const;
  std::string text() const;
  void cancel();
  bool cancelled() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::string text_;
  int reports_ = 0;
  bool cancelled_ = false;
  bool done_ = false;
  UserAtReport user_;
  ProgressWork work_;
  std::thread worker_;  // last: it starts once everything above is in place
};

}  // namespace kistrel::platform
