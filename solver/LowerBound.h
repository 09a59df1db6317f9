// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/Deadline.h"
#include "solver/Level.h"

namespace kistrel::solver {

// An assignment of rows to columns with the potentials of the Hungarian
// method: match[column] is the row (from 1) placed there, 0 for none; u and
// v are the row and column potentials, kept feasible (cost - u - v never
// below 0, and 0 along the assignment). Index 0 of each array is the
// method's virtual column.
struct Assignment {
  std::vector<std::int64_t> u, v;
  std::vector<int> match;
};

// Working memory of the augmenting steps, kept between calls.
struct AssignmentWork {
  std::vector<std::int64_t> minimum;
  std::vector<int> way;
  std::vector<std::uint8_t> used;
  Assignment assignment;
};

// A pair that cannot be used costs more than every real assignment together.
inline constexpr std::int64_t kForbiddenPair = std::int64_t{1} << 32;

// One step of the Hungarian method: places `row` (from 1), not yet placed
// and with u[row] = 0, along the cheapest augmenting path of reduced costs
// into the first free column it reaches, moving the rows on that path, so
// that the potentials stay feasible and the assignment the cheapest one of
// its rows. O(m^2) for m columns; cost(row, column) counted from 0.
template <typename Cost>
void augmentRow(int row, int m, Cost cost, Assignment& a, AssignmentWork& w);

// The answer of minimumAssignment when the deadline passed first.
inline constexpr std::int64_t kAssignmentAborted = -1;

// The least total cost of giving each of n rows its own one of m >= n
// columns (the Hungarian method, O(n^2 m)); cost(row, column) with both
// counted from 0. At least kForbiddenPair when a forbidden pair is needed.
// With hundreds of rows one call takes long, so the deadline, when given, is
// asked once per row: kAssignmentAborted when it passed.
template <typename Cost>
std::int64_t minimumAssignment(int n, int m, Cost cost, AssignmentWork& w, Deadline* deadline = nullptr);

// The answer of a lower bound for a position where some box can reach no
// destination left to it.
inline constexpr int kNoMatching = 1 << 30;
// The answer of a lower bound cut short by its deadline.
inline constexpr int kBoundAborted = -1;

// Minimum-cost matching of boxes to destinations: the cost of a pair is the
// pushes the box would need alone on the board. Every box needs its own
// destination, so the sum over the best assignment never exceeds the pushes
// of any solution. A push may change it by more than one (the pusher may be
// cut off from the side a box's best way starts from), so A* reopens a
// position reached again by fewer pushes. Fewer boxes than destinations are
// allowed (a part of the puzzle): rows of cost 0 fill the matrix up to a
// square, so that every destination is always taken by some row.
//
// A search asks for the bound of every child of a position, and a child
// differs from its parent in one box. So the matching of the parent is kept
// as a base, and a child's bound comes from it with only the moved box's
// row changed: that row leaves its destination and is placed again by one
// augmenting path, O(destinations^2) instead of the whole method's
// O(destinations^3). In a square matrix the destination it left is the only
// free one, so the path ends there or moves others towards it, and the
// result is the cheapest matching of the child.
//
// Working memory is kept between calls: one object per search thread.
class MatchingBound {
 public:
  explicit MatchingBound(const Level& level) : level_(level) {}

  // The bound of the boxes, or kNoMatching when no assignment exists, or
  // kBoundAborted when the deadline passed first. The boxes become the base
  // of moved().
  int operator()(std::span<const std::int16_t> boxes, Deadline* deadline = nullptr);

  // The bound of the base with its box on `from` moved to `to`; the base
  // stays as it was.
  int moved(int from, int to);
  // Makes the matching of the last moved() the base.
  void advance();

  // Matchings kept for the positions of a search, by a number the search
  // gives them, so that a position expanded later finds its base without the
  // whole method: `entries` of them for positions of `boxes` boxes, the
  // newest in place of an older one. Forgets what was kept before.
  void reserveKept(std::size_t entries, int boxes);
  std::size_t keptBytes() const;
  // Keeps the base under `key`.
  void keepBase(std::uint32_t key);
  // Makes the matching kept under `key` the base; false when it is gone.
  bool restore(std::uint32_t key);
  // The memory one kept matching of `boxes` boxes takes.
  std::size_t keptEntryBytes(int boxes) const;

 private:
  std::int64_t cost(int row, int column) const {
    if (row >= static_cast<int>(cells_.size())) return 0;
    const std::uint16_t d = level_.goalDistance(column, cells_[row]);
    return d == kUnreachable ? kForbiddenPair : d;
  }
  int total(const Assignment& a) const;

  const Level& level_;
  std::vector<std::int16_t> cells_;  // the base's boxes, one real row each
  bool tooMany_ = false;             // more boxes than destinations
  Assignment base_;
  AssignmentWork work_;
  int movedRow_ = -1, movedTo_ = -1;  // the last moved(), for advance()

  // Kept matchings, flat: entry e holds u, v and match from e * (m + 1)
  // and its boxes' cells from e * boxes.
  std::size_t keptCount_ = 0;
  int keptBoxes_ = 0;
  // An entry is read only after it is written, so its room is not
  // cleared: pages no entry reaches are never touched, which keeps a short
  // search from paying for the room a long one may fill.
  template <typename T>
  struct Room {
    std::unique_ptr<T[]> data;
    std::size_t size = 0;
    void reserve(std::size_t n) {
      if (n <= size) return;
      data = std::make_unique_for_overwrite<T[]>(n);
      size = n;
    }
    T* at(std::size_t i) const { return data.get() + i; }
  };
  std::vector<std::uint32_t> keptKey_;  // key + 1, 0 for none
  Room<std::int64_t> keptU_, keptV_;
  Room<int> keptMatch_;
  Room<std::int16_t> keptCells_;
};

// The weaker bound the matching replaces: each box to its nearest
// destination, shared or not. Kept to measure what the matching brings.
int nearestGoalBound(const Level& level, std::span<const std::int16_t> boxes);

template <typename Cost>
void augmentRow(int row, int m, Cost cost, Assignment& a, AssignmentWork& w) {
  // Dijkstra over the reduced costs with the distances kept whole: a column
  // reached keeps the distance it was reached at in `minimum`, and the
  // potentials of the columns reached (and their rows) move once, at the
  // end, by how much nearer than the free column they were: the potentials
  // the method gets by moving them at each step, without a pass over every
  // column per step.
  constexpr std::int64_t kInfinite = std::int64_t{1} << 62;
  w.minimum.assign(m + 1, kInfinite);
  w.used.assign(m + 1, 0);
  w.way.resize(m + 1);
  a.match[0] = row;
  w.minimum[0] = 0;
  int column0 = 0;
  std::int64_t reached = 0;  // the distance column0 was reached at
  do {
    w.used[column0] = 1;
    const int row0 = a.match[column0];
    const std::int64_t base = reached - a.u[row0];
    std::int64_t delta = kInfinite;
    int column1 = 0;
    for (int column = 1; column <= m; ++column) {
      if (w.used[column]) continue;
      const std::int64_t distance = base + cost(row0 - 1, column - 1) - a.v[column];
      if (distance < w.minimum[column]) {
        w.minimum[column] = distance;
        w.way[column] = column0;
      }
      // Of columns equally near, a free one ends the path at once.
      if (w.minimum[column] < delta || (w.minimum[column] == delta && a.match[column] == 0)) {
        delta = w.minimum[column];
        column1 = column;
      }
    }
    reached = delta;
    column0 = column1;
  } while (a.match[column0] != 0);
  for (int column = 0; column <= m; ++column) {
    if (!w.used[column]) continue;
    const std::int64_t shift = reached - w.minimum[column];
    a.u[a.match[column]] += shift;
    a.v[column] -= shift;
  }
  do {
    const int column1 = w.way[column0];
    a.match[column0] = a.match[column1];
    column0 = column1;
  } while (column0 != 0);
}

template <typename Cost>
std::int64_t minimumAssignment(int n, int m, Cost cost, AssignmentWork& w, Deadline* deadline) {
  if (n == 0) return 0;
  Assignment& a = w.assignment;
  a.u.assign(n + 1, 0);
  a.v.assign(m + 1, 0);
  a.match.assign(m + 1, 0);
  // Rows are added one at a time; each finds its augmenting path along the
  // reduced costs, so the potentials stay feasible throughout.
  for (int row = 1; row <= n; ++row) {
    if (deadline && deadline->passed()) return kAssignmentAborted;
    augmentRow(row, m, cost, a, w);
  }
  std::int64_t total = 0;
  for (int column = 1; column <= m; ++column) {
    if (a.match[column] != 0) total += cost(a.match[column] - 1, column - 1);
  }
  return total;
}

}  // namespace kistrel::solver
