// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/LowerBound.h"

#include <algorithm>

namespace kistrel::solver {

// Bounds the pushes a position still needs by a cheapest matching of boxes to destinations, and
// carries that matching from one position to the next. The full call solves the whole matrix and
// sets the base; a moved box is then re-placed in a copy of it, which can in turn become the base.
// Bases can also be saved and reloaded by key, in a table that has to be sized first. A simpler
// bound without matching stands at the end.
int MatchingBound::operator()(std::span<const std::int16_t> boxes, Deadline* deadline) {
  const int m = static_cast<int>(level_.goals.size());
  cells_.assign(boxes.begin(), boxes.end());
  tooMany_ = static_cast<int>(boxes.size()) > m;
  if (tooMany_) return kNoMatching;
  // Square: the rows past the boxes cost nothing anywhere.
  const auto rowCost = [this](int row, int column) { return cost(row, column); };
  if (minimumAssignment(m, m, rowCost, work_, deadline) == kAssignmentAborted) return kBoundAborted;
  base_ = work_.assignment;
  return total(base_);
}

void MatchingBound::reserveKept(std::size_t entries, int boxes) {
  const std::size_t columns = level_.goals.size() + 1;
  keptCount_ = entries;
  keptBoxes_ = boxes;
  // Zero marks a slot as empty, so resetting the keys is enough to forget old matchings; the other
  // arrays keep stale data that is not read.
  keptKey_.assign(entries, 0);
  keptU_.reserve(entries * columns);
  keptV_.reserve(entries * columns);
  keptMatch_.reserve(entries * columns);
  keptCells_.reserve(entries * static_cast<std::size_t>(boxes));
}

std::size_t MatchingBound::keptEntryBytes(int boxes) const {
  const std::size_t columns = level_.goals.size() + 1;
  return sizeof(std::uint32_t) + columns * (2 * sizeof(std::int64_t) + sizeof(int)) +
         static_cast<std::size_t>(boxes) * sizeof(std::int16_t);
}

std::size_t MatchingBound::keptBytes() const { return keptCount_ * keptEntryBytes(keptBoxes_); }

void MatchingBound::keepBase(std::uint32_t key) {
  if (keptCount_ == 0 || tooMany_ || static_cast<int>(cells_.size()) != keptBoxes_) return;
  // Each key has one slot: with 1000 entries, keys 7 and 1007 share slot 7 and the later one
  // replaces the earlier. The stored key + 1 tells them apart in restore().
  const std::size_t e = key % keptCount_, columns = level_.goals.size() + 1;
  keptKey_[e] = key + 1;
  std::copy(base_.u.begin(), base_.u.end(), keptU_.at(e * columns));
  std::copy(base_.v.begin(), base_.v.end(), keptV_.at(e * columns));
  std::copy(base_.match.begin(), base_.match.end(), keptMatch_.at(e * columns));
  std::copy(cells_.begin(), cells_.end(), keptCells_.at(e * static_cast<std::size_t>(keptBoxes_)));
}

bool MatchingBound::restore(std::uint32_t key) {
  if (keptCount_ == 0) return false;
  const std::size_t e = key % keptCount_, columns = level_.goals.size() + 1;
  if (keptKey_[e] != key + 1) return false;
  base_.u.assign(keptU_.at(e * columns), keptU_.at((e + 1) * columns));
  base_.v.assign(keptV_.at(e * columns), keptV_.at((e + 1) * columns));
  base_.match.assign(keptMatch_.at(e * columns), keptMatch_.at((e + 1) * columns));
  const std::int16_t* const cells = keptCells_.at(e * static_cast<std::size_t>(keptBoxes_));
  cells_.assign(cells, cells + keptBoxes_);
  tooMany_ = false;
  return true;
}

void MatchingBound::advance() {
  // Only the latest moved() can be taken, as each one overwrites work_.assignment. Clearing the
  // row afterwards makes a second call do nothing.
  if (movedRow_ < 0) return;
  base_ = work_.assignment;
  cells_[movedRow_] = static_cast<std::int16_t>(movedTo_);
  movedRow_ = -1;
}

int MatchingBound::moved(int from, int to) {
  movedRow_ = -1;
  if (tooMany_) return kNoMatching;
  const int m = static_cast<int>(level_.goals.size());
  const int index = static_cast<int>(std::find(cells_.begin(), cells_.end(), from) - cells_.begin());
  const int cell = to;
  const int row = index + 1;
  Assignment& child = work_.assignment;
  child = base_;
  for (int column = 1; column <= m; ++column) {
    if (child.match[column] == row) child.match[column] = 0;
  }
  // Costs only grow from the potentials' point of view when u is 0: every
  // v is at most 0, so the row starts feasible.
  child.u[row] = 0;
  // cost() reads cells_, so the new cell must be in place while the row is augmented and summed.
  // The old one is put back because the base must not change.
  const std::int16_t before = cells_[index];
  cells_[index] = static_cast<std::int16_t>(cell);
  augmentRow(row, m, [this](int r, int column) { return cost(r, column); }, child, work_);
  const int result = total(child);
  cells_[index] = before;
  movedRow_ = index;
  movedTo_ = cell;
  return result;
}

int MatchingBound::total(const Assignment& a) const {
  const int m = static_cast<int>(level_.goals.size());
  std::int64_t sum = 0;
  for (int column = 1; column <= m; ++column) {
    if (a.match[column] != 0) sum += cost(a.match[column] - 1, column - 1);
  }
  // One forbidden pair alone lifts the sum to 2^32, so it shows whatever the other pairs cost.
  return sum >= kForbiddenPair ? kNoMatching : static_cast<int>(sum);
}

int nearestGoalBound(const Level& level, std::span<const std::int16_t> boxes) {
  int total = 0;
  const int m = static_cast<int>(level.goals.size());
  for (const std::int16_t box : boxes) {
    std::uint16_t best = kUnreachable;
    for (int g = 0; g < m; ++g) best = std::min(best, level.goalDistance(g, box));
    // One box without a reachable destination settles the answer. Otherwise nearest distances of 2
    // and 4 give 6, even if both boxes count on the same destination.
    if (best == kUnreachable) return kNoMatching;
    total += best;
  }
  return total;
}

}  // namespace kistrel::solver
