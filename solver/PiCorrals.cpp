// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/PiCorrals.h"

#include <algorithm>

namespace kistrel::solver {

PiCorrals::PiCorrals(const Level& level)
    : level_(level), corralOf_(level.cellCount, -1), barrier_(level.cellCount, 0) {
  queue_.reserve(level.cellCount);
}

void PiCorrals::label(const std::vector<std::uint8_t>& occupied, const std::vector<std::uint32_t>& reach,
                      std::uint32_t reachStamp) {
  const int n = level_.cellCount;
  std::fill(corralOf_.begin(), corralOf_.end(), -1);
  corralGoal_.clear();
  first_.clear();
  // Free cells out of the pusher's reach, by parts; seeds in cell order, so
  // a corral's seed is its first cell.
  int corrals = 0;
  for (int seed = 0; seed < n; ++seed) {
    if (occupied[seed] || reach[seed] == reachStamp || corralOf_[seed] >= 0) continue;
    const int id = corrals++;
    corralGoal_.push_back(0);
    first_.push_back(static_cast<std::int16_t>(seed));
    corralOf_[seed] = id;
    queue_.assign(1, static_cast<std::int16_t>(seed));
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const int cell = queue_[head];
      corralGoal_[id] |= level_.isGoal[cell];
      for (const std::int16_t next : level_.next[cell]) {
        if (next >= 0 && !occupied[next] && corralOf_[next] < 0) {
          corralOf_[next] = id;
          queue_.push_back(next);
        }
      }
    }
  }
  corrals_ = corrals;
}

PiCorrals::Found PiCorrals::find(std::span<const std::int16_t> boxes, const std::vector<std::uint8_t>& occupied,
                                 const std::vector<std::uint32_t>& reach, std::uint32_t reachStamp) {
  const int corrals = corrals_;
  if (corrals == 0) return Found::None;
  std::fill(barrier_.begin(), barrier_.end(), 0);
  // With fewer boxes than destinations (a part of a puzzle, as a corral's
  // proof searches) a destination may stay empty: then only a barrier box
  // off its destination makes a corral matter.
  const bool everyGoal = boxes.size() == level_.goals.size();
  bool found = false;
  for (int id = 0; id < corrals; ++id) {
    const auto mark = static_cast<std::uint32_t>(id + 1);
    // The barrier: the boxes beside the corral's cells.
    bool needsWork = everyGoal && corralGoal_[id] != 0;
    for (const std::int16_t box : boxes) {
      for (const std::int16_t next : level_.next[box]) {
        if (next >= 0 && corralOf_[next] == id) {
          barrier_[box] = mark;
          needsWork = needsWork || !level_.isGoal[box];
          break;
        }
      }
    }
    if (!needsWork) continue;
    const auto onBarrier = [&](int cell) { return occupied[cell] && barrier_[cell] == mark; };
    pushes_.clear();
    bool pi = true;
    for (const std::int16_t box : boxes) {
      if (barrier_[box] != mark) continue;
      for (int d = 0; d < kDirections && pi; ++d) {
        const int to = level_.next[box][d], behind = level_.next[box][d ^ 1];
        if (to < 0 || behind < 0) continue;
        if (!occupied[behind] && corralOf_[behind] == id) continue;  // only once the corral is open
        if (onBarrier(behind) || onBarrier(to) || level_.dead[to]) continue;
        // A push that may come before the corral opens: into it, and
        // possible now, or no PI-corral.
        if (occupied[to] || corralOf_[to] != id || occupied[behind] || reach[behind] != reachStamp) {
          pi = false;
        } else {
          pushes_.push_back({box, static_cast<std::uint8_t>(d)});
        }
      }
      if (!pi) break;
    }
    if (!pi) continue;
    if (pushes_.empty()) return Found::Dead;
    if (!found || pushes_.size() < best_.size()) best_.swap(pushes_);
    found = true;
  }
  return found ? Found::Restrict : Found::None;
}

}  // namespace kistrel::solver
