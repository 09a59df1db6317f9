// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Deadline.h"

namespace kistrel::solver {

Clock::time_point deadlineAfter(Clock::time_point start, double seconds) {
  // Beyond a few centuries the clock's count would overflow.
  constexpr double kNoLimit = 1e10;
  if (!(seconds < kNoLimit)) return Clock::time_point::max();
  if (seconds <= 0) return start;
  return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace kistrel::solver
