// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/MemoryPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kistrel::solver {

MemoryPool::Share::Share(MemoryPool& pool, bool first) : pool_(pool), first_(first) { pool_.shares_.fetch_add(1); }

MemoryPool::Share::~Share() {
  pool_.used_.fetch_sub(taken_);
  pool_.shares_.fetch_sub(1);
}

bool MemoryPool::Share::fits(std::size_t total) {
  if (total <= taken_) return true;
  if (total > pool_.bytes_) return false;
  const std::size_t need = total - taken_;
  // A step at a time where the pool has it, else just what is needed; a
  // small pool takes smaller steps, so that its searches all get a start.
  const std::size_t step = std::max<std::size_t>(std::min(kStep, pool_.bytes_ / 64), 1);
  std::size_t more = std::min((need + step - 1) / step * step, pool_.bytes_ - taken_);
  if (!pool_.take(more, need, first_)) return false;
  taken_ += more;
  return true;
}

bool MemoryPool::take(std::size_t& more, std::size_t need, bool first) {
  while (true) {
    if (!first && firstWaits_.load()) return false;
    std::size_t used = used_.load();
    const std::size_t room = bytes_ - std::min(used, bytes_);
    if (room >= need) {
      const std::size_t granted = std::min(more, room);
      if (used_.compare_exchange_weak(used, used + granted)) {
        more = granted;
        std::size_t peak = peak_.load();
        while (peak < used + granted && !peak_.compare_exchange_weak(peak, used + granted)) {
        }
        return true;
      }
      continue;
    }
    // The others end at their next request and give their room back when
    // they are gone; the first search alone is refused as a search alone
    // would be.
    if (!first || shares_.load() <= 1) return false;
    firstWaits_.store(true);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace kistrel::solver
