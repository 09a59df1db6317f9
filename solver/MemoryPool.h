// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>

namespace kistrel::solver {

// The memory of a portfolio's searches, one sum for all of them: a search
// takes room as it grows and gives it back when it is gone, so that what
// one search leaves is there for the others. The first search of the
// portfolio comes first: when it finds the pool short, the others are asked
// to end (their next request is refused) and it waits for their memory, so
// that it may grow as far as it would alone.
class MemoryPool {
 public:
  explicit MemoryPool(std::size_t bytes) : bytes_(bytes) {}
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  // The room of one search, held from its start until the search and its
  // memory are gone: construct it before the search, so that it is
  // destroyed after it.
  class Share {
   public:
    Share(MemoryPool& pool, bool first);
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // Whether the search may hold `total` bytes in all.
    bool fits(std::size_t total);

   private:
    MemoryPool& pool_;
    const bool first_;
    std::size_t taken_ = 0;
  };

  // The most the searches held at once.
  std::size_t peak() const { return peak_.load(); }

 private:
  // Searches take room in steps of this much, so that the pool is asked
  // now and then, not for every position.
  static constexpr std::size_t kStep = std::size_t{1} << 22;

  // Takes `more` bytes, or as much of it as there is room for and at
  // least `need`; answers with what it took in `more`.
  bool take(std::size_t& more, std::size_t need, bool first);

  const std::size_t bytes_;
  std::atomic<std::size_t> used_{0};
  std::atomic<std::size_t> peak_{0};
  std::atomic<int> shares_{0};
  std::atomic<bool> firstWaits_{false};
};

}  // namespace kistrel::solver
