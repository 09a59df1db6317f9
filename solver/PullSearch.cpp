// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/PullSearch.h"

#include <algorithm>

#include "solver/BoxBytes.h"
#include "solver/LowerBound.h"
#include "solver/PositionBlocks.h"
#include "solver/RegionWalk.h"

namespace kistrel::solver {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
constexpr std::size_t kFirstTable = std::size_t{1} << 12;
constexpr int kWeight = 2;

struct Node {
  std::uint64_t hash;    // of the boxes alone
  std::uint32_t parent;  // the position this one was pulled from, nearer the solved ones
  std::uint16_t region;  // first cell of the pusher's region
  std::uint16_t g;       // pulls from a solved position
  std::uint16_t h;       // pulls still needed at the least
  std::int16_t from;     // the push back to the parent: the box on `from`
  std::uint8_t direction;  // pushed this way
};

}  // namespace

struct PullSearch::Impl {
  explicit Impl(const Level& l) : level(l), positions(l), towardsStart(l), bound(towardsStart) {
    occupied.assign(level.cellCount, 0);
    reachMark.assign(level.cellCount, 0);
    childMark.assign(level.cellCount, 0);
    queue.resize(level.cellCount);
  }

  const Level& level;
  PositionBlocks<Node> positions;
  // The level with the start cells of the boxes for destinations and the
  // pulls that bring a box there for distances, for the matching bound of
  // the pulls still needed.
  Level towardsStart;
  MatchingBound bound;
  std::vector<std::uint32_t> table;  // node number + 1, 0 for a free slot
  std::size_t tableUsed = 0;
  std::vector<std::vector<std::uint32_t>> open;  // by f, last in first out
  std::size_t minF = 0, openEntries = 0;
  std::size_t memoryBytes = 0;
  Meeting meeting;
  // A position was left out for its long way, or an expansion cut short:
  // then the positions stored may not be all it can pull to.
  bool leftOut = false;

  std::vector<std::int16_t> boxes, sorted;
  std::vector<std::uint8_t> occupied;
  std::vector<std::uint32_t> reachMark, childMark;
  std::uint32_t reachStamp = 0, childStamp = 0;
  std::vector<std::int16_t> queue;  // the cells of the last walk
  int floodCount = 0;

  const Node& node(std::size_t i) const { return positions.node(i); }

  std::size_t bytes() const {
    return positions.bytes() + table.size() * sizeof(std::uint32_t) +
           openEntries * sizeof(std::uint32_t) + open.size() * sizeof(std::vector<std::uint32_t>) +
           towardsStart.distance.size() * sizeof(std::uint16_t);
  }
  bool fits(std::size_t more, Host& host) { return bytes() + more <= memoryBytes && host.fits(more); }

  // The first cell of the pusher's region from `from` among the occupied
  // cells, its cells marked with a new stamp and listed in `queue`.
  int flood(int from, std::vector<std::uint32_t>& mark, std::uint32_t& stamp) {
    return walkFrom(level, from, mark, stamp, queue, floodCount, [&](int cell) { return occupied[cell] != 0; });
  }

  // The pulls that bring a box alone from each cell to each start cell:
  // the pushes from the start cell to it.
  void measureTowardsStart(std::span<const std::int16_t> startBoxes) {
    const std::size_t n = startBoxes.size();
    towardsStart.goals.assign(startBoxes.begin(), startBoxes.end());
    towardsStart.distance.assign(static_cast<std::size_t>(level.cellCount) * n, kUnreachable);
    std::vector<std::int16_t> cellQueue;
    for (std::size_t s = 0; s < n; ++s) {
      cellQueue.assign(1, startBoxes[s]);
      towardsStart.distance[startBoxes[s] * n + s] = 0;
      for (std::size_t head = 0; head < cellQueue.size(); ++head) {
        const int cell = cellQueue[head];
        const std::uint16_t here = towardsStart.distance[cell * n + s];
        for (int d = 0; d < kDirections; ++d) {
          const int to = level.next[cell][d];
          if (to < 0 || level.next[cell][d ^ 1] < 0 || towardsStart.distance[to * n + s] != kUnreachable) continue;
          towardsStart.distance[to * n + s] = static_cast<std::uint16_t>(here + 1);
          cellQueue.push_back(static_cast<std::int16_t>(to));
        }
      }
    }
  }

  std::int64_t find(std::uint64_t hash, std::span<const std::int16_t> b, int region) const {
    if (table.empty()) return -1;
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t entry = table[slot];
      if (entry == 0) return -1;
      const Node& n = node(entry - 1);
      if (n.hash == hash && n.region == region && positions.sameBoxes(entry - 1, b)) return entry - 1;
    }
  }

  bool growTable(Host& host) {
    const std::size_t size = std::max(kFirstTable, table.size() * 2);
    if (!fits(size * sizeof(std::uint32_t), host)) return false;
    std::vector<std::uint32_t> bigger(size, 0);
    for (const std::uint32_t entry : table) {
      if (entry == 0) continue;
      std::size_t slot = node(entry - 1).hash & (size - 1);
      while (bigger[slot] != 0) slot = (slot + 1) & (size - 1);
      bigger[slot] = entry;
    }
    table.swap(bigger);
    return true;
  }

  // Stores a new position and files it open; false when memory is used up.
  bool add(const Node& n, std::span<const std::int16_t> b, Host& host, std::uint32_t& id) {
    if ((tableUsed + 1) * 2 > table.size() && !growTable(host)) return false;
    if (const std::size_t room = positions.roomNeeded(); room > 0 && !fits(room, host)) return false;
    const std::size_t f = static_cast<std::size_t>(n.g) + kWeight * static_cast<std::size_t>(n.h);
    if (!fits(sizeof(std::uint32_t) + (f >= open.size() ? 64 * sizeof(std::vector<std::uint32_t>) : 0), host)) {
      return false;
    }
    id = positions.add(n, b);
    std::size_t slot = n.hash & (table.size() - 1);
    while (table[slot] != 0) slot = (slot + 1) & (table.size() - 1);
    table[slot] = id + 1;
    ++tableUsed;
    if (f >= open.size()) open.resize(f + 64);
    open[f].push_back(id);
    minF = std::min(minF, f);
    ++openEntries;
    return true;
  }

  Step start(std::span<const std::int16_t> startBoxes, std::size_t memory, Host& host, Deadline& deadline) {
    memoryBytes = memory;
    if (startBoxes.size() != level.goals.size() || startBoxes.empty()) return Step::Exhausted;
    measureTowardsStart(startBoxes);
    boxes.assign(level.goals.begin(), level.goals.end());
    std::sort(boxes.begin(), boxes.end());
    sorted = boxes;
    positions.start(boxes, 0);
    const int h = bound(boxes, &deadline);
    if (h == kBoundAborted || h >= kNoMatching) return Step::Exhausted;
    const std::uint64_t hash = level.boxesKey(boxes);
    // A solved position for every part of the floor beside a box: the
    // pusher stands there after the last push.
    for (const std::int16_t b : boxes) occupied[b] = 1;
    Step step = Step::Growing;
    std::vector<std::uint8_t> seen(level.cellCount, 0);
    for (int cell = 0; cell < level.cellCount && step == Step::Growing; ++cell) {
      if (occupied[cell] || seen[cell]) continue;
      const int first = flood(cell, childMark, childStamp);
      for (int k = 0; k < floodCount; ++k) seen[queue[k]] = 1;
      if (std::any_of(queue.begin(), queue.begin() + floodCount, [&](std::int16_t c) {
            return std::any_of(level.next[c].begin(), level.next[c].end(),
                               [&](std::int16_t n) { return n >= 0 && occupied[n]; });
          })) {
        step = addStart(hash, std::min<int>(h, UINT16_MAX), first, host);
      }
    }
    for (const std::int16_t b : boxes) occupied[b] = 0;
    return step;
  }

  Step addStart(std::uint64_t hash, int h, int region, Host& host) {
    std::uint32_t hostId = 0;
    const Node n{hash, kNone, static_cast<std::uint16_t>(region), 0, static_cast<std::uint16_t>(h), -1, 0};
    std::uint32_t id = 0;
    if (!add(n, boxes, host, id)) return Step::Full;
    if (host.holds(hash, boxes, region, hostId)) {
      meeting = {hostId, id};
      return Step::Met;
    }
    return Step::Growing;
  }

  Step step(Host& host, Deadline& deadline) {
    if (openEntries == 0) return Step::Exhausted;
    while (open[minF].empty()) ++minF;
    const std::uint32_t id = open[minF].back();
    open[minF].pop_back();
    --openEntries;
    const Node parent = node(id);
    positions.loadBoxes(id, boxes);
    for (const std::int16_t b : boxes) occupied[b] = 1;
    flood(parent.region, reachMark, reachStamp);
    if (bound(boxes, &deadline) == kBoundAborted) {
      for (const std::int16_t b : boxes) occupied[b] = 0;
      leftOut = true;
      return Step::Growing;
    }
    Step outcome = Step::Growing;
    bool late = false;
    for (std::size_t i = 0; i < boxes.size() && outcome == Step::Growing && !late; ++i) {
      const int box = boxes[i];
      for (int d = 0; d < kDirections && outcome == Step::Growing; ++d) {
        // The pusher beside the box steps back from it, and the box follows.
        const int to = level.next[box][d];
        if (to < 0 || reachMark[to] != reachStamp) continue;
        const int pusher = level.next[to][d];
        if (pusher < 0 || occupied[pusher] || level.dead[to]) continue;
        occupied[box] = 0;
        occupied[to] = 1;
        sortMovedBox(boxes, static_cast<int>(i), to, sorted);
        const int region = flood(pusher, childMark, childStamp);
        const std::uint64_t hash = parent.hash ^ level.boxKey[box] ^ level.boxKey[to];
        if (find(hash, sorted, region) < 0) outcome = addChild(id, parent, hash, box, to, region, d, host);
        occupied[to] = 0;
        occupied[box] = 1;
        if (deadline.passed()) {
          leftOut = late = true;
          break;
        }
      }
    }
    for (const std::int16_t b : boxes) occupied[b] = 0;
    return outcome;
  }

  Step addChild(std::uint32_t parentId, const Node& parent, std::uint64_t hash, int box, int to, int region, int d,
                Host& host) {
    const int g = parent.g + 1;
    const int h = bound.moved(box, to);
    if (h >= kNoMatching) return Step::Growing;
    if (g > UINT16_MAX || h > UINT16_MAX) {
      leftOut = true;
      return Step::Growing;
    }
    // Read forwards, the box on `to` is pushed back onto `box`.
    const Node n{hash,
                 parentId,
                 static_cast<std::uint16_t>(region),
                 static_cast<std::uint16_t>(g),
                 static_cast<std::uint16_t>(h),
                 static_cast<std::int16_t>(to),
                 static_cast<std::uint8_t>(d ^ 1)};
    std::uint32_t id = 0;
    if (!add(n, sorted, host, id)) return Step::Full;
    std::uint32_t hostId = 0;
    if (host.holds(hash, sorted, region, hostId)) {
      meeting = {hostId, id};
      return Step::Met;
    }
    return Step::Growing;
  }
};

PullSearch::PullSearch(const Level& level) : impl_(std::make_unique<Impl>(level)) {}
PullSearch::~PullSearch() = default;

PullSearch::Step PullSearch::start(std::span<const std::int16_t> startBoxes, std::size_t memoryBytes, Host& host,
                                   Deadline& deadline) {
  return impl_->start(startBoxes, memoryBytes, host, deadline);
}

PullSearch::Step PullSearch::step(Host& host, Deadline& deadline) { return impl_->step(host, deadline); }

std::int64_t PullSearch::find(std::uint64_t hash, std::span<const std::int16_t> boxes, int region) const {
  return impl_->find(hash, boxes, region);
}

PullSearch::Meeting PullSearch::met() const { return impl_->meeting; }

bool PullSearch::provesNoSolution() const {
  return impl_->openEntries == 0 && impl_->positions.count() > 0 && !impl_->leftOut;
}

void PullSearch::pushesToGoal(std::uint32_t id, std::vector<PushStep>& out) const {
  for (std::uint32_t at = id; impl_->node(at).parent != kNone; at = impl_->node(at).parent) {
    const Node& n = impl_->node(at);
    out.push_back({n.from, n.direction, 1});
  }
}

std::size_t PullSearch::bytes() const { return impl_->bytes(); }
std::uint64_t PullSearch::states() const { return impl_->positions.count(); }

}  // namespace kistrel::solver
