// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "solver/Deadlocks.h"

namespace kistrel::solver {

namespace {

constexpr std::uint32_t kNoParent = UINT32_MAX;
constexpr std::size_t kBlockNodes = std::size_t{1} << 14;
constexpr std::size_t kSmallTable = std::size_t{1} << 12;
// A corral is proven dead by a search of its boxes alone; these bound it.
constexpr int kMaxCorralBoxes = 12;
constexpr std::uint64_t kCorralStates = 1000;

// Starts a new round of marks: a cell is marked in this round when its mark
// equals the stamp, so nothing needs clearing until the stamp wraps.
void nextStamp(std::vector<std::uint32_t>& mark, std::uint32_t& stamp) {
  if (++stamp == 0) {
    std::fill(mark.begin(), mark.end(), 0);
    stamp = 1;
  }
}

struct Node {
  std::uint64_t hash;
  std::uint32_t parent;
  std::uint16_t pusher;  // first cell of the pusher's region
  std::uint16_t g;       // pushes from the start
  std::uint16_t h;       // lower bound of the pushes still to come
  std::int16_t from;     // the push that led here
  std::uint8_t direction;
  std::uint8_t count;
};

}  // namespace

struct PushSearch::Impl {
  explicit Impl(const Level& l) : level(l), bound(l) {
    occupied.assign(level.cellCount, 0);
    reachMark.assign(level.cellCount, 0);
    childMark.assign(level.cellCount, 0);
    corralMark.assign(level.cellCount, 0);
    boxMark.assign(level.cellCount, 0);
    regionMark.assign(level.cellCount, 0);
    routeSeen.assign(static_cast<std::size_t>(level.cellCount) * kDirections, 0);
    routeFrom.assign(static_cast<std::size_t>(level.cellCount) * kDirections, -1);
    queue.resize(level.cellCount);
  }

  const Level& level;
  MatchingBound bound;
  SearchConfig config;
  SearchLimits limits;
  Deadline deadline;
  int boxCount = 0;

  std::vector<std::unique_ptr<Node[]>> nodeBlocks;
  std::vector<std::unique_ptr<std::int16_t[]>> boxBlocks;
  std::size_t nodeCount = 0;
  int blockBoxCount = -1;
  std::vector<std::uint32_t> table;  // node index + 1, 0 for a free slot
  std::size_t tableUsed = 0;
  std::vector<std::vector<std::uint32_t>> open;  // by f; last in, first out within one f
  std::size_t openEntries = 0;
  std::size_t openMin = 0;

  std::vector<std::int16_t> boxes;  // the position being expanded, then its child
  std::vector<std::int16_t> sorted;
  std::vector<std::uint8_t> occupied;
  std::vector<std::uint32_t> reachMark, childMark, corralMark, boxMark, regionMark;
  std::uint32_t reachStamp = 0, childStamp = 0, corralStamp = 0, boxStamp = 0, regionStamp = 0;
  std::vector<std::int16_t> queue;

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

  std::unique_ptr<PushSearch> corralSearch;
  std::unordered_map<std::uint64_t, bool> corralVerdicts;  // fence and region -> proven dead

  SearchResult result;
  std::uint64_t sharedPending = 0;

  Node& node(std::size_t i) { return nodeBlocks[i / kBlockNodes][i % kBlockNodes]; }
  std::int16_t* boxesOf(std::size_t i) {
    return boxBlocks[i / kBlockNodes].get() + (i % kBlockNodes) * static_cast<std::size_t>(boxCount);
  }

  std::size_t bytesInUse() const {
    return nodeBlocks.size() * kBlockNodes * (sizeof(Node) + sizeof(std::int16_t) * boxCount) +
           table.size() * sizeof(std::uint32_t) + openEntries * sizeof(std::uint32_t) +
           open.size() * sizeof(std::vector<std::uint32_t>) + routeBytes;
  }
  bool fits(std::size_t more) {
    const std::size_t total = bytesInUse() + more;
    result.peakBytes = std::max(result.peakBytes, total);
    return total <= limits.memoryBytes;
  }

  void reset(std::span<const std::int16_t> start) {
    boxCount = static_cast<int>(start.size());
    boxes.assign(start.begin(), start.end());
    std::sort(boxes.begin(), boxes.end());
    sorted.resize(boxes.size());
    // Box blocks hold a fixed number of box cells per position: a run with
    // another box count starts with new blocks. A few blocks are kept for the
    // next run, which is what the many small corral searches need.
    if (boxCount != blockBoxCount) {
      nodeBlocks.clear();
      boxBlocks.clear();
      blockBoxCount = boxCount;
    }
    constexpr std::size_t kKeptBlocks = 2;
    if (nodeBlocks.size() > kKeptBlocks) {
      nodeBlocks.resize(kKeptBlocks);
      boxBlocks.resize(kKeptBlocks);
    }
    nodeCount = 0;
    if (table.size() != kSmallTable) {
      table.assign(kSmallTable, 0);
    } else {
      std::fill(table.begin(), table.end(), 0);
    }
    tableUsed = 0;
    for (auto& bucket : open) bucket.clear();
    openEntries = 0;
    openMin = 0;
    std::fill(occupied.begin(), occupied.end(), 0);
    result = SearchResult{};
    sharedPending = 0;
    routes.clear();
    routeOf.clear();
    routeBytes = 0;
  }

  // Marks the cells the pusher reaches from `from`, never entering a cell
  // that `blocked` answers true for; answers the first of them, which names
  // the region.
  template <typename Blocked>
  int flood(int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp, Blocked blocked) {
    nextStamp(mark, stamp);
    int head = 0, tail = 0;
    queue[tail++] = static_cast<std::int16_t>(from);
    mark[from] = stamp;
    int first = from;
    while (head < tail) {
      const int cell = queue[head++];
      first = std::min(first, cell);
      for (const std::int16_t n : level.next[cell]) {
        if (n >= 0 && mark[n] != stamp && !blocked(n)) {
          mark[n] = stamp;
          queue[tail++] = n;
        }
      }
    }
    return first;
  }

  // The pusher's region around the occupied cells.
  int reach(int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp) {
    return flood(from, mark, stamp, [&](int cell) { return occupied[cell] != 0; });
  }

  int lowerBound(std::span<const std::int16_t> b) {
    return config.matching ? bound(b, &deadline) : nearestGoalBound(level, b);
  }

  std::uint64_t boxHash(std::span<const std::int16_t> b) const {
    std::uint64_t hash = 0;
    for (const std::int16_t cell : b) hash ^= level.boxKey[cell];
    return hash;
  }

  std::size_t priority(const Node& n) const {
    return static_cast<std::size_t>(n.g) + static_cast<std::size_t>(config.weight) * n.h;
  }

  bool pushOpen(std::uint32_t id) {
    const std::size_t f = priority(node(id));
    if (f >= open.size()) open.resize(f + 64);
    if (!fits(sizeof(std::uint32_t))) return false;
    open[f].push_back(id);
    ++openEntries;
    openMin = std::min(openMin, f);
    return true;
  }

  // The stored position with these boxes and pusher region, or none.
  std::uint32_t* find(std::uint64_t hash, std::span<const std::int16_t> b, int pusher) {
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      std::uint32_t& entry = table[slot];
      if (entry == 0) return &entry;
      Node& n = node(entry - 1);
      if (n.hash == hash && n.pusher == pusher &&
          std::equal(b.begin(), b.end(), boxesOf(entry - 1))) {
        return &entry;
      }
    }
  }

  bool growTable() {
    const std::size_t size = table.size() * 2;
    if (!fits(size * sizeof(std::uint32_t))) return false;
    std::vector<std::uint32_t> bigger(size, 0);
    const std::size_t mask = size - 1;
    for (const std::uint32_t entry : table) {
      if (entry == 0) continue;
      std::size_t slot = node(entry - 1).hash & mask;
      while (bigger[slot] != 0) slot = (slot + 1) & mask;
      bigger[slot] = entry;
    }
    table.swap(bigger);
    return true;
  }

  // Stores a new position; false when memory is used up.
  bool add(const Node& n, std::span<const std::int16_t> b, std::uint32_t*& slot, std::uint32_t& id) {
    if (nodeCount % kBlockNodes == 0) {
      const std::size_t block = nodeCount / kBlockNodes;
      if (block >= nodeBlocks.size()) {
        if (!fits(kBlockNodes * (sizeof(Node) + sizeof(std::int16_t) * boxCount))) return false;
        nodeBlocks.push_back(std::make_unique<Node[]>(kBlockNodes));
        boxBlocks.push_back(std::make_unique<std::int16_t[]>(kBlockNodes * std::max(boxCount, 1)));
      }
    }
    id = static_cast<std::uint32_t>(nodeCount++);
    node(id) = n;
    std::copy(b.begin(), b.end(), boxesOf(id));
    *slot = id + 1;
    ++tableUsed;
    ++result.states;
    if (limits.statesShared && ++sharedPending == 1024) {
      limits.statesShared->fetch_add(sharedPending, std::memory_order_relaxed);
      sharedPending = 0;
    }
    if (tableUsed * 2 > table.size() && !growTable()) return false;
    return true;
  }

  bool corralDeadlock(int moved, int pusher) {
    nextStamp(corralMark, corralStamp);
    for (const std::int16_t seed : level.next[moved]) {
      if (seed < 0 || occupied[seed] || childMark[seed] == childStamp) continue;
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
  // (Any solution, its other pushes left out, would be such a way.)
  bool provenDeadCorral(int seed, int pusher) {
    int head = 0, tail = 0;
    queue[tail++] = static_cast<std::int16_t>(seed);
    corralMark[seed] = corralStamp;
    std::vector<std::int16_t> corral;
    nextStamp(boxMark, boxStamp);
    std::vector<std::int16_t> fence;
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
        if (childMark[behind] == childStamp && corralMark[to] != corralStamp) return false;
      }
    }
    // The verdict depends only on the fence boxes, the corral they close
    // (no other box touches it, so its first cell names it) and where the
    // pusher can walk among them: it holds for every position with the same
    // corral. One fence may close two corrals, which the cell tells apart.
    std::sort(fence.begin(), fence.end());
    const int corralFirst = *std::min_element(corral.begin(), corral.end());
    const std::uint64_t key =
        boxHash(fence) ^ level.pusherKey[fenceRegion(pusher)] ^ std::rotl(level.boxKey[corralFirst], 29);
    if (const auto known = corralVerdicts.find(key); known != corralVerdicts.end()) return known->second;
    if (!corralSearch) corralSearch = std::make_unique<PushSearch>(level);
    SearchConfig sub;
    sub.corrals = false;
    sub.tunnels = false;  // a proof of deadness needs every push considered
    sub.goalRooms = false;
    sub.matching = config.matching;
    sub.freeze = config.freeze;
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
    return dead;
  }

  // The first cell of the pusher's region when only the fence boxes (marked
  // in boxMark) stand on the board.
  int fenceRegion(int from) {
    return flood(from, regionMark, regionStamp, [&](int cell) { return boxMark[cell] == boxStamp; });
  }

  // Tries every push from the stored position `id`. Answers a child that is
  // solved when the search stops at generation, else kNoParent; sets
  // result.outcome on a memory failure.
  std::uint32_t expand(std::uint32_t id) {
    const Node parent = node(id);
    std::copy(boxesOf(id), boxesOf(id) + boxCount, boxes.begin());
    for (const std::int16_t b : boxes) occupied[b] = 1;
    reach(parent.pusher, reachMark, reachStamp);
    const std::uint64_t parentBoxHash = parent.hash ^ level.pusherKey[parent.pusher];
    std::uint32_t solved = kNoParent;
    for (int i = 0; i < boxCount && solved == kNoParent; ++i) {
      const int from = boxes[i];
      for (int d = 0; d < kDirections; ++d) {
        const int to0 = level.next[from][d], behind = level.next[from][d ^ 1];
        if (to0 < 0 || behind < 0 || occupied[to0] || level.dead[to0] || reachMark[behind] != reachStamp) continue;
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
          if (room.first == to && roomQuiet(room) && roomRoute(room, to, from)) {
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
      if (stopsExpansion()) break;
    }
    for (const std::int16_t b : boxes) occupied[b] = 0;
    return solved;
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
      occupied[cell] = 1;
      reach(level.next[cell][state % kDirections], regionMark, regionStamp);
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
    boxes[i] = static_cast<std::int16_t>(to);
    std::copy(boxes.begin(), boxes.end(), sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    const int region = reach(pusherCell, childMark, childStamp);
    for (const std::int16_t cell : limits.escape) {
      if (childMark[cell] == childStamp) {
        result.outcome = SearchOutcome::Escaped;
        return kNoParent;
      }
    }
    const std::uint64_t hash = parentBoxHash ^ level.boxKey[from] ^ level.boxKey[to] ^ level.pusherKey[region];
    const int g = parent.g + count;
    std::uint32_t* slot = find(hash, sorted, region);
    if (*slot != 0) {
      Node& known = node(*slot - 1);
      if (g < known.g) {
        known.g = static_cast<std::uint16_t>(g);
        known.parent = parentId;
        known.from = static_cast<std::int16_t>(from);
        known.direction = static_cast<std::uint8_t>(route ? kRouteStep : d);
        known.count = static_cast<std::uint8_t>(route ? 0 : count);
        if ((route && !keepRoute(*slot - 1, *route)) || !pushOpen(*slot - 1)) {
          result.outcome = SearchOutcome::MemoryLimit;
        }
      }
      return kNoParent;
    }
    const int h = lowerBound(sorted);
    if (h == kBoundAborted) {
      result.outcome = timeOutcome();
      return kNoParent;
    }
    if (h >= kNoMatching) return kNoParent;
    if (config.corrals && corralDeadlock(to, pusherCell)) return kNoParent;
    if (g > UINT16_MAX || h > UINT16_MAX) {
      result.cutLong = true;
      return kNoParent;
    }
    const Node n{hash, parentId, static_cast<std::uint16_t>(region), static_cast<std::uint16_t>(g),
                 static_cast<std::uint16_t>(h), static_cast<std::int16_t>(from),
                 static_cast<std::uint8_t>(route ? kRouteStep : d), static_cast<std::uint8_t>(route ? 0 : count)};
    std::uint32_t id = 0;
    if (!add(n, sorted, slot, id) || (route && !keepRoute(id, *route)) || !pushOpen(id)) {
      result.outcome = SearchOutcome::MemoryLimit;
      return kNoParent;
    }
    if (h == 0 && config.weight > 1) return id;
    return kNoParent;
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
  }

  SearchResult run(std::span<const std::int16_t> start, int pusher, const SearchConfig& c, const SearchLimits& l) {
    config = c;
    config.weight = std::max(config.weight, 1);
    limits = l;
    deadline = Deadline(limits.deadline, limits.stop, limits.cancel);
    reset(start);
    corralVerdicts.clear();
    result.outcome = search(pusher);
    if (limits.statesShared) limits.statesShared->fetch_add(sharedPending, std::memory_order_relaxed);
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
    const std::uint64_t hash = boxHash(boxes) ^ level.pusherKey[region];
    std::uint32_t* slot = find(hash, boxes, region);
    std::uint32_t id = 0;
    const Node root{hash, kNoParent, static_cast<std::uint16_t>(region), 0, static_cast<std::uint16_t>(h), -1, 0, 0};
    if (!add(root, boxes, slot, id) || !pushOpen(id)) return SearchOutcome::MemoryLimit;
    if (h == 0) {
      finish(id);
      return SearchOutcome::Solved;
    }
    result.outcome = SearchOutcome::Exhausted;
    while (true) {
      while (openMin < open.size() && open[openMin].empty()) ++openMin;
      if (openMin >= open.size()) return SearchOutcome::Exhausted;
      const std::uint32_t current = open[openMin].back();
      open[openMin].pop_back();
      --openEntries;
      const Node& n = node(current);
      if (priority(n) != openMin) continue;  // a better path moved it to another f
      if (n.h == 0) {
        finish(current);
        return SearchOutcome::Solved;
      }
      if (result.states >= limits.maxStates) return SearchOutcome::StateLimit;
      ++result.expanded;
      if (deadline.passed()) return timeOutcome();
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
  for (const std::int16_t b : s.boxes) s.occupied[b] = 1;
  s.reach(pusher, s.childMark, s.childStamp);
  const bool dead = s.corralDeadlock(moved, pusher);
  for (const std::int16_t b : s.boxes) s.occupied[b] = 0;
  return dead;
}

PushSearch::PushSearch(const Level& level) : impl_(std::make_unique<Impl>(level)) {}
PushSearch::~PushSearch() = default;

SearchResult PushSearch::run(std::span<const std::int16_t> boxes, int pusher, const SearchConfig& config,
                             const SearchLimits& limits) {
  return impl_->run(boxes, pusher, config, limits);
}

}  // namespace kistrel::solver
