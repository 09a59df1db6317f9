// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// PI-corral pruning. A corral is a part of the floor, free of boxes, that
// the pusher cannot reach: walls and boxes (its barrier) close it. Unless
// all its barrier boxes stand home and it holds no destination (that must
// be filled: with fewer boxes than destinations none must), some barrier
// box must move in every solution. A PI-corral is one where every
// push of a barrier box that could come before the first such move goes
// into the corral (I) and the pusher can make each of them now (P): then
// the first push of a barrier box in any solution is one of the pushes
// possible now, and it can be made first, since the pushes before it touch
// neither the barrier nor the corral. So a search loses no solution, nor
// the fewest pushes, when it makes only those pushes from the position; and
// a PI-corral with no such push shows a dead position.
//
// "Could come before": the pusher may stand behind the box later (a free
// cell of another corral, or a cell that a box off the barrier may leave),
// and the cell ahead may be freed the same way, so such pushes count as
// well; pushes onto dead squares and those blocked by other barrier boxes
// never do.
class PiCorrals {
 public:
  explicit PiCorrals(const Level& level);

  enum class Found {
    None,      // no PI-corral: every push may be made
    Dead,      // a PI-corral no push can open: the position is dead
    Restrict,  // pushes() are the only ones to make
  };

  // Finds the corrals of a position: `occupied` marks the boxes, the
  // pusher's region is the cells whose reach mark equals the stamp. The
  // search asks this of every position it expands, PI-corrals or not: a
  // child's region is its parent's with the corrals that the push opens.
  void label(const std::vector<std::uint8_t>& occupied, const std::vector<std::uint32_t>& reach,
             std::uint32_t reachStamp);
  // The corral a free cell out of the pusher's reach lies in (from 0), -1
  // for any other cell; and the first cell of a corral.
  int corralOf(int cell) const { return corralOf_[cell]; }
  int count() const { return corrals_; }
  int firstCell(int corral) const { return first_[corral]; }

  // The PI-corral of the position last labelled. Of several the one with
  // the fewest pushes is taken.
  Found find(std::span<const std::int16_t> boxes, const std::vector<std::uint8_t>& occupied,
             const std::vector<std::uint32_t>& reach, std::uint32_t reachStamp);

  // For Restrict: the pushes, as (box cell, direction).
  struct Push {
    std::int16_t box;
    std::uint8_t direction;
  };
  const std::vector<Push>& pushes() const { return best_; }

 private:
  const Level& level_;
  std::vector<std::int32_t> corralOf_;   // cell -> corral number of this round, or -1
  std::vector<std::uint32_t> barrier_;   // box cell -> corral number + 1 it was last listed for
  std::vector<std::int16_t> queue_;
  std::vector<std::uint8_t> corralGoal_;
  std::vector<std::int16_t> first_;
  int corrals_ = 0;
  std::vector<Push> pushes_, best_;
};

}  // namespace kistrel::solver
