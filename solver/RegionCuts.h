// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// The cells that cut a region of the floor in parts, found by one depth-first
// walk of the region: after it, the parts the region falls into when any one
// of its cells is taken away, and the first cell of each part, are known at
// once. The search takes a box pushed into the pusher's region as such a
// cell: whether the push cuts a part of the region off, and which parts
// the pusher keeps, is then told without walking either side.
//
// A part of the region without `cut` is named by -1 for the part that holds
// the walk's root (none when `cut` is the root), else by the cell beside
// `cut` whose subtree of the walk it is.
class RegionCuts {
 public:
  explicit RegionCuts(const Level& level);

  // Walks the region of the free cells (not `occupied`) joined to `root`,
  // and marks them with the stamp, which no cell's mark equals before.
  void build(int root, const std::vector<std::uint8_t>& occupied, std::vector<std::uint32_t>& mark,
             std::uint32_t stamp);
  // The region's first and second cells (INT_MAX for none).
  int first() const { return first_; }
  int second() const { return second_; }

  bool contains(int cell) const { return (*mark_)[cell] == stamp_; }
  // The part of the region without `cut` that the region's cell `cell`
  // (not `cut`) lies in.
  int partOf(int cell, int cut) const;
  // The number of parts the region falls into without `cut`.
  int partCount(int cut) const;
  // The first cell of a part of the region without `cut`.
  int firstOf(int part, int cut) const;

 private:
  struct Place {
    int order;          // its place in the walk's order
    int end;            // the end of its subtree's places
    int low;            // the lowest place its subtree reaches by one step off the tree
    int first;          // the first cell of its subtree
    std::int16_t parent;  // the cell it was reached from
    std::uint8_t side;    // the next direction to try while it is on the stack
  };
  bool separates(int child, int cut) const { return at_[child].low >= at_[cut].order; }
  bool isChildOf(int cell, int parent) const { return cell >= 0 && contains(cell) && at_[cell].parent == parent; }
  bool inSubtree(int cell, int head) const {
    return at_[cell].order >= at_[head].order && at_[cell].order < at_[head].end;
  }

  const Level& level_;
  const std::vector<std::uint32_t>* mark_ = nullptr;
  std::uint32_t stamp_ = 0;
  std::vector<Place> at_;  // by cell
  // By place: the cell, and the first cell of the places before it and of
  // those from it on. Those two are found when a cut first asks for them:
  // most walks need neither.
  std::vector<std::int16_t> byOrder_, stack_;
  mutable std::vector<int> firstBefore_, firstFrom_;
  mutable bool orderFirsts_ = false;
  int placed_ = 0;
  int first_ = 0, second_ = 0;
  void findOrderFirsts() const;
};

}  // namespace kistrel::solver
