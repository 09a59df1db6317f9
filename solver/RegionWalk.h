// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// Starts a new round of marks: a cell is marked in this round when its mark
// equals the stamp, so nothing needs clearing until the stamp wraps.
inline void nextStamp(std::vector<std::uint32_t>& mark, std::uint32_t& stamp) {
  if (++stamp == 0) {
    std::fill(mark.begin(), mark.end(), 0);
    stamp = 1;
  }
}

// The pusher's walk from `from`: marks the cells it reaches with a new
// stamp, never entering a cell that `blocked` answers true for, and lists
// them in `cells` (as large as the level), `count` of them. Answers the
// first of them, which names the region.
template <typename Blocked>
int walkFrom(const Level& level, int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp,
             std::vector<std::int16_t>& cells, int& count, Blocked blocked) {
  nextStamp(mark, stamp);
  int head = 0, tail = 0;
  cells[tail++] = static_cast<std::int16_t>(from);
  mark[from] = stamp;
  int first = from;
  while (head < tail) {
    const int cell = cells[head++];
    first = std::min(first, cell);
    for (const std::int16_t n : level.next[cell]) {
      if (n >= 0 && mark[n] != stamp && !blocked(n)) {
        mark[n] = stamp;
        cells[tail++] = n;
      }
    }
  }
  count = tail;
  return first;
}

}  // namespace kistrel::solver
