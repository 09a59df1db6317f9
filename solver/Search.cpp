// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Search.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "solver/BoxBytes.h"
#include "solver/DeadlockTable.h"
#include "solver/Deadlocks.h"
#include "solver/PiCorrals.h"
#include "solver/PositionBlocks.h"
#include "solver/PullSearch.h"
#include "solver/RegionCuts.h"
#include "solver/RegionWalk.h"

namespace kistrel::solver {

namespace {

constexpr std::uint32_t kNoParent = UINT32_MAX;
constexpr std::size_t kSmallTable = std::size_t{1} << 12;
// A corral is proven dead by a search of its boxes alone; these bound it.
constexpr int kMaxCorralBoxes = 12;
constexpr std::uint64_t kCorralStates = 1000;
// The search backwards grows by an expansion every few of this one's, in a
// part of its memory.
constexpr std::uint64_t kPullEvery = 8;
constexpr std::size_t kPullMemoryShare = 32;

struct Node {
  std::uint64_t hash;    // of the boxes alone
  std::uint32_t parent;
  std::uint16_t pusher;  // first cell of the pusher's region
  std::uint16_t g;       // pushes from the start
  std::uint16_t h;       // lower bound of the pushes still to come
  std::int16_t from;     // the push that led here
  std::uint8_t direction;
  std::uint8_t count;
  std::uint8_t expanded;  // its children were made
};

// A slot of the transposition table: the node's number + 1 (0 for a free
// slot) and a tag of its boxes and pusher region, so that most probes that
// miss are told apart without reading the node. The slot itself follows
// from the boxes alone: it can be fetched while the region is worked out.
struct Slot {
  std::uint32_t id;
  std::uint32_t tag;
};


}  // namespace

struct PushSearch::Impl {
  explicit Impl(const Level& l) : level(l), bound(l), deadlocks(l), corrals(l), positions(l), cuts(l) {
    occupied.assign(level.cellCount, 0);
    reachMark.assign(level.cellCount, 0);
    childMark.assign(level.cellCount, 0);
    corralMark.assign(level.cellCount, 0);
    boxMark.assign(level.cellCount, 0);
    regionMark.assign(level.cellCount, 0);
    routeSeen.assign(static_cast<std::size_t>(level.cellCount) * kDirections, 0);
    routeFrom.assign(static_cast<std::size_t>(level.cellCount) * kDirections, -1);
    queue.resize(level.cellCount);
    allowed.assign(static_cast<std::size_t>(level.cellCount) * kDirections, 0);
    for (const std::int16_t goal : level.goals) {
      bool inRoom = false;
      for (const Level::GoalRoom& room : level.goalRooms) inRoom = inRoom || room.inside[goal];
      if (!inRoom) looseGoals.push_back(goal);
    }
  }

  const Level& level;
  MatchingBound bound;
  DeadlockTable deadlocks;  // kept from run to run: what it holds is true of the level
  PiCorrals corrals;  // the corrals of the position being expanded
  SearchConfig config;
  SearchLimits limits;
  Deadline deadline;
  int boxCount = 0;

  PositionBlocks<Node> positions;
  std::vector<Slot> table;
  std::size_t tableUsed = 0;
  // Open positions by a key, and within one key by h, the lowest first (the
  // deepest, for A*), last in first out within one h.
  struct Bucket {
    std::vector<std::vector<std::uint32_t>> byH;
    std::size_t minH = SIZE_MAX;
    std::size_t size = 0;
  };
  struct KeyedQueue {
    std::vector<Bucket> byKey;
    std::size_t minKey = 0;
    std::size_t size = 0;

    // Answers the lists it added, for the memory count.
    std::size_t push(std::uint32_t id, std::size_t key, std::size_t h) {
      std::size_t lists = 0;
      if (key >= byKey.size()) byKey.resize(key + 64);
      Bucket& bucket = byKey[key];
      if (h >= bucket.byH.size()) {
        lists = h + 16 - bucket.byH.size();
        bucket.byH.resize(h + 16);
      }
      bucket.byH[h].push_back(id);
      bucket.minH = std::min(bucket.minH, h);
      ++bucket.size;
      ++size;
      minKey = std::min(minKey, key);
      return lists;
    }
    // The first position and its key, or kNoParent.
    std::uint32_t pop(std::size_t& key) {
      if (size == 0) return kNoParent;
      while (byKey[minKey].size == 0) ++minKey;
      Bucket& bucket = byKey[minKey];
      while (bucket.byH[bucket.minH].empty()) ++bucket.minH;
      std::vector<std::uint32_t>& list = bucket.byH[bucket.minH];
      const std::uint32_t id = list.back();
      list.pop_back();
      if (--bucket.size == 0) bucket.minH = SIZE_MAX;
      --size;
      key = minKey;
      return id;
    }
  };
  // Best-first: the open positions by f.
  KeyedQueue open;
  // By features: a queue per feature cell, by weight; the cells in turn.
  std::vector<KeyedQueue> cells;
  std::vector<std::uint32_t> featureOf;  // per position: weight << 16 | feature cell
  std::vector<std::uint16_t> cellsInUse;
  std::size_t cellTurn = 0;
  std::size_t openEntries = 0;
  std::size_t openLists = 0;  // lists of the buckets, for the memory count

  std::vector<std::int16_t> boxes;  // the position being expanded, then its child
  std::vector<std::int16_t> sorted;
  std::vector<std::uint8_t> occupied;
  std::vector<std::uint32_t> reachMark, childMark, corralMark, boxMark, regionMark;
  std::uint32_t reachStamp = 0, childStamp = 0, corralStamp = 0, boxStamp = 0, regionStamp = 0;
  std::vector<std::int16_t> queue;  // the cells of the last walk
  int floodCount = 0;
  // Pushes a PI-corral leaves to make, by box cell and direction; 1 for
  // allowed when allowedOnly is set.
  std::vector<std::uint8_t> allowed;
  bool allowedOnly = false;
  // The destinations in no goal room, and the parts of the floor the boxes
  // of the position being expanded cut off from the pusher (its corrals).
  std::vector<std::int16_t> looseGoals;
  int parentParts = 0;

  // The two first cells of the region of the position being expanded.
  int regionFirst = 0, regionSecond = INT32_MAX;
  // The region of the child last made: walked into childMark, or the
  // parent's without `to`, with `from` and the corrals beside it; when
  // `to` cut the parent's region (parts), only its parts that are kept,
  // named as RegionCuts names them.
  struct ChildRegion {
    bool walked = true;
    bool mayCut = true;  // the push may have cut a part of the floor in two: parts are not counted
    bool toInRegion = false;
    bool parts = false;
    int from = -1, to = -1;
    int merged[kDirections] = {};
    int mergedCount = 0;
    int kept[kDirections] = {};
    int keptCount = 0;
  } child;
  RegionCuts cuts;  // of the region of the position being expanded

  // Goal room macros: the pushes of each macro step, by position.
  static constexpr std::uint8_t kRouteStep = 0xFF;
  std::vector<std::vector<PushStep>> routes;
  std::unordered_map<std::uint32_t, std::uint32_t> routeOf;
  std::vector<PushStep> routeScratch;
  std::vector<int> routeQueue, routeFrom;
  std::vector<std::uint32_t> routeSeen;
  std::uint32_t routeStamp = 0;
  std::size_t routeBytes = 0;
  // A kept route's vector and its entry in routeOf, roughly.
  static constexpr std::size_t kRouteOverhead = sizeof(std::vector<PushStep>) + 4 * sizeof(void*);
  int routeEnd = 0, routePusher = 0;

  // The corral being looked at and the boxes closing it, kept between
  // children so that each push's look allocates nothing.
  std::vector<std::int16_t> corral, fence;
  std::unique_ptr<PushSearch> corralSearch;
  std::unordered_map<std::uint64_t, bool> corralVerdicts;  // fence, corral and region -> proven dead
  std::unordered_map<std::uint64_t, bool> verdictsByCell;  // fence, corral and a cell of the region -> the same
  // A verdict's entry, roughly: its node, the allocator's header and a bucket.
  static constexpr std::size_t kVerdictBytes = sizeof(std::pair<const std::uint64_t, bool>) + 3 * sizeof(void*);

  // The search backwards, while it grows and once it is full: its
  // positions are looked for among the children, and its children among
  // the stored positions.
  struct PullHost final : PullSearch::Host {
    explicit PullHost(Impl& search) : s(search) {}
    bool fits(std::size_t more) override { return s.fits(more); }
    bool holds(std::uint64_t hash, std::span<const std::int16_t> b, int region, std::uint32_t& id) override {
      const Slot* slot = s.find(hash, b, region);
      id = slot->id - 1;
      return slot->id != 0;
    }
    Impl& s;
  };
  std::unique_ptr<PullSearch> pulls;
  PullHost pullHost{*this};
  bool pullsGrowing = false;
  bool pullsProvedNone = false;
  std::int64_t metPulled = -1;  // the position of the search backwards that a solution goes on from

  SearchResult result;
  std::uint64_t sharedPending = 0;

  Node& node(std::size_t i) { return positions.node(i); }
  void loadBoxes(std::size_t i, std::span<std::int16_t> b) { positions.loadBoxes(i, b); }
  bool sameBoxes(std::size_t i, std::span<const std::int16_t> b) { return positions.sameBoxes(i, b); }

  std::size_t bytesInUse() const {
    return positions.bytes() + table.size() * sizeof(Slot) + openEntries * sizeof(std::uint32_t) +
           (open.byKey.size() + cells.size() * 64) * sizeof(Bucket) + featureOf.size() * sizeof(std::uint32_t) +
           openLists * sizeof(std::vector<std::uint32_t>) + routeBytes + deadlocks.bytes() + bound.keptBytes() +
           (corralVerdicts.size() + verdictsByCell.size()) * kVerdictBytes + (pulls ? pulls->bytes() : 0);
  }
  bool fits(std::size_t more) {
    // A request refused is no memory used: the peak counts granted ones.
    const std::size_t total = bytesInUse() + more;
    if (total > limits.memoryBytes || (limits.share && !limits.share->fits(total))) return false;
    result.peakBytes = std::max(result.peakBytes, total);
    return true;
  }

  void reset(std::span<const std::int16_t> start) {
    boxCount = static_cast<int>(start.size());
    boxes.assign(start.begin(), start.end());
    std::sort(boxes.begin(), boxes.end());
    sorted.resize(boxes.size());
    // A few blocks are kept for the next run, which is what the many small
    // corral searches need.
    constexpr std::size_t kKeptBlocks = 2;
    positions.start(boxes, kKeptBlocks);
    if (table.size() != kSmallTable) {
      table.assign(kSmallTable, Slot{0, 0});
    } else {
      std::fill(table.begin(), table.end(), Slot{0, 0});
    }
    tableUsed = 0;
    open = KeyedQueue{};
    cells.clear();
    featureOf.clear();
    cellsInUse.clear();
    cellTurn = 0;
    openLists = 0;
    openEntries = 0;
    std::fill(occupied.begin(), occupied.end(), 0);
    result = SearchResult{};
    sharedPending = 0;
    routes.clear();
    routeOf.clear();
    roomRoutes.clear();
    routeBytes = 0;
  }

  // Marks the cells the pusher reaches from `from`, never entering a cell
  // that `blocked` answers true for; answers the first of them, which names
  // the region.
  template <typename Blocked>
  int flood(int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp, Blocked blocked) {
    return walkFrom(level, from, mark, stamp, queue, floodCount, blocked);
  }

  // The pusher's region around the occupied cells.
  int reach(int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp) {
    return flood(from, mark, stamp, [&](int cell) { return occupied[cell] != 0; });
  }

  // The bound of a whole position, which becomes the base of childBound.
  int lowerBound(std::span<const std::int16_t> b) {
    return config.matching ? bound(b, &deadline) : nearestGoalBound(level, b);
  }

  // The bound of the base with its box on `from` moved to `to`; the child's
  // boxes are in `child` for the bounds that are not kept.
  int childBound(int from, int to, std::span<const std::int16_t> child) {
    if (!config.matching) return nearestGoalBound(level, child);
    if (!config.incrementalBound) return bound(child, &deadline);
    return bound.moved(from, to);
  }

  std::size_t priority(const Node& n) const {
    return static_cast<std::size_t>(n.g) + static_cast<std::size_t>(config.weight) * n.h;
  }

  bool pushOpen(std::uint32_t id) {
    const Node& n = node(id);
    if (!fits(sizeof(std::uint32_t) + sizeof(Bucket) + sizeof(std::vector<std::uint32_t>))) return false;
    if (config.features) {
      const std::uint32_t feature = featureOf[id];
      const std::size_t cell = feature & 0xFFFF;
      if (cell >= cells.size()) cells.resize(cell + 1);
      if (cells[cell].size == 0 && cells[cell].byKey.empty()) cellsInUse.push_back(static_cast<std::uint16_t>(cell));
      openLists += cells[cell].push(id, feature >> 16, n.h);
    } else {
      openLists += open.push(id, priority(n), n.h);
    }
    ++openEntries;
    return true;
  }

  // The next open position, or kNoParent when none is left; `key` is the f
  // it was filed under, for best-first.
  std::uint32_t popOpen(std::size_t& key) {
    if (openEntries == 0) return kNoParent;
    --openEntries;
    if (!config.features) return open.pop(key);
    // The feature cells in turn, one position from each.
    while (true) {
      KeyedQueue& queue = cells[cellsInUse[cellTurn++ % cellsInUse.size()]];
      if (queue.size > 0) {
        const std::uint32_t id = queue.pop(key);
        key = priority(node(id));
        return id;
      }
    }
  }

  std::uint32_t tagOf(std::uint64_t hash, int pusher) const {
    return static_cast<std::uint32_t>((hash ^ level.pusherKey[pusher]) >> 32);
  }

  // Asks the memory for the first slot of positions with these boxes.
  void prefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&table[hash & (table.size() - 1)]); }

  // The slot of the stored position with these boxes (`hash` is theirs)
  // and pusher region, or the free slot where it would go.
  Slot* find(std::uint64_t hash, std::span<const std::int16_t> b, int pusher) {
    const std::size_t mask = table.size() - 1;
    const std::uint32_t tag = tagOf(hash, pusher);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      Slot& entry = table[slot];
      if (entry.id == 0) return &entry;
      if (entry.tag != tag) continue;
      positions.prefetchBoxes(entry.id - 1);
      Node& n = node(entry.id - 1);
      if (n.hash == hash && n.pusher == pusher && sameBoxes(entry.id - 1, b)) {
        return &entry;
      }
    }
  }

  bool growTable() {
    const std::size_t size = table.size() * 2;
    if (!fits(size * sizeof(Slot))) return false;
    std::vector<Slot> bigger(size, Slot{0, 0});
    const std::size_t mask = size - 1;
    // Every stored position has one slot: they are filed again in the order
    // they were stored, which reads the nodes one after another rather than
    // in the table's order.
    for (std::uint32_t id = 0; id < positions.count(); ++id) {
      const Node& n = node(id);
      std::size_t slot = n.hash & mask;
      while (bigger[slot].id != 0) slot = (slot + 1) & mask;
      bigger[slot] = Slot{id + 1, tagOf(n.hash, n.pusher)};
    }
    table.swap(bigger);
    return true;
  }

  // Stores a new position; false when memory is used up.
  bool add(const Node& n, std::span<const std::int16_t> b, Slot*& slot, std::uint32_t& id) {
    if (const std::size_t room = positions.roomNeeded(); room > 0 && !fits(room)) return false;
    id = positions.add(n, b);
    *slot = Slot{id + 1, tagOf(n.hash, n.pusher)};
    ++tableUsed;
    ++result.states;
    if (limits.statesShared && ++sharedPending == 1024) {
      limits.statesShared->fetch_add(sharedPending, std::memory_order_relaxed);
      sharedPending = 0;
    }
    // The table grows when half full. Where the memory left cannot hold one
    // twice the size, it fills on to four fifths, its probes growing longer,
    // instead of ending the search with room for many more positions.
    if (tableUsed * 2 > table.size() && !growTable() && tableUsed * 5 > table.size() * 4) return false;
    return true;
  }

  bool corralDeadlock(int moved, int pusher) {
    nextStamp(corralMark, corralStamp);
    for (const std::int16_t seed : level.next[moved]) {
      if (seed < 0 || occupied[seed] || inChildRegion(seed)) continue;
      if (corralMark[seed] == corralStamp) continue;
      if (provenDeadCorral(seed, pusher)) return true;
    }
    return false;
  }

  // A corral is a region the pusher cannot enter, closed by walls and boxes.
  // When every push the pusher can make of its fence boxes goes into it, the
  // corral must be opened from outside and its boxes dealt with there: if
  // those boxes alone, all others taken off, can neither all reach
  // destinations nor let the pusher into the corral, the position is dead.
  // (Any solution, its other pushes left out, would be such a way.) The
  // proof holds for every position with those boxes and the pusher in the
  // same region among them: it goes into the deadlock table.
  bool provenDeadCorral(int seed, int pusher) {
    int head = 0, tail = 0;
    queue[tail++] = static_cast<std::int16_t>(seed);
    corralMark[seed] = corralStamp;
    corral.clear();
    nextStamp(boxMark, boxStamp);
    fence.clear();
    bool needsWork = false;
    while (head < tail) {
      const int cell = queue[head++];
      corral.push_back(static_cast<std::int16_t>(cell));
      needsWork = needsWork || level.isGoal[cell];
      for (const std::int16_t n : level.next[cell]) {
        if (n < 0) continue;
        if (occupied[n]) {
          if (boxMark[n] != boxStamp) {
            boxMark[n] = boxStamp;
            fence.push_back(n);
            needsWork = needsWork || !level.isGoal[n];
          }
        } else if (corralMark[n] != corralStamp) {
          corralMark[n] = corralStamp;
          queue[tail++] = n;
        }
      }
    }
    if (!needsWork || fence.size() > static_cast<std::size_t>(kMaxCorralBoxes)) return false;
    for (const std::int16_t box : fence) {
      for (int d = 0; d < kDirections; ++d) {
        const int to = level.next[box][d], behind = level.next[box][d ^ 1];
        if (to < 0 || behind < 0 || occupied[to] || level.dead[to]) continue;
        if (inChildRegion(behind) && corralMark[to] != corralStamp) return false;
      }
    }
    // The verdict depends only on the fence boxes, the corral they close
    // (no other box touches it, so its first cell names it) and where the
    // pusher can walk among them: it holds for every position with the same
    // corral. One fence may close two corrals, which the cell tells apart.
    std::sort(fence.begin(), fence.end());
    const int corralFirst = *std::min_element(corral.begin(), corral.end());
    const std::uint64_t fenceKey = level.boxesKey(fence) ^ std::rotl(level.boxKey[corralFirst], 29);
    // The pusher's cell lies in its region among the fence boxes, so the
    // same fence and corral with the pusher on the same cell is the same
    // case: that region is walked only the first time.
    const std::uint64_t cellKey = fenceKey ^ level.pusherKey[pusher];
    if (const auto known = verdictsByCell.find(cellKey); known != verdictsByCell.end()) return known->second;
    const std::uint64_t key = fenceKey ^ level.pusherKey[fenceRegion(pusher)];
    if (const auto known = corralVerdicts.find(key); known != corralVerdicts.end()) {
      verdictsByCell.emplace(cellKey, known->second);
      return known->second;
    }
    if (!corralSearch) corralSearch = std::make_unique<PushSearch>(level);
    SearchConfig sub;
    sub.corrals = false;
    sub.tunnels = false;  // a proof of deadness needs every push considered
    sub.goalRooms = false;
    sub.matching = config.matching;
    sub.freeze = config.freeze;
    sub.piCorrals = config.piCorrals;
    sub.pulls = false;
    SearchLimits subLimits;
    subLimits.deadline = limits.deadline;
    subLimits.stop = limits.stop;
    subLimits.cancel = limits.cancel;
    subLimits.maxStates = kCorralStates;
    subLimits.memoryBytes = std::size_t{64} << 20;
    subLimits.escape = corral;
    const SearchResult proof = corralSearch->run(fence, pusher, sub, subLimits);
    const bool dead = proof.outcome == SearchOutcome::Exhausted;
    corralVerdicts.emplace(key, dead);
    verdictsByCell.emplace(cellKey, dead);
    if (dead && config.learnDeadlocks) {
      deadlocks.add(fence, pusher);
      ++result.learned;
    }
    return dead;
  }

  // The first cell of the pusher's region when only the fence boxes (marked
  // in boxMark) stand on the board.
  int fenceRegion(int from) {
    return flood(from, regionMark, regionStamp, [&](int cell) { return boxMark[cell] == boxStamp; });
  }

  // Whether a corral beside the box the last push moved shows the stored
  // position `id` dead; its boxes are on the board and its region walked.
  bool corralDeadAt(std::uint32_t id, int pusher) {
    child.walked = false;  // the region as walked, nothing added or taken
    child.parts = false;
    child.from = child.to = -1;
    child.mergedCount = 0;
    return corralDeadlock(boxCellAfter(id), pusher);
  }

  // Which pushes the position's PI-corral leaves, if it has one; false for a
  // position it shows dead.
  bool restrictToPiCorral() {
    allowedOnly = false;
    if (!config.piCorrals) return true;
    const PiCorrals::Found found = corrals.find(boxes, occupied, reachMark, reachStamp);
    if (found == PiCorrals::Found::Dead) {
      ++result.piCorralCuts;
      return false;
    }
    if (found == PiCorrals::Found::Restrict) {
      std::fill(allowed.begin(), allowed.end(), 0);
      for (const PiCorrals::Push& push : corrals.pushes()) allowed[push.box * kDirections + push.direction] = 1;
      allowedOnly = true;
      ++result.piCorralCuts;
    }
    return true;
  }

  // Whether the pusher, in the region of the position being expanded, can
  // push the box on `from` one cell that way.
  bool canPush(int from, int d) const {
    const int to = level.next[from][d], behind = level.next[from][d ^ 1];
    return to >= 0 && behind >= 0 && !occupied[to] && !level.dead[to] && reachMark[behind] == reachStamp;
  }

  // Tries every push from the stored position `id`. Answers a child that is
  // solved when the search stops at generation, else kNoParent; sets
  // result.outcome on a memory failure.
  std::uint32_t expand(std::uint32_t id) {
    const Node parent = node(id);
    loadBoxes(id, boxes);
    for (const std::int16_t b : boxes) occupied[b] = 1;
    walkRegion(parent.pusher);
    // A corral beside the box pushed last is looked at when the position
    // comes up for expansion, not when it is made: most positions made are
    // never expanded, and the look is costly.
    if (config.corrals && parent.parent != kNoParent && corralDeadAt(id, parent.pusher)) {
      for (const std::int16_t b : boxes) occupied[b] = 0;
      return kNoParent;
    }
    corrals.label(occupied, reachMark, reachStamp);
    parentParts = corrals.count();
    const std::uint64_t parentBoxHash = parent.hash;
    std::uint32_t solved = kNoParent;
    if (!restrictToPiCorral()) {
      for (const std::int16_t b : boxes) occupied[b] = 0;
      return kNoParent;
    }
    // The base of the children's bounds.
    if (config.matching && !prepareBase(id)) result.outcome = timeOutcome();
    // The children's slots are asked of the memory before any child is
    // made, so that their reads overlap.
    for (int i = 0; i < boxCount; ++i) {
      const int from = boxes[i];
      for (int d = 0; d < kDirections; ++d) {
        if (canPush(from, d)) prefetchSlot(parentBoxHash ^ level.boxKey[from] ^ level.boxKey[level.next[from][d]]);
      }
    }
    // The box pushed last is tried last, so that its children come off the
    // open list first: a box on its way tends to go on.
    int last = -1;
    if (config.sameBoxFirst && parent.parent != kNoParent) {
      const int lastTo = lastPushed(parent);
      for (int i = 0; i < boxCount; ++i) {
        if (boxes[i] == lastTo) last = i;
      }
    }
    for (int k = 0; k < boxCount && solved == kNoParent && !stopsExpansion(); ++k) {
      const int i = last < 0 ? k : (k < last ? k : (k == boxCount - 1 ? last : k + 1));
      const int from = boxes[i];
      for (int d = 0; d < kDirections; ++d) {
        if (!canPush(from, d)) continue;
        const int to0 = level.next[from][d];
        if (allowedOnly && !allowed[from * kDirections + d]) continue;
        int pusherCell = from, to = to0, count = 1;
        if (config.tunnels) {
          const int p1 = d < 2 ? 2 : 0, p2 = p1 + 1;
          while (!level.isGoal[to] && level.wallAt(pusherCell, p1) && level.wallAt(pusherCell, p2) &&
                 level.wallAt(to, p1) && level.wallAt(to, p2) && count < 255) {
            const int further = level.next[to][d];
            if (further < 0 || occupied[further] || level.dead[further]) break;
            pusherCell = to;
            to = further;
            ++count;
          }
          if (count > 1) result.usedMacros = true;
        }
        occupied[from] = 0;
        occupied[to] = 1;
        const std::vector<PushStep>* route = nullptr;
        if (config.goalRooms && count == 1 && level.roomByDoor[from] >= 0) {
          const Level::GoalRoom& room = level.goalRooms[level.roomByDoor[from]];
          if (room.first == to && roomQuiet(room) && knownRoomRoute(level.roomByDoor[from], room, to, from)) {
            route = &routeScratch;
            occupied[to] = 0;
            to = routeEnd;
            pusherCell = routePusher;
            occupied[to] = 1;
            count = static_cast<int>(routeScratch.size());
            result.usedMacros = true;
          }
        }
        const std::uint32_t child = tryChild(id, parent, parentBoxHash, i, from, to, pusherCell, d, count, route);
        occupied[to] = 0;
        occupied[from] = 1;
        boxes[i] = static_cast<std::int16_t>(from);
        // One expansion on hundreds of boxes takes long: the clock is asked
        // after every child, not only between expansions.
        if (!stopsExpansion() && deadline.passed()) result.outcome = timeOutcome();
        if (stopsExpansion()) break;
        if (child != kNoParent) {
          solved = child;
          break;
        }
      }
    }
    for (const std::int16_t b : boxes) occupied[b] = 0;
    return solved;
  }

  // The region of the position being expanded, walked once for its cuts
  // (see RegionCuts) and its two first cells.
  void walkRegion(int pusher) {
    nextStamp(reachMark, reachStamp);
    cuts.build(pusher, occupied, reachMark, reachStamp);
    regionFirst = cuts.first();
    regionSecond = cuts.second();
  }

  // The runs of free cells in the ring of eight about `cell` that hold a
  // free cell beside it: cells of one run are joined round `cell`, so a box
  // on it may split the free cells about it only when there are two runs or
  // more.
  int sideRuns(int cell) const {
    const int up = level.next[cell][0], down = level.next[cell][1], left = level.next[cell][2],
              right = level.next[cell][3];
    // A corner cell by either of its two sides.
    const auto corner = [&](int a, int towardA, int b, int towardB) {
      const int viaA = a >= 0 ? level.next[a][towardA] : -1;
      return viaA >= 0 ? viaA : (b >= 0 ? level.next[b][towardB] : -1);
    };
    // The ring clockwise from the cell above; the sides at even places, in
    // the directions up, right, down and left.
    const int ring[8] = {up, corner(up, 3, right, 0), right, corner(right, 1, down, 3),
                         down, corner(down, 2, left, 1), left, corner(left, 0, up, 2)};
    bool free[8];
    int start = -1;
    for (int i = 0; i < 8; ++i) {
      free[i] = ring[i] >= 0 && !occupied[ring[i]];
      if (!free[i]) start = i;
    }
    if (start < 0) return 1;
    int runs = 0;
    bool inRun = false, withSide = false;
    for (int k = 1; k <= 8; ++k) {
      const int i = (start + k) % 8;
      if (free[i]) {
        if (!inRun) withSide = false;
        inRun = true;
        if (i % 2 == 0) withSide = true;
      } else if (inRun) {
        runs += withSide;
        inRun = false;
      }
    }
    return runs;
  }

  // The first cell of the child's region when a box went from `from` to
  // `to` and the pusher stands on `pusherCell`. After a single push the
  // child's region is the parent's without `to`, with `from` and the
  // corrals beside `from` that it opens, and without what `to` cut off
  // when it may cut the region. Only a macro's push, or one into a corral
  // beside `from`, walks the child's whole region.
  int childRegionOf(int from, int to, int pusherCell, bool single) {
    child.toInRegion = reachMark[to] == reachStamp;
    child.parts = false;
    child.mayCut = true;
    if (single) {
      const bool toInRegion = child.toInRegion;
      const int runs = toInRegion ? sideRuns(to) : 0;
      child.mayCut = runs > 1;
      if (child.mayCut) return cutRegionOf(from, to);
      int first = std::min(from, regionFirstWithout(to));
      if (mergeCorralsBeside(from, to, toInRegion ? -1 : corrals.corralOf(to), first)) return first;
      child.mayCut = true;
    }
    child.walked = true;
    return reach(pusherCell, childMark, childStamp);
  }

  // Notes the corrals beside `from` that the child's region takes in, and
  // lowers `first` to their first cells; false when one of them is
  // `toCorral`, which may fall apart round the box.
  bool mergeCorralsBeside(int from, int to, int toCorral, int& first) {
    child.walked = false;
    child.from = from;
    child.to = to;
    child.mergedCount = 0;
    for (const std::int16_t n : level.next[from]) {
      if (n < 0 || occupied[n] || reachMark[n] == reachStamp) continue;
      const int k = corrals.corralOf(n);
      if (k == toCorral) return false;
      if (std::find(child.merged, child.merged + child.mergedCount, k) == child.merged + child.mergedCount) {
        child.merged[child.mergedCount++] = k;
        first = std::min(first, corrals.firstCell(k));
      }
    }
    return true;
  }

  // The child's region after a single push to `to` in the parent's region
  // that may cut it: `from` and the corrals beside it, and the parts of the
  // parent's region without `to` that the free cells beside `from` lie in.
  // The parent's region is walked once for all its children (RegionCuts),
  // so a push that cuts a part off costs no walk of either side.
  int cutRegionOf(int from, int to) {
    child.keptCount = 0;
    for (const std::int16_t n : level.next[from]) {
      if (n < 0 || n == to || reachMark[n] != reachStamp) continue;
      const int part = cuts.partOf(n, to);
      if (!isKept(part)) child.kept[child.keptCount++] = part;
    }
    int first = from;
    mergeCorralsBeside(from, to, -1, first);
    if (child.keptCount == cuts.partCount(to)) return std::min(first, regionFirstWithout(to));  // nothing cut off
    child.parts = true;
    for (int k = 0; k < child.keptCount; ++k) first = std::min(first, cuts.firstOf(child.kept[k], to));
    return first;
  }

  bool isKept(int part) const {
    return std::find(child.kept, child.kept + child.keptCount, part) != child.kept + child.keptCount;
  }

  // The first cell of the region of the position being expanded without
  // `cell`.
  int regionFirstWithout(int cell) const { return cell == regionFirst ? regionSecond : regionFirst; }

  // Whether a cell of the parent's region, not `to`, was cut off from the pusher.
  bool cutOff(int cell) const {
    return child.parts && !isKept(cuts.partOf(cell, child.to));
  }

  bool inChildRegion(int cell) const {
    if (child.walked) return childMark[cell] == childStamp;
    if (cell == child.from) return true;
    if (reachMark[cell] == reachStamp) return cell != child.to && !cutOff(cell);
    const int k = corrals.corralOf(cell);
    return k >= 0 && std::find(child.merged, child.merged + child.mergedCount, k) != child.merged + child.mergedCount;
  }

  // The base of the children's bounds for the stored position `id`: its own
  // kept matching, or that of one of its nearest forebears with the pushes
  // since made one box at a time (each one augmenting path), or else the
  // whole method. False when the deadline passed first. Only the positions
  // expanded keep theirs: most children are never expanded, and copying
  // each one's matching costs more than the one augmenting path that brings
  // the parent's to a child that is.
  bool prepareBase(std::uint32_t id) {
    if (bound.restore(id)) return true;
    constexpr int kForebears = 8;
    std::uint32_t path[kForebears];
    int depth = 0;
    for (std::uint32_t at = id; depth < kForebears && node(at).parent != kNoParent;) {
      path[depth++] = at;
      at = node(at).parent;
      if (!bound.restore(at)) continue;
      for (int k = depth - 1; k >= 0; --k) {
        const Node& n = node(path[k]);
        bound.moved(n.from, boxCellAfter(path[k]));
        bound.advance();
      }
      bound.keepBase(id);
      return true;
    }
    if (bound(boxes, &deadline) == kBoundAborted) return false;
    bound.keepBase(id);
    return true;
  }

  // The cell the push that led to the stored position `id` left its box on.
  int boxCellAfter(std::uint32_t id) {
    const Node& n = node(id);
    if (n.direction != kRouteStep) return lastPushed(n);
    const PushStep& last = routes[routeOf.at(id)].back();
    return level.next[last.from][last.direction];
  }

  // The cell the last push of the way to a stored position left its box on.
  int lastPushed(const Node& n) {
    if (n.direction == kRouteStep) return -1;
    int cell = n.from;
    for (int k = 0; k < n.count && cell >= 0; ++k) cell = level.next[cell][n.direction];
    return cell;
  }

  // Whether every box in the room stands on a destination: only then is
  // the fill order the room's. (The box on its way in still counts as on
  // the door.)
  bool roomQuiet(const Level::GoalRoom& room) const {
    for (const std::int16_t box : boxes) {
      if (room.inside[box] && !level.isGoal[box]) return false;
    }
    return true;
  }

  // The route of roomRoute, worked out once for each filling of the room:
  // with every box inside on a destination, the way depends on nothing
  // else, since the room is entered by its door alone.
  struct RoomRouteAnswer {
    bool found = false;
    std::vector<PushStep> steps;
    int end = 0, pusher = 0;
  };
  std::unordered_map<std::uint64_t, RoomRouteAnswer> roomRoutes;

  bool knownRoomRoute(int index, const Level::GoalRoom& room, int box, int pusher) {
    std::uint64_t key = std::rotl(std::uint64_t{0x9e3779b97f4a7c15} * static_cast<std::uint64_t>(index + 1), 17);
    for (const std::int16_t goal : room.fillOrder) {
      if (occupied[goal] && goal != box) key ^= level.boxKey[goal];
    }
    auto [it, added] = roomRoutes.try_emplace(key);
    RoomRouteAnswer& answer = it->second;
    if (added) {
      routeBytes += kRouteOverhead;
      answer.found = roomRoute(room, box, pusher);
      if (answer.found) {
        answer.steps = routeScratch;
        answer.end = routeEnd;
        answer.pusher = routePusher;
        routeBytes += routeScratch.size() * sizeof(PushStep);
      }
      return answer.found;
    }
    if (!answer.found) return false;
    routeScratch = answer.steps;
    routeEnd = answer.end;
    routePusher = answer.pusher;
    return true;
  }

  // A box pushed from a goal room's door into the room goes on to the
  // room's first free destination in the fill order, along the fewest
  // pushes inside the room. Fills routeScratch (the door push first),
  // routeEnd and routePusher; false when the box is already where it
  // belongs or no way is free. The box stands on `box`, marked occupied.
  bool roomRoute(const Level::GoalRoom& room, int box, int pusher) {
    int target = -1;
    for (const std::int16_t goal : room.fillOrder) {
      if (goal == box || !occupied[goal]) {
        target = goal;
        break;
      }
    }
    if (target < 0 || target == box) return false;
    int side = 0;
    while (side < kDirections && level.next[box][side] != pusher) ++side;
    nextStamp(routeSeen, routeStamp);
    occupied[box] = 0;
    routeQueue.assign(1, box * kDirections + side);
    routeSeen[box * kDirections + side] = routeStamp;
    routeFrom[box * kDirections + side] = -1;
    int found = -1;
    for (std::size_t head = 0; head < routeQueue.size() && found < 0; ++head) {
      const int state = routeQueue[head];
      const int cell = state / kDirections;
      // The pusher walks inside the room and on its door: it gets nowhere
      // else from there.
      occupied[cell] = 1;
      flood(level.next[cell][state % kDirections], regionMark, regionStamp,
            [&](int c) { return occupied[c] != 0 || !(room.inside[c] || c == room.door); });
      occupied[cell] = 0;
      for (int d = 0; d < kDirections && found < 0; ++d) {
        const int dest = level.next[cell][d], behind = level.next[cell][d ^ 1];
        if (dest < 0 || behind < 0 || !room.inside[dest] || occupied[dest] || level.dead[dest] ||
            regionMark[behind] != regionStamp) {
          continue;
        }
        const int next = dest * kDirections + (d ^ 1);
        if (routeSeen[next] == routeStamp) continue;
        routeSeen[next] = routeStamp;
        routeFrom[next] = state;
        routeQueue.push_back(next);
        if (dest == target) found = next;
      }
    }
    occupied[box] = 1;
    if (found < 0) return false;
    routeScratch.clear();
    for (int state = found; routeFrom[state] >= 0; state = routeFrom[state]) {
      const int previous = routeFrom[state];
      routeScratch.push_back({static_cast<std::int16_t>(previous / kDirections),
                              static_cast<std::uint8_t>((state % kDirections) ^ 1), 1});
    }
    routeScratch.push_back({static_cast<std::int16_t>(room.door), room.direction, 1});
    std::reverse(routeScratch.begin(), routeScratch.end());
    routeEnd = target;
    routePusher = level.next[target][found % kDirections];
    return true;
  }

  std::uint32_t tryChild(std::uint32_t parentId, const Node& parent, std::uint64_t parentBoxHash, int i,
                         int from, int to, int pusherCell, int d, int count, const std::vector<PushStep>* route) {
    if (config.freeze && isFreezeDeadlock(level, occupied, to)) return kNoParent;
    const std::uint64_t hash = parentBoxHash ^ level.boxKey[from] ^ level.boxKey[to];
    prefetchSlot(hash);
    boxes[i] = static_cast<std::int16_t>(to);
    sortMovedBox(boxes, i, to, sorted);
    const int region = childRegionOf(from, to, pusherCell, count == 1 && route == nullptr);
    for (const std::int16_t cell : limits.escape) {
      if (inChildRegion(cell)) {
        result.outcome = SearchOutcome::Escaped;
        return kNoParent;
      }
    }
    const int g = parent.g + count;
    Slot* slot = find(hash, sorted, region);
    if (slot->id != 0) {
      Node& known = node(slot->id - 1);
      // A greedy order promises no fewest pushes, so a position it has
      // expanded is not expanded again for a shorter way: that would only
      // make the same children once more.
      if (g < known.g && !(known.expanded && config.weight > 1) && !config.features) {
        known.g = static_cast<std::uint16_t>(g);
        known.parent = parentId;
        known.from = static_cast<std::int16_t>(from);
        known.direction = static_cast<std::uint8_t>(route ? kRouteStep : d);
        known.count = static_cast<std::uint8_t>(route ? 0 : count);
        if ((route && !keepRoute(slot->id - 1, *route)) || !pushOpen(slot->id - 1)) {
          result.outcome = SearchOutcome::MemoryLimit;
        }
      }
      return kNoParent;
    }
    if (config.learnDeadlocks && deadlocks.holds(sorted, occupied, to, pusherCell)) {
      ++result.patternCuts;
      return kNoParent;
    }
    const int h = childBound(from, to, sorted);
    if (h == kBoundAborted) {
      result.outcome = timeOutcome();
      return kNoParent;
    }
    if (h >= kNoMatching) return kNoParent;
    if (g > UINT16_MAX || h > UINT16_MAX) {
      result.cutLong = true;
      return kNoParent;
    }
    const Node n{hash,
                 parentId,
                 static_cast<std::uint16_t>(region),
                 static_cast<std::uint16_t>(g),
                 static_cast<std::uint16_t>(h),
                 static_cast<std::int16_t>(from),
                 static_cast<std::uint8_t>(route ? kRouteStep : d),
                 static_cast<std::uint8_t>(route ? 0 : count),
                 0};
    std::uint32_t id = 0;
    const bool sameBox = parent.parent != kNoParent && lastPushed(parent) == from;
    if (!add(n, sorted, slot, id) || !noteFeatures(parentId, h, sameBox) || (route && !keepRoute(id, *route)) ||
        !pushOpen(id)) {
      result.outcome = SearchOutcome::MemoryLimit;
      return kNoParent;
    }
    if (pulls) {
      metPulled = pulls->find(hash, sorted, region);
      if (metPulled >= 0) return id;
    }
    if (h == 0 && (config.weight > 1 || config.features)) return id;
    return kNoParent;
  }

  // The features of a position (`occupied` marks its boxes) for the order
  // by features: the boxes packed, each goal room counting its destinations
  // filled from the start of its packing order and every other destination
  // its box, and the parts of the floor the boxes cut off from the pusher.
  // Together they name the position's feature cell.
  int packedCount() const {
    int packed = 0;
    for (const Level::GoalRoom& room : level.goalRooms) {
      for (const std::int16_t goal : room.fillOrder) {
        if (!occupied[goal]) break;
        ++packed;
      }
    }
    for (const std::int16_t goal : looseGoals) packed += occupied[goal];
    return packed;
  }
  // Parts beyond a few tell positions apart more than they help: measured
  // on the hard class, three and more count alike.
  static std::uint32_t featureCell(int packed, int parts) {
    return static_cast<std::uint32_t>(std::min(packed, 4000) * 4 + std::min(parts, 3));
  }

  // Files the position just stored under its feature cell with its weight: its
  // parent's, and one more unless an advisor proposed the push, which one
  // does when it packs a box, opens a part of the floor to the pusher,
  // brings the boxes nearer their destinations or pushes on the box pushed
  // last. False when memory is used up.
  bool noteFeatures(std::uint32_t parentId, int h, bool sameBox) {
    if (!config.features) return true;
    if (!fits(sizeof(std::uint32_t))) return false;
    const std::uint32_t parentFeature = featureOf[parentId];
    const int parentPacked = static_cast<int>((parentFeature & 0xFFFF) / 4);
    const int packed = packedCount();
    const int opened = child.mayCut ? 0 : child.mergedCount;
    const int parts = std::max(0, parentParts - opened + (child.mayCut && child.toInRegion ? 1 : 0));
    const bool advised = packed > parentPacked || opened > 0 || h < node(parentId).h || sameBox;
    const std::uint32_t weight = std::min<std::uint32_t>((parentFeature >> 16) + (advised ? 0 : 1), 0xFFFF);
    featureOf.push_back(weight << 16 | featureCell(packed, parts));
    return true;
  }

  // Keeps the pushes of a goal room macro that led to the position `id`;
  // false when memory is used up.
  bool keepRoute(std::uint32_t id, const std::vector<PushStep>& route) {
    const std::size_t bytes = route.size() * sizeof(PushStep) + kRouteOverhead;
    if (!fits(bytes)) return false;
    routeBytes += bytes;
    routeOf[id] = static_cast<std::uint32_t>(routes.size());
    routes.push_back(route);
    return true;
  }

  bool stopsExpansion() const {
    return result.outcome == SearchOutcome::MemoryLimit || result.outcome == SearchOutcome::Escaped ||
           result.outcome == SearchOutcome::TimeLimit || result.outcome == SearchOutcome::Stopped;
  }

  // What the deadline's end of the search is called.
  SearchOutcome timeOutcome() const { return deadline.stopped() ? SearchOutcome::Stopped : SearchOutcome::TimeLimit; }

  void finish(std::uint32_t id) {
    result.outcome = SearchOutcome::Solved;
    result.pushCount = node(id).g;
    for (std::uint32_t at = id; node(at).parent != kNoParent; at = node(at).parent) {
      const Node& n = node(at);
      if (n.direction == kRouteStep) {
        const std::vector<PushStep>& route = routes[routeOf.at(at)];
        result.pushes.insert(result.pushes.end(), route.rbegin(), route.rend());
      } else {
        result.pushes.push_back({n.from, n.direction, n.count});
      }
    }
    std::reverse(result.pushes.begin(), result.pushes.end());
    result.metPulls = metPulled >= 0;
    if (metPulled >= 0) {
      const std::size_t forward = result.pushes.size();
      pulls->pushesToGoal(static_cast<std::uint32_t>(metPulled), result.pushes);
      result.pushCount += static_cast<int>(result.pushes.size() - forward);
    }
  }

  // Grows the search backwards, while it grows, by an expansion; true when
  // it met this one, whose solution is then found.
  bool growPulls() { return tookPullStep(pulls->step(pullHost, deadline)); }

  // Notes how a step of the search backwards ended; true when it met this
  // search, whose solution is then found. When it has pulled to every
  // position it can without coming to this search's start, the puzzle has
  // no solution, whatever macros this search used.
  bool tookPullStep(PullSearch::Step step) {
    pullsGrowing = step == PullSearch::Step::Growing;
    if (step == PullSearch::Step::Exhausted && pulls->provesNoSolution()) {
      pullsProvedNone = true;
      result.usedMacros = false;
      result.cutLong = false;
    }
    if (step != PullSearch::Step::Met) return false;
    metPulled = pulls->met().pulled;
    finish(pulls->met().host);
    return true;
  }

  SearchResult run(std::span<const std::int16_t> start, int pusher, const SearchConfig& c, const SearchLimits& l) {
    config = c;
    config.weight = std::max(config.weight, 1);
    limits = l;
    deadline = Deadline(limits.deadline, limits.stop, limits.cancel);
    reset(start);
    corralVerdicts.clear();
    verdictsByCell.clear();
    pulls = config.pulls ? std::make_unique<PullSearch>(level) : nullptr;
    pullsGrowing = false;
    pullsProvedNone = false;
    metPulled = -1;
    if (config.matching && config.incrementalBound) {
      // Kept matchings take up to a sixteenth of the memory, within bounds.
      const std::size_t entry = bound.keptEntryBytes(boxCount);
      const std::size_t memory = limits.planBytes > 0 ? limits.planBytes : limits.memoryBytes;
      std::size_t entries = std::clamp<std::size_t>(memory / 16 / entry, 64, std::size_t{1} << 16);
      if (limits.maxStates < entries) entries = std::max<std::size_t>(64, limits.maxStates);
      bound.reserveKept(entries, boxCount);
    } else {
      bound.reserveKept(0, boxCount);
    }
    result.outcome = search(pusher);
    // The positions of the search backwards count too, at the end.
    const std::uint64_t pulled = pulls ? pulls->states() : 0;
    result.states += pulled;
    if (limits.statesShared) limits.statesShared->fetch_add(sharedPending + pulled, std::memory_order_relaxed);
    result.peakBytes = std::max(result.peakBytes, bytesInUse());
    return std::move(result);
  }

  SearchOutcome search(int pusher) {
    if (boxCount > static_cast<int>(level.goals.size())) return SearchOutcome::Exhausted;
    for (const std::int16_t b : boxes) occupied[b] = 1;
    const int region = reach(pusher, reachMark, reachStamp);
    for (const std::int16_t b : boxes) occupied[b] = 0;
    const int h = lowerBound(boxes);
    if (h == kBoundAborted) return timeOutcome();
    if (h >= kNoMatching) return SearchOutcome::Exhausted;
    const std::uint64_t hash = level.boxesKey(boxes);
    Slot* slot = find(hash, boxes, region);
    std::uint32_t id = 0;
    const Node root{hash, kNoParent, static_cast<std::uint16_t>(region), 0, static_cast<std::uint16_t>(h), -1, 0, 0, 0};
    if (!add(root, boxes, slot, id)) return SearchOutcome::MemoryLimit;
    if (config.features) {
      for (const std::int16_t b : boxes) occupied[b] = 1;
      reach(pusher, reachMark, reachStamp);
      corrals.label(occupied, reachMark, reachStamp);
      featureOf.push_back(featureCell(packedCount(), corrals.count()));
      for (const std::int16_t b : boxes) occupied[b] = 0;
    }
    if (!pushOpen(id)) return SearchOutcome::MemoryLimit;
    if (h == 0) {
      finish(id);
      return SearchOutcome::Solved;
    }
    if (pulls) {
      const std::size_t memory = (limits.planBytes > 0 ? limits.planBytes : limits.memoryBytes) / kPullMemoryShare;
      if (tookPullStep(pulls->start(boxes, memory, pullHost, deadline))) return SearchOutcome::Solved;
      // Not started (see PullSearch::start): nothing to look for.
      if (pulls->states() == 0) pulls.reset();
    }
    result.outcome = SearchOutcome::Exhausted;
    while (true) {
      std::size_t f = 0;
      const std::uint32_t current = popOpen(f);
      if (current == kNoParent) return SearchOutcome::Exhausted;
      const Node& n = node(current);
      if (priority(n) != f) continue;  // a better path moved it to another f
      if (n.h == 0) {
        finish(current);
        return SearchOutcome::Solved;
      }
      if (result.states >= limits.maxStates) return SearchOutcome::StateLimit;
      ++result.expanded;
      node(current).expanded = 1;
      if (deadline.passed()) return timeOutcome();
      if (result.expanded % kPullEvery == 0 && pullsGrowing) {
        if (growPulls()) return SearchOutcome::Solved;
        if (pullsProvedNone) return SearchOutcome::Exhausted;
        if (deadline.passed()) return timeOutcome();
      }
      const std::uint32_t solved = expand(current);
      if (stopsExpansion()) return result.outcome;
      if (solved != kNoParent) {
        finish(solved);
        return SearchOutcome::Solved;
      }
    }
  }
};

bool PushSearch::corralDeadlock(std::span<const std::int16_t> boxes, int pusher, int moved) {
  Impl& s = *impl_;
  s.config = SearchConfig{};
  s.limits = SearchLimits{};
  s.reset(boxes);
  s.corralVerdicts.clear();
  s.verdictsByCell.clear();
  for (const std::int16_t b : s.boxes) s.occupied[b] = 1;
  s.reach(pusher, s.childMark, s.childStamp);
  s.child.walked = true;
  s.child.parts = false;
  const bool dead = s.corralDeadlock(moved, pusher);
  for (const std::int16_t b : s.boxes) s.occupied[b] = 0;
  return dead;
}

PushSearch::Region PushSearch::regionAfterPush(std::span<const std::int16_t> boxes, int pusher, int from,
                                               int direction) {
  Impl& s = *impl_;
  s.config = SearchConfig{};
  s.limits = SearchLimits{};
  s.reset(boxes);
  for (const std::int16_t b : s.boxes) s.occupied[b] = 1;
  s.walkRegion(pusher);
  s.corrals.label(s.occupied, s.reachMark, s.reachStamp);
  const int to = s.level.next[from][direction];
  s.occupied[from] = 0;
  s.occupied[to] = 1;
  Region region;
  region.first = s.childRegionOf(from, to, from, true);
  for (int cell = 0; cell < s.level.cellCount; ++cell) {
    if (!s.occupied[cell] && s.inChildRegion(cell)) region.cells.push_back(static_cast<std::int16_t>(cell));
  }
  std::fill(s.occupied.begin(), s.occupied.end(), 0);
  return region;
}

PushSearch::PushSearch(const Level& level) : impl_(std::make_unique<Impl>(level)) {}
PushSearch::~PushSearch() = default;

SearchResult PushSearch::run(std::span<const std::int16_t> boxes, int pusher, const SearchConfig& config,
                             const SearchLimits& limits) {
  return impl_->run(boxes, pusher, config, limits);
}

}  // namespace kistrel::solver
