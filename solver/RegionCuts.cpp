// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/RegionCuts.h"

#include <algorithm>
#include <climits>

namespace kistrel::solver {

// Cuts a region into the parts left when one cell is taken away, using a single depth-first walk
// with its own stack instead of recursion. The build step numbers each cell and records its
// subtree's range, lowest reach and first cell; the queries then only read these. They hold for
// the last build alone, and as long as the caller keeps that mark vector and its stamps.
RegionCuts::RegionCuts(const Level& level) : level_(level) {
  const std::size_t cells = static_cast<std::size_t>(level.cellCount);
  at_.assign(cells, Place{});
  byOrder_.assign(cells, 0);
  stack_.assign(cells, 0);
  firstBefore_.assign(cells + 1, INT_MAX);
  firstFrom_.assign(cells + 1, INT_MAX);
}

void RegionCuts::build(int root, const std::vector<std::uint8_t>& occupied, std::vector<std::uint32_t>& mark,
                       std::uint32_t stamp) {
  mark_ = &mark;
  stamp_ = stamp;
  int placed = 0, depth = 0;
  first_ = second_ = INT_MAX;
  const auto place = [&](int cell, int from) {
    mark[cell] = stamp;
    at_[cell] = Place{placed, 0, placed, cell, static_cast<std::int16_t>(from), 0};
    byOrder_[placed++] = static_cast<std::int16_t>(cell);
    stack_[depth++] = static_cast<std::int16_t>(cell);
    if (cell < first_) {
      second_ = first_;
      first_ = cell;
    } else if (cell < second_) {
      second_ = cell;
    }
  };
  place(root, -1);
  while (depth > 0) {
    const int cell = stack_[depth - 1];
    Place& here = at_[cell];
    const auto& next = level_.next[cell];
    // The next neighbour not yet placed goes on the stack; placed ones
    // lower this cell's reach.
    int down = -1, side = here.side, low = here.low;
    while (side < kDirections) {
      const int n = next[side++];
      if (n < 0 || occupied[n]) continue;
      if (mark[n] != stamp) {
        down = n;
        break;
      }
      // The parent counts as a placed neighbour too, so a child's low is at most its parent's
      // order. Equality therefore means that nothing below the child reaches above the cut.
      low = std::min(low, at_[n].order);
    }
    // Saved before going down, so that the cell resumes at the direction after the child.
    here.side = static_cast<std::uint8_t>(side);
    here.low = low;
    if (down >= 0) {
      place(down, cell);
      continue;
    }
    --depth;
    // The range is half open: a cell at order 2 with two cells below it ends at 5.
    here.end = placed;
    if (here.parent >= 0) {
      Place& up = at_[here.parent];
      up.low = std::min(up.low, here.low);
      up.first = std::min(up.first, here.first);
    }
  }
  placed_ = placed;
  // The tables of firsts still describe the walk before.
  orderFirsts_ = false;
}

void RegionCuts::findOrderFirsts() const {
  firstBefore_[0] = INT_MAX;
  for (int k = 0; k < placed_; ++k) firstBefore_[k + 1] = std::min<int>(firstBefore_[k], byOrder_[k]);
  firstFrom_[placed_] = INT_MAX;
  for (int k = placed_ - 1; k >= 0; --k) firstFrom_[k] = std::min<int>(firstFrom_[k + 1], byOrder_[k]);
  orderFirsts_ = true;
}

int RegionCuts::partOf(int cell, int cut) const {
  if (!inSubtree(cell, cut)) return -1;
  for (const std::int16_t n : level_.next[cut]) {
    if (isChildOf(n, cut) && inSubtree(cell, n)) return separates(n, cut) ? n : -1;
  }
  return -1;
}

int RegionCuts::partCount(int cut) const {
  int parts = at_[cut].parent >= 0 ? 1 : 0;
  for (const std::int16_t n : level_.next[cut]) {
    if (isChildOf(n, cut) && separates(n, cut)) ++parts;
  }
  return parts;
}

int RegionCuts::firstOf(int part, int cut) const {
  if (part >= 0) return at_[part].first;
  // The root's part: the region outside the subtree of `cut`, and the
  // subtrees below `cut` that reach above it.
  if (!orderFirsts_) findOrderFirsts();
  // With order 2 and end 5 this takes places 0 and 1 and those from 5 on, leaving out the cut
  // itself.
  int first = std::min(firstBefore_[at_[cut].order], firstFrom_[at_[cut].end]);
  for (const std::int16_t n : level_.next[cut]) {
    if (isChildOf(n, cut) && !separates(n, cut)) first = std::min(first, at_[n].first);
  }
  return first;
}

}  // namespace kistrel::solver
