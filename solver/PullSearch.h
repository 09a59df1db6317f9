// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/Deadline.h"
#include "solver/Level.h"
#include "solver/Search.h"

namespace kistrel::solver {

// The search backwards, from the solved positions towards the start: the
// pusher pulls a box one cell, stepping back from it. A position it reaches
// has a way to a solved position, its pulls taken in reverse as pushes, so a
// forward search that comes to one of its positions is done, and so is this
// search when it comes to one of the forward search's. Positions are named
// as the forward search names them (the boxes, and the pusher's region by
// its first cell), so one key finds a position in either.
//
// The order is best-first by the pulls made plus twice the pulls still
// needed at the least (the matching bound, with the cells where the boxes
// start for destinations). Only where the boxes are as many as the
// destinations: with more destinations the solved positions are too many to
// set out from.
class PullSearch {
 public:
  // The search it runs beside.
  class Host {
   public:
    // Whether `more` bytes may be taken.
    virtual bool fits(std::size_t more) = 0;
    // Whether the host has stored this position, and then its number.
    virtual bool holds(std::uint64_t hash, std::span<const std::int16_t> boxes, int region, std::uint32_t& id) = 0;

   protected:
    ~Host() = default;
  };

  enum class Step {
    Growing,
    Met,        // a position pulled to is the host's: see met()
    Full,       // its memory is used up; what it holds can still be found
    Exhausted,  // every position it can pull to is stored
  };

  explicit PullSearch(const Level& level);
  ~PullSearch();
  PullSearch(const PullSearch&) = delete;
  PullSearch& operator=(const PullSearch&) = delete;

  // Sets out from the solved positions of a puzzle whose boxes start on
  // `startBoxes`, with up to `memoryBytes` of the host's memory. Answers
  // Growing, or how it ended already: Exhausted with no position stored
  // when it did not start (too many destinations, or the deadline).
  Step start(std::span<const std::int16_t> startBoxes, std::size_t memoryBytes, Host& host, Deadline& deadline);
  // Expands the next open position.
  Step step(Host& host, Deadline& deadline);

  // The stored position with these boxes (`hash` is theirs, as the forward
  // search hashes them) and pusher region, or -1.
  std::int64_t find(std::uint64_t hash, std::span<const std::int16_t> boxes, int region) const;
  // The host's position and this search's that met.
  struct Meeting {
    std::uint32_t host = 0;
    std::uint32_t pulled = 0;
  };
  Meeting met() const;
  // After Exhausted: every position it can pull to from the solved ones is
  // stored, and the host held none of them. A host that holds the start
  // position then has a puzzle without a solution.
  bool provesNoSolution() const;
  // The pushes that take the stored position `id` to a solved position.
  void pushesToGoal(std::uint32_t id, std::vector<PushStep>& out) const;

  std::size_t bytes() const;
  std::uint64_t states() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kistrel::solver
