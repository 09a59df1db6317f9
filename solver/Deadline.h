// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kistrel::solver {

using Clock = std::chrono::steady_clock;

// The point on the steady clock that lies `seconds` after `start`; a limit
// too far off to be a time point is no limit.
Clock::time_point deadlineAfter(Clock::time_point start, double seconds);

// The end of a piece of work: a point on the steady clock and up to two
// flags that other threads may set (the searches of one run stop each other
// through one, a caller cancels the run through the other). Asked from the innermost loops of the searches
// (once per child position, once per row of a matching), so the clock is
// read only every few calls; a search on hundreds of boxes still reads it
// many times a millisecond. Once passed, it stays passed.
class Deadline {
 public:
  Deadline() = default;
  Deadline(Clock::time_point at, const std::atomic<bool>* stop, const std::atomic<bool>* cancel = nullptr)
      : at_(at), stop_(stop), cancel_(cancel) {}

  bool passed() {
    if (passed_) return true;
    if (++calls_ % kStride != 0) return false;
    return passedNow();
  }
  // Reads the clock at once.
  bool passedNow() {
    if (!passed_) passed_ = stopped() || Clock::now() >= at_;
    return passed_;
  }
  // Whether a flag, not the clock, ended the work.
  bool stopped() const { return isSet(stop_) || isSet(cancel_); }

 private:
  static constexpr std::uint32_t kStride = 16;
  Clock::time_point at_ = Clock::time_point::max();
  static bool isSet(const std::atomic<bool>* flag) { return flag && flag->load(std::memory_order_relaxed); }

  const std::atomic<bool>* stop_ = nullptr;
  const std::atomic<bool>* cancel_ = nullptr;
  std::uint32_t calls_ = 0;
  bool passed_ = false;
};

}  // namespace kistrel::solver
