// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// How a stored position keeps its boxes: one byte a box, the box's number
// among the cells a box may stand on (those that are not dead squares),
// where the level has at most 256 of those and no box stands on a dead
// square; else each box's cell in two bytes. Boxes never move onto dead
// squares, so the form chosen at the start holds for a whole search.
// A position's boxes in order, as positions are stored and compared: the
// ordered `boxes` with box i moved to `to`, moved along to its place, into
// `sorted` (as many).
inline void sortMovedBox(std::span<const std::int16_t> boxes, int i, int to, std::span<std::int16_t> sorted) {
  std::copy(boxes.begin(), boxes.end(), sorted.begin());
  const int count = static_cast<int>(sorted.size());
  int k = i;
  sorted[k] = static_cast<std::int16_t>(to);
  while (k > 0 && sorted[k - 1] > sorted[k]) {
    std::swap(sorted[k - 1], sorted[k]);
    --k;
  }
  while (k + 1 < count && sorted[k + 1] < sorted[k]) {
    std::swap(sorted[k + 1], sorted[k]);
    ++k;
  }
}

class BoxBytes {
 public:
  explicit BoxBytes(const Level& level) : number_(level.cellCount, -1) {
    for (int cell = 0; cell < level.cellCount; ++cell) {
      if (level.dead[cell]) continue;
      number_[cell] = static_cast<std::int16_t>(cell_.size());
      cell_.push_back(static_cast<std::int16_t>(cell));
    }
  }

  // Chooses the form for positions with as many boxes as these; answers
  // the bytes of one.
  std::size_t choose(std::span<const std::int16_t> boxes) {
    oneByte_ = cell_.size() <= 256 &&
               std::all_of(boxes.begin(), boxes.end(), [&](std::int16_t cell) { return number_[cell] >= 0; });
    size_ = boxes.size() * (oneByte_ ? 1 : sizeof(std::int16_t));
    return size_;
  }
  std::size_t size() const { return size_; }

  void store(std::uint8_t* at, std::span<const std::int16_t> boxes) const {
    if (oneByte_) {
      for (const std::int16_t cell : boxes) *at++ = static_cast<std::uint8_t>(number_[cell]);
    } else {
      std::memcpy(at, boxes.data(), boxes.size_bytes());
    }
  }
  void load(const std::uint8_t* at, std::span<std::int16_t> boxes) const {
    if (oneByte_) {
      for (std::int16_t& cell : boxes) cell = cell_[*at++];
    } else {
      std::memcpy(boxes.data(), at, boxes.size_bytes());
    }
  }
  bool same(const std::uint8_t* at, std::span<const std::int16_t> boxes) const {
    if (!oneByte_) return std::memcmp(at, boxes.data(), boxes.size_bytes()) == 0;
    for (const std::int16_t cell : boxes) {
      if (*at++ != number_[cell]) return false;
    }
    return true;
  }

 private:
  std::vector<std::int16_t> number_;  // by cell, -1 for a dead square
  std::vector<std::int16_t> cell_;    // by number
  bool oneByte_ = false;
  std::size_t size_ = 0;
};

}  // namespace kistrel::solver
