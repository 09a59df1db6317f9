// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/Deadline.h"
#include "solver/Level.h"

namespace kistrel::solver {

// Working memory of minimumAssignment, kept between calls.
struct AssignmentWork {
  std::vector<std::int64_t> u, v, minimum;
  std::vector<int> match, way;
  std::vector<std::uint8_t> used;
};

// A pair that cannot be used costs more than every real assignment together.
inline constexpr std::int64_t kForbiddenPair = std::int64_t{1} << 32;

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

// Minimum-cost matching of boxes to destinations (the Hungarian method, in
// O(boxes^2 x destinations)): the cost of a pair is the pushes the box would
// need alone on the board. Every box needs its own destination, so the sum
// over the best assignment never exceeds the pushes of any solution. A push
// may change it by more than one (the pusher may be cut off from the side a
// box's best way starts from), so A* reopens a position reached again by
// fewer pushes.
// Fewer boxes than destinations are allowed (a part of the puzzle).
//
// Working memory is kept between calls: one object per search thread.
class MatchingBound {
 public:
  explicit MatchingBound(const Level& level) : level_(level) {}

  // The bound of the boxes, or kNoMatching when no assignment exists, or
  // kBoundAborted when the deadline passed first.
  int operator()(std::span<const std::int16_t> boxes, Deadline* deadline = nullptr);

 private:
  const Level& level_;
  AssignmentWork work_;
};

// The weaker bound the matching replaces: each box to its nearest
// destination, shared or not. Kept to measure what the matching brings.
int nearestGoalBound(const Level& level, std::span<const std::int16_t> boxes);

template <typename Cost>
std::int64_t minimumAssignment(int n, int m, Cost cost, AssignmentWork& w, Deadline* deadline) {
  if (n == 0) return 0;
  w.u.assign(n + 1, 0);
  w.v.assign(m + 1, 0);
  w.match.assign(m + 1, 0);  // match[column] = row placed there (from 1), 0 for none
  w.way.assign(m + 1, 0);
  w.minimum.resize(m + 1);
  w.used.resize(m + 1);
  constexpr std::int64_t kInfinite = std::int64_t{1} << 62;
  // Rows are added one at a time; each finds its augmenting path along the
  // reduced costs, so the potentials stay feasible throughout.
  for (int row = 1; row <= n; ++row) {
    if (deadline && deadline->passed()) return kAssignmentAborted;
    w.match[0] = row;
    int column0 = 0;
    std::fill(w.minimum.begin(), w.minimum.end(), kInfinite);
    std::fill(w.used.begin(), w.used.end(), 0);
    do {
      w.used[column0] = 1;
      const int row0 = w.match[column0];
      std::int64_t delta = kInfinite;
      int column1 = 0;
      for (int column = 1; column <= m; ++column) {
        if (w.used[column]) continue;
        const std::int64_t reduced = cost(row0 - 1, column - 1) - w.u[row0] - w.v[column];
        if (reduced < w.minimum[column]) {
          w.minimum[column] = reduced;
          w.way[column] = column0;
        }
        if (w.minimum[column] < delta) {
          delta = w.minimum[column];
          column1 = column;
        }
      }
      for (int column = 0; column <= m; ++column) {
        if (w.used[column]) {
          w.u[w.match[column]] += delta;
          w.v[column] -= delta;
        } else {
          w.minimum[column] -= delta;
        }
      }
      column0 = column1;
    } while (w.match[column0] != 0);
    do {
      const int column1 = w.way[column0];
      w.match[column0] = w.match[column1];
      column0 = column1;
    } while (column0 != 0);
  }
  std::int64_t total = 0;
  for (int column = 1; column <= m; ++column) {
    if (w.match[column] != 0) total += cost(w.match[column] - 1, column - 1);
  }
  return total;
}

}  // namespace kistrel::solver
