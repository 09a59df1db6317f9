// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/LowerBound.h"

#include <algorithm>

namespace kistrel::solver {

int MatchingBound::operator()(std::span<const std::int16_t> boxes, Deadline* deadline) {
  const int n = static_cast<int>(boxes.size());
  const int m = static_cast<int>(level_.goals.size());
  if (n > m) return kNoMatching;
  const std::int64_t total = minimumAssignment(
      n, m,
      [&](int box, int goal) -> std::int64_t {
        const std::uint16_t d = level_.goalDistance(goal, boxes[box]);
        return d == kUnreachable ? kForbiddenPair : d;
      },
      work_, deadline);
  if (total == kAssignmentAborted) return kBoundAborted;
  return total >= kForbiddenPair ? kNoMatching : static_cast<int>(total);
}

int nearestGoalBound(const Level& level, std::span<const std::int16_t> boxes) {
  int total = 0;
  const int m = static_cast<int>(level.goals.size());
  for (const std::int16_t box : boxes) {
    std::uint16_t best = kUnreachable;
    for (int g = 0; g < m; ++g) best = std::min(best, level.goalDistance(g, box));
    if (best == kUnreachable) return kNoMatching;
    total += best;
  }
  return total;
}

}  // namespace kistrel::solver
