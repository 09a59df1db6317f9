// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// Deadlocks learned during a search: sets of boxes that a small search of
// their own proved can never all be brought home while the pusher stands
// where it stood (in its region among those boxes alone). Taking other
// boxes off a board only makes it easier, so the proof holds for every
// position that has those boxes, and any more, with the pusher in the same
// region: a pattern found once prunes every later position that holds it.
//
// A position is looked up by the cell of the box just moved, since a
// pattern it completes must contain that box.
class DeadlockTable {
 public:
  explicit DeadlockTable(const Level& level);

  // Learns a pattern: the boxes (any order) and a cell of the pusher's region
  // among them. Full tables learn nothing more.
  void add(std::span<const std::int16_t> boxes, int pusher);

  // Whether a learned pattern holds in the position of `boxes`, marked in
  // `occupied` too (non-zero for a box), with the pusher on `pusher`, among
  // those that contain the box on `moved`.
  bool holds(std::span<const std::int16_t> boxes, const std::vector<std::uint8_t>& occupied, int moved, int pusher);

  std::size_t size() const { return patterns_.size(); }
  std::size_t bytes() const { return bytes_; }
  void clear();

 private:
  struct Pattern {
    std::uint32_t first;  // offset into cells_
    std::uint16_t count;
    std::int16_t pusher;
  };
  // Whether `to` lies in the pusher's region from `from` when only the
  // pattern's boxes stand on the board.
  bool joined(const Pattern& pattern, int from, int to);

  static constexpr std::size_t kMaxPatterns = std::size_t{1} << 16;

  // A set of cells folded into 64 bits: a pattern whose bits are not all
  // among a position's cannot be in it, which tells most patterns apart
  // without reading their boxes.
  static std::uint64_t bitsOf(std::span<const std::int16_t> cells) {
    std::uint64_t bits = 0;
    for (const std::int16_t cell : cells) bits |= std::uint64_t{1} << (cell & 63);
    return bits;
  }
  struct Entry {
    std::uint64_t bits;  // of the pattern's boxes
    std::uint32_t id;
  };

  const Level& level_;
  std::vector<Pattern> patterns_;
  std::vector<std::int16_t> cells_;
  std::vector<std::vector<Entry>> byCell_;  // cell -> patterns holding a box there
  std::vector<std::uint32_t> mark_, wall_;
  std::uint32_t stamp_ = 0;
  std::vector<std::int16_t> queue_;
  std::size_t bytes_ = 0;
};

}  // namespace kistrel::solver
