// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "solver/Level.h"
#include "solver/LowerBound.h"
#include "solver/MemoryPool.h"

namespace kistrel::solver {

// What a search may use; each technique can be switched off to measure what
// it brings.
struct SearchConfig {
  // Best-first order f = pushes + weight x bound: 1 is A*, more is greedier
  // and finds some solution of a hard puzzle sooner. A* finds the fewest
  // pushes only without the macros (tunnels and goal rooms off): a macro
  // takes a box on by a fixed way, which may be longer than the shortest;
  // nor with pulls, whose way from a meeting is the first one found.
  int weight = 1;
  bool matching = true;          // Hungarian matching bound; off: nearest destination
  bool incrementalBound = true;  // a child's matching from its parent's, the moved box's row alone
  bool freeze = true;            // freeze deadlocks
  bool corrals = true;           // corral deadlocks, proven by a small search of the corral's boxes
  bool learnDeadlocks = true;    // proven corral deadlocks kept as patterns for later positions
  bool piCorrals = true;         // PI-corral pruning: only the pushes into such a corral
  bool sameBoxFirst = true;      // the box pushed last is pushed again first, among equals
  bool tunnels = true;           // a box pushed into a tunnel goes on to its end
  bool goalRooms = true;         // a box pushed into a goal room goes on to its destination
  // A search backwards from the solved positions grows beside this one, an
  // expansion for every eight of this one's, in up to a 32nd of the memory:
  // a position both reach is a solution (see PullSearch), and when it has
  // pulled to every position it can without reaching the start, there is
  // none. Off unless asked for: on the warehouses the best-first orders
  // solve more with it, the order by features fewer.
  bool pulls = false;
  // The order by features instead of by f: positions filed by the boxes
  // packed and the parts of the floor cut off from the pusher, the cells
  // taken in turn, and within one the position reached by the fewest pushes
  // no advisor proposed (pushes that pack a box, open a part of the floor,
  // bring the boxes nearer home or push on the box pushed last), then the
  // lowest bound first.
  bool features = false;
};

struct SearchLimits {
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::size_t memoryBytes = std::size_t{1} << 30;
  // Where searches side by side share their memory: the search holds its
  // room there too, and plans with `planBytes` of it (its part when all
  // share alike), since what it sets aside at the start it fills and frees
  // whether or not it grows into the rest.
  MemoryPool::Share* share = nullptr;
  std::size_t planBytes = 0;  // 0: memoryBytes
  std::uint64_t maxStates = UINT64_MAX;
  const std::atomic<bool>* stop = nullptr;    // set by another search of the run to end this one
  const std::atomic<bool>* cancel = nullptr;  // set by the caller to end the whole run
  std::atomic<std::uint64_t>* statesShared = nullptr;  // states added, summed over threads
  // Cells whose reach by the pusher ends the search as Escaped: a corral's
  // proof gives up as soon as the corral can be entered.
  std::span<const std::int16_t> escape;
};

enum class SearchOutcome {
  Solved,
  Exhausted,    // every position reachable under the pruning was searched
  TimeLimit,
  MemoryLimit,
  StateLimit,
  Stopped,
  Escaped,      // the pusher reached one of the limits' escape cells
};

// One step of a push solution: the box on `from` pushed `count` cells in
// `direction` (a macro moves it more than one).
struct PushStep {
  std::int16_t from;
  std::uint8_t direction;
  std::uint8_t count;
};

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::Exhausted;
  std::vector<PushStep> pushes;
  int pushCount = 0;
  std::uint64_t states = 0;        // positions stored
  std::uint64_t expanded = 0;
  std::uint64_t learned = 0;       // deadlock patterns learned
  std::uint64_t patternCuts = 0;   // positions a learned pattern showed dead
  std::uint64_t piCorralCuts = 0;  // positions whose pushes a PI-corral narrowed or showed dead
  std::size_t peakBytes = 0;
  // A macro took the place of single pushes somewhere: an exhausted search
  // then proves nothing, since the macro may have skipped the only way.
  bool usedMacros = false;
  // A position was left out because its pushes no longer fit the count: an
  // exhausted search then shows only that every solution is far longer than
  // a game can hold, not that there is none.
  bool cutLong = false;
  // The solution goes on from a position of the search backwards.
  bool metPulls = false;
};

// Best-first search over box pushes. A position is the boxes and the region
// the pusher can walk to (named by its first cell), so all pusher cells of
// one region are one position. Positions are stored compactly (the sorted box
// cells and a few small fields) in blocks that are kept between runs, and
// found again through a transposition table keyed by Zobrist hashes.
//
// The search ends when the boxes all stand on destinations (any number of
// boxes up to the destinations' count: a part of a puzzle is solved when its
// boxes are home), when nothing is left to search, or at a limit.
class PushSearch {
 public:
  explicit PushSearch(const Level& level);
  ~PushSearch();
  PushSearch(const PushSearch&) = delete;
  PushSearch& operator=(const PushSearch&) = delete;

  SearchResult run(std::span<const std::int16_t> boxes, int pusher, const SearchConfig& config,
                   const SearchLimits& limits);

  // The corral rule alone, as the search applies it after a push has brought
  // a box to `moved`: whether a corral beside that box is proven dead, the
  // pusher standing on `pusher`. For the tests of the rule.
  bool corralDeadlock(std::span<const std::int16_t> boxes, int pusher, int moved);

  // The pusher's region after the box on `from` is pushed one cell in
  // `direction`, worked out from the region before as the search does: its
  // first cell, which names it, and all its cells ascending. The pusher
  // stands on `pusher` and reaches the cell behind the box. For the tests of
  // the rule.
  struct Region {
    int first = -1;
    std::vector<std::int16_t> cells;
  };
  Region regionAfterPush(std::span<const std::int16_t> boxes, int pusher, int from, int direction);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kistrel::solver
