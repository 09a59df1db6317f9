// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/DeadlockTable.h"

#include <algorithm>

namespace kistrel::solver {

// Remembers sets of boxes proved unsolvable and tells whether a position contains one of them.
// Adding a set appends its cells to one flat array and files it under each of those cells, so a
// lookup scans just the list of the box that moved. Candidates that pass a bit test and an
// occupancy test go to a flood fill, which decides whether the pusher stands in the same region.
// Lookups write to shared scratch members, so one table cannot serve two threads at once.
DeadlockTable::DeadlockTable(const Level& level)
    : level_(level), byCell_(level.cellCount), mark_(level.cellCount, 0), wall_(level.cellCount, 0) {
  queue_.reserve(level.cellCount);
}

void DeadlockTable::clear() {
  patterns_.clear();
  cells_.clear();
  for (auto& list : byCell_) list.clear();
  bytes_ = 0;
}

void DeadlockTable::add(std::span<const std::int16_t> boxes, int pusher) {
  if (patterns_.size() >= kMaxPatterns || boxes.empty()) return;
  const auto id = static_cast<std::uint32_t>(patterns_.size());
  patterns_.push_back({static_cast<std::uint32_t>(cells_.size()), static_cast<std::uint16_t>(boxes.size()),
                       static_cast<std::int16_t>(pusher)});
  const std::uint64_t bits = bitsOf(boxes);
  for (const std::int16_t box : boxes) {
    cells_.push_back(box);
    byCell_[box].push_back({bits, id});
  }
  bytes_ += sizeof(Pattern) + boxes.size() * (sizeof(std::int16_t) + sizeof(Entry));
}

bool DeadlockTable::holds(std::span<const std::int16_t> boxes, const std::vector<std::uint8_t>& occupied, int moved,
                          int pusher) {
  const std::vector<Entry>& entries = byCell_[moved];
  if (entries.empty()) return false;
  const std::uint64_t bits = bitsOf(boxes);
  for (const Entry& entry : entries) {
    // Cells 3 and 67 fold to the same bit, so a missing bit rules the pattern out but a full match
    // still needs the exact check below.
    if ((entry.bits & ~bits) != 0) continue;
    const Pattern& pattern = patterns_[entry.id];
    const auto boxes = std::span(cells_).subspan(pattern.first, pattern.count);
    if (!std::all_of(boxes.begin(), boxes.end(), [&](std::int16_t cell) { return occupied[cell] != 0; })) continue;
    if (joined(pattern, pusher, pattern.pusher)) return true;
  }
  return false;
}

bool DeadlockTable::joined(const Pattern& pattern, int from, int to) {
  // A new stamp unmarks both arrays without clearing them. When the counter wraps to 0, old stamps
  // could match again, so both are wiped.
  if (++stamp_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    std::fill(wall_.begin(), wall_.end(), 0);
    stamp_ = 1;
  }
  for (std::uint32_t i = 0; i < pattern.count; ++i) wall_[cells_[pattern.first + i]] = stamp_;
  if (wall_[from] == stamp_) return false;
  queue_.assign(1, static_cast<std::int16_t>(from));
  mark_[from] = stamp_;
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int cell = queue_[head];
    if (cell == to) return true;
    for (const std::int16_t next : level_.next[cell]) {
      if (next >= 0 && mark_[next] != stamp_ && wall_[next] != stamp_) {
        mark_[next] = stamp_;
        queue_.push_back(next);
      }
    }
  }
  return false;
}

}  // namespace kistrel::solver
