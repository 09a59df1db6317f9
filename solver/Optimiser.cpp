// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Optimiser.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <unordered_map>
#include <vector>

#include "core/MoveLetters.h"
#include "solver/Deadlocks.h"
#include "solver/Level.h"
#include "solver/LowerBound.h"
#include "solver/Solution.h"

namespace kistrel::solver {

namespace {

using Cost = std::int64_t;
// A cost is the criterion's count times kScale plus the other count.
constexpr Cost kScale = Cost{1} << 24;

int directionOfLetter(char letter) {
  switch (letter) {
    case 'u': case 'U': return 0;
    case 'd': case 'D': return 1;
    case 'l': case 'L': return 2;
    default: return 3;
  }
}

struct Position {
  std::vector<std::int16_t> boxes;  // ascending
  int pusher = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// A solution cut into pushes, each with the walk before it.
struct Plan {
  std::vector<std::string> steps;    // walk letters and one push letter
  std::vector<Position> positions;   // before step k, and after the last
};

class WindowSearch {
 public:
  WindowSearch(const Level& level, OptimiseCriterion criterion, const OptimiseLimits& limits, Deadline& deadline)
      : level_(level), criterion_(criterion), limits_(limits), deadline_(deadline), occupied_(level.cellCount, 0),
        distance_(level.cellCount, 0), mark_(level.cellCount, 0) {}

  Cost cost(int moves, int pushes) const {
    return criterion_ == OptimiseCriterion::Moves ? Cost{moves} * kScale + pushes : Cost{pushes} * kScale + moves;
  }

  // The cheapest pushes from `from` to `to` that cost less than `bound`, as
  // (box cell, direction) pairs; empty when none was found.
  std::vector<std::pair<int, int>> search(const Position& from, const Position& to, Cost bound) {
    nodes_.clear();
    boxes_.clear();
    table_.clear();
    target_ = to;
    std::priority_queue<std::pair<Cost, std::uint32_t>, std::vector<std::pair<Cost, std::uint32_t>>,
                        std::greater<>> open;
    add(from.boxes, from.pusher, 0, UINT32_MAX, -1, 0);
    const Cost h0 = estimate(from.boxes);
    if (h0 < 0) return {};
    open.push({h0, 0});
    std::vector<std::int16_t> child;
    while (!open.empty()) {
      const auto [f, id] = open.top();
      open.pop();
      const Node n = nodes_[id];
      if (f != n.g + estimate(boxesOf(id))) continue;  // reached more cheaply since
      if (n.pusher == to.pusher && std::equal(to.boxes.begin(), to.boxes.end(), boxes_.begin() + n.boxes)) {
        return path(id);
      }
      if (deadline_.passed() || nodes_.size() >= limits_.windowStates) return {};
      const std::vector<std::int16_t> current(boxes_.begin() + n.boxes, boxes_.begin() + n.boxes + boxCount());
      for (const std::int16_t b : current) occupied_[b] = 1;
      walkDistances(n.pusher);
      for (std::size_t i = 0; i < current.size(); ++i) {
        const int box = current[i];
        for (int d = 0; d < kDirections; ++d) {
          const int dest = level_.next[box][d], behind = level_.next[box][d ^ 1];
          if (dest < 0 || behind < 0 || occupied_[dest] || level_.dead[dest] || mark_[behind] != stamp_) continue;
          occupied_[box] = 0;
          occupied_[dest] = 1;
          const bool frozen = isFreezeDeadlock(level_, occupied_, dest);
          occupied_[dest] = 0;
          occupied_[box] = 1;
          if (frozen) continue;
          child = current;
          child[i] = static_cast<std::int16_t>(dest);
          std::sort(child.begin(), child.end());
          const Cost g = n.g + cost(distance_[behind] + 1, 1);
          const Cost h = estimate(child);
          if (h < 0) return {};
          if (g + h >= bound) continue;
          const auto [childId, better] = add(child, box, g, id, box, d);
          if (better) open.push({g + h, childId});
        }
      }
      for (const std::int16_t b : current) occupied_[b] = 0;
    }
    return {};
  }

  std::uint64_t states() const { return states_; }

 private:
  struct Node {
    Cost g;
    std::uint32_t parent;
    std::uint32_t boxes;  // offset into boxes_
    std::int16_t pusher;
    std::int16_t from;
    std::uint8_t direction;
  };

  std::size_t boxCount() const { return target_.boxes.size(); }
  std::span<const std::int16_t> boxesOf(std::uint32_t id) const {
    return {boxes_.data() + nodes_[id].boxes, boxCount()};
  }

  // Pushes still needed at the least: each box to its own target cell, one
  // cell per push; the moves are at least as many. Negative when the
  // deadline passed first.
  Cost estimate(std::span<const std::int16_t> boxes) {
    const int n = static_cast<int>(boxes.size());
    const std::int64_t pushes = minimumAssignment(
        n, n,
        [&](int a, int b) -> std::int64_t {
          const kistrel::Position p = level_.position[boxes[a]], q = level_.position[target_.boxes[b]];
          return std::abs(p.row - q.row) + std::abs(p.col - q.col);
        },
        work_, &deadline_);
    if (pushes == kAssignmentAborted) return -1;
    return pushes * kScale + pushes;
  }

  std::uint64_t key(std::span<const std::int16_t> boxes, int pusher) const {
    return level_.pusherKey[pusher] ^ level_.boxesKey(boxes);
  }

  // Stores the position or lowers its cost; answers its node and whether it
  // is new or cheaper than before.
  std::pair<std::uint32_t, bool> add(std::span<const std::int16_t> boxes, int pusher, Cost g, std::uint32_t parent,
                                     int from, int direction) {
    const std::uint64_t hash = key(boxes, pusher);
    auto range = table_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
      Node& known = nodes_[it->second];
      if (known.pusher == pusher && std::equal(boxes.begin(), boxes.end(), boxes_.begin() + known.boxes)) {
        if (g >= known.g) return {it->second, false};
        known.g = g;
        known.parent = parent;
        known.from = static_cast<std::int16_t>(from);
        known.direction = static_cast<std::uint8_t>(direction);
        return {it->second, true};
      }
    }
    const auto id = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({g, parent, static_cast<std::uint32_t>(boxes_.size()), static_cast<std::int16_t>(pusher),
                      static_cast<std::int16_t>(from), static_cast<std::uint8_t>(direction)});
    boxes_.insert(boxes_.end(), boxes.begin(), boxes.end());
    table_.emplace(hash, id);
    ++states_;
    return {id, true};
  }

  void walkDistances(int from) {
    ++stamp_;
    std::vector<int>& queue = queue_;
    queue.assign(1, from);
    mark_[from] = stamp_;
    distance_[from] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int cell = queue[head];
      for (const std::int16_t n : level_.next[cell]) {
        if (n >= 0 && mark_[n] != stamp_ && !occupied_[n]) {
          mark_[n] = stamp_;
          distance_[n] = distance_[cell] + 1;
          queue.push_back(n);
        }
      }
    }
  }

  std::vector<std::pair<int, int>> path(std::uint32_t id) const {
    std::vector<std::pair<int, int>> pushes;
    for (std::uint32_t at = id; nodes_[at].parent != UINT32_MAX; at = nodes_[at].parent) {
      pushes.push_back({nodes_[at].from, nodes_[at].direction});
    }
    std::reverse(pushes.begin(), pushes.end());
    return pushes;
  }

  const Level& level_;
  OptimiseCriterion criterion_;
  const OptimiseLimits& limits_;
  Deadline& deadline_;
  Position target_;
  std::vector<Node> nodes_;
  std::vector<std::int16_t> boxes_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> table_;
  std::vector<std::uint8_t> occupied_;
  std::vector<int> distance_;
  std::vector<std::uint32_t> mark_;
  std::uint32_t stamp_ = 0;
  std::vector<int> queue_;
  AssignmentWork work_;
  std::uint64_t states_ = 0;
};

// Cuts letters that replay as a solve into pushes and the positions between.
Plan planOf(const Level& level, std::string_view moves) {
  Plan plan;
  Position at{level.startBoxes, level.startPusher};
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  for (const std::int16_t b : at.boxes) occupied[b] = 1;
  plan.positions.push_back(at);
  std::string step;
  for (const char letter : moves) {
    const int d = directionOfLetter(letter);
    const int next = level.next[at.pusher][d];
    step += letter;
    if (isPushLetter(letter)) {
      const int dest = level.next[next][d];
      occupied[next] = 0;
      occupied[dest] = 1;
      *std::find(at.boxes.begin(), at.boxes.end(), next) = static_cast<std::int16_t>(dest);
      std::sort(at.boxes.begin(), at.boxes.end());
      at.pusher = next;
      plan.steps.push_back(step);
      plan.positions.push_back(at);
      step.clear();
    } else {
      at.pusher = next;
    }
  }
  return plan;
}

// Searches windows of the plan again for cheaper pushes between the same
// two positions, short windows first and then ever longer ones up to the
// whole, until no window improves or the deadline passes. Answers whether
// any window improved; `accepted` sees every plan taken.
template <typename Accepted>
bool improveByWindows(const Level& level, const Board& start, Plan& plan, WindowSearch& search, Deadline& deadline,
                      Accepted accepted) {
  const auto segmentCost = [&](std::size_t i, std::size_t j) {
    int moveCount = 0;
    for (std::size_t k = i; k < j; ++k) moveCount += static_cast<int>(plan.steps[k].size());
    return search.cost(moveCount, static_cast<int>(j - i));
  };
  bool improved = false;
  std::size_t window = 4;
  while (!deadline.passedNow()) {
    bool improvedThisRound = false;
    const std::size_t stride = std::max<std::size_t>(1, window / 2);
    for (std::size_t i = 0; i + 1 < plan.steps.size() + 1 && !deadline.passedNow(); i += stride) {
      const std::size_t j = std::min(plan.steps.size(), i + window);
      if (j <= i) break;
      const auto pushes = search.search(plan.positions[i], plan.positions[j], segmentCost(i, j));
      if (pushes.empty()) continue;
      // The letters before the window, and the board of position i they
      // lead to, for the game's own walks.
      std::string text;
      for (std::size_t k = 0; k < i; ++k) text += plan.steps[k];
      Board board = start;
      for (const char letter : text) board.stepToward(letter);
      std::vector<PushStep> steps;
      for (const auto& [from, direction] : pushes) {
        steps.push_back({static_cast<std::int16_t>(from), static_cast<std::uint8_t>(direction), 1});
      }
      const auto letters = expandPushes(board, level, steps);
      if (!letters) continue;
      text += *letters;
      for (std::size_t k = j; k < plan.steps.size(); ++k) text += plan.steps[k];
      if (!replaySolves(start, text)) continue;
      plan = planOf(level, text);
      accepted(text);
      improved = improvedThisRound = true;
    }
    if (window >= plan.steps.size() && !improvedThisRound) break;
    if (!improvedThisRound || window < plan.steps.size()) window *= 2;
  }
  return improved;
}

}  // namespace

OptimiseReport OptimiseSolution(const Board& start, std::string_view moves, OptimiseCriterion criterion,
                                const OptimiseLimits& limits) {
  OptimiseReport report;
  report.moves = std::string(moves);
  const Level level = analyseLevel(start);
  if (level.status != LevelStatus::Ready || !replaySolves(start, moves)) return report;
  Deadline deadline(limits.deadline, limits.stop);
  // The best solution seen by the criterion: every plan taken is a solution.
  const auto better = [criterion](const std::string& a, const std::string& b) {
    const std::pair<std::size_t, int> byMoves{a.size(), countPushes(a)}, otherByMoves{b.size(), countPushes(b)};
    const std::pair<int, std::size_t> byPushes{countPushes(a), a.size()}, otherByPushes{countPushes(b), b.size()};
    return criterion == OptimiseCriterion::Moves ? byMoves < otherByMoves : byPushes < otherByPushes;
  };
  const auto keepBest = [&](const std::string& text) {
    if (better(text, report.moves)) {
      report.moves = text;
      report.improved = true;
    }
  };

  // Letters after a puzzle's solving push cannot be: the replay check stops
  // at the solve, so the plan covers every letter.
  Plan plan = planOf(level, moves);
  // Fewest pushes first, for either criterion: its windows reach much
  // farther within their states, and fewer pushes mostly mean fewer moves
  // too, so the moves pass starts from the best solution by moves that this
  // pass has seen. Whatever a pass takes, the best seen is what is given back.
  WindowSearch pushes(level, OptimiseCriterion::Pushes, limits, deadline);
  improveByWindows(level, start, plan, pushes, deadline, keepBest);
  report.states = pushes.states();
  if (criterion == OptimiseCriterion::Moves && !deadline.passedNow()) {
    plan = planOf(level, report.moves);
    WindowSearch fewerMoves(level, OptimiseCriterion::Moves, limits, deadline);
    improveByWindows(level, start, plan, fewerMoves, deadline, keepBest);
    report.states += fewerMoves.states();
  }
  return report;
}

}  // namespace kistrel::solver
