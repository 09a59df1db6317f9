// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/BoxBytes.h"
#include "solver/Level.h"

namespace kistrel::solver {

// The stored positions of a search, found by number: a node of the search's
// own kind and the position's boxes in box bytes, in blocks that never move.
// Blocks are kept from run to run, so that the many short searches of one
// object (a corral's proofs) allocate nothing.
template <typename Node>
class PositionBlocks {
 public:
  static constexpr std::size_t kBlockNodes = std::size_t{1} << 14;

  explicit PositionBlocks(const Level& level) : boxBytes_(level) {}

  // Starts a run with none stored, for positions with as many boxes as
  // these, in their form; up to `kept` blocks of the runs before stay when
  // they have room for it.
  void start(std::span<const std::int16_t> boxes, std::size_t kept) {
    const std::size_t positionBytes = boxBytes_.choose(boxes);
    if (positionBytes > blockPositionBytes_) {
      nodes_.clear();
      boxes_.clear();
      blockPositionBytes_ = positionBytes;
    }
    if (nodes_.size() > kept) {
      nodes_.resize(kept);
      boxes_.resize(kept);
    }
    count_ = 0;
  }

  std::size_t count() const { return count_; }
  // The memory the next position needs first: a new block, or nothing.
  std::size_t roomNeeded() const {
    return count_ % kBlockNodes == 0 && count_ / kBlockNodes >= nodes_.size() ? blockBytes() : 0;
  }
  // Stores a position, once roomNeeded() is granted; answers its number.
  std::uint32_t add(const Node& n, std::span<const std::int16_t> boxes) {
    if (roomNeeded() > 0) {
      // Every entry is written before it is read: nothing to clear.
      nodes_.push_back(std::make_unique_for_overwrite<Node[]>(kBlockNodes));
      const std::size_t bytes = kBlockNodes * std::max<std::size_t>(blockPositionBytes_, 1);
      boxes_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(bytes));
    }
    const auto id = static_cast<std::uint32_t>(count_++);
    node(id) = n;
    boxBytes_.store(boxesOf(id), boxes);
    return id;
  }

  Node& node(std::size_t i) { return nodes_[i / kBlockNodes][i % kBlockNodes]; }
  const Node& node(std::size_t i) const { return nodes_[i / kBlockNodes][i % kBlockNodes]; }
  void loadBoxes(std::size_t i, std::span<std::int16_t> boxes) const { boxBytes_.load(boxesOf(i), boxes); }
  bool sameBoxes(std::size_t i, std::span<const std::int16_t> boxes) const {
    return boxBytes_.same(boxesOf(i), boxes);
  }

  // Asks the memory for a stored position's boxes, so that they come while
  // its node is read.
  void prefetchBoxes(std::size_t i) const { __builtin_prefetch(boxesOf(i)); }

  // The memory of the blocks held.
  std::size_t bytes() const { return nodes_.size() * blockBytes(); }

 private:
  std::size_t blockBytes() const { return kBlockNodes * (sizeof(Node) + blockPositionBytes_); }
  std::uint8_t* boxesOf(std::size_t i) const {
    return boxes_[i / kBlockNodes].get() + (i % kBlockNodes) * boxBytes_.size();
  }

  BoxBytes boxBytes_;
  std::vector<std::unique_ptr<Node[]>> nodes_;
  std::vector<std::unique_ptr<std::uint8_t[]>> boxes_;
  std::size_t count_ = 0;
  std::size_t blockPositionBytes_ = 0;  // what the blocks held have room for
};

}  // namespace kistrel::solver
