// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/PackingOrder.h"

#include <algorithm>

namespace kistrel::solver {

namespace {

// Pulls inside one room, its door included: where the pusher walks, where a
// box is pulled, with the room's other boxes standing still.
class RoomPulls {
 public:
  RoomPulls(const Level& level, const Level::GoalRoom& room)
      : level_(level), room_(room), occupied_(level.cellCount, 0), walk_(level.cellCount, 0),
        seen_(static_cast<std::size_t>(level.cellCount) * kDirections, 0) {}

  std::vector<std::uint8_t>& occupied() { return occupied_; }

  // The fewest pulls that take the box on `box` out to the room's first
  // cell with the pusher on the door, the pusher coming in by the door; -1
  // when there is no way.
  int pullsOut(int box) {
    int towardDoor = 0;
    while (level_.next[room_.first][towardDoor] != room_.door) ++towardDoor;
    const int target = room_.first * kDirections + towardDoor;
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0);
      stamp_ = 1;
    }
    occupied_[box] = 1;
    walk(room_.door);
    occupied_[box] = 0;
    queue_.clear();
    const auto arrive = [&](int cell, int side, int depth) {
      // The pusher on that side, and every side it can walk to round the box.
      occupied_[cell] = 1;
      walk(level_.next[cell][side]);
      occupied_[cell] = 0;
      for (int e = 0; e < kDirections; ++e) {
        const int n = level_.next[cell][e];
        if (n < 0 || walk_[n] != walkStamp_ || seen_[cell * kDirections + e] == stamp_) continue;
        seen_[cell * kDirections + e] = stamp_;
        queue_.push_back({cell * kDirections + e, depth});
      }
    };
    for (int side = 0; side < kDirections; ++side) {
      const int n = level_.next[box][side];
      if (n >= 0 && walk_[n] == walkStamp_) {
        arrive(box, side, 0);
        break;
      }
    }
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const auto [state, depth] = queue_[head];
      if (state == target) return depth;
      const int cell = state / kDirections, side = state % kDirections;
      const int to = level_.next[cell][side];
      const int beyond = level_.next[to][side];
      if (beyond < 0 || !inside(beyond) || occupied_[beyond]) continue;
      if (seen_[to * kDirections + side] == stamp_) continue;
      arrive(to, side, depth + 1);
    }
    return -1;
  }

 private:
  bool inside(int cell) const { return room_.inside[cell] || cell == room_.door; }

  // Marks the cells of the room and its door the pusher reaches from `from`.
  void walk(int from) {
    if (++walkStamp_ == 0) {
      std::fill(walk_.begin(), walk_.end(), 0);
      walkStamp_ = 1;
    }
    if (from < 0 || !inside(from) || occupied_[from]) return;
    cells_.assign(1, from);
    walk_[from] = walkStamp_;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      for (const std::int16_t n : level_.next[cells_[i]]) {
        if (n >= 0 && inside(n) && !occupied_[n] && walk_[n] != walkStamp_) {
          walk_[n] = walkStamp_;
          cells_.push_back(n);
        }
      }
    }
  }

  struct Entry {
    int state;
    int depth;
  };
  const Level& level_;
  const Level::GoalRoom& room_;
  std::vector<std::uint8_t> occupied_;
  std::vector<std::uint32_t> walk_, seen_;
  std::uint32_t walkStamp_ = 0, stamp_ = 0;
  std::vector<int> cells_;
  std::vector<Entry> queue_;
};

}  // namespace

std::vector<std::int16_t> packingOrder(const Level& level, const Level::GoalRoom& room,
                                       const std::vector<std::int16_t>& fallback) {
  RoomPulls pulls(level, room);
  std::vector<std::int16_t> full = fallback;  // farthest first
  for (const std::int16_t goal : full) pulls.occupied()[goal] = 1;
  std::vector<std::int16_t> leaving;
  while (!full.empty()) {
    int best = -1, bestPulls = 0;
    // Nearest the door first among equals: the fallback order reversed.
    for (int i = static_cast<int>(full.size()) - 1; i >= 0; --i) {
      pulls.occupied()[full[i]] = 0;
      const int n = pulls.pullsOut(full[i]);
      pulls.occupied()[full[i]] = 1;
      if (n >= 0 && (best < 0 || n < bestPulls)) {
        best = i;
        bestPulls = n;
      }
    }
    if (best < 0) break;
    pulls.occupied()[full[best]] = 0;
    leaving.push_back(full[best]);
    full.erase(full.begin() + best);
  }
  // What could not leave is filled first, then the rest in the order
  // opposite to leaving.
  std::vector<std::int16_t> order = full;
  order.insert(order.end(), leaving.rbegin(), leaving.rend());
  return order;
}

}  // namespace kistrel::solver
