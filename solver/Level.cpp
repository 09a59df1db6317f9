// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Level.h"
#include "solver/PackingOrder.h"

#include <algorithm>
#include <deque>
#include <random>


namespace kistrel::solver {

namespace {

constexpr int kOffset[kDirections] = {-kBoardSize, kBoardSize, -1, 1};

bool insideArea(int index) {
  const int row = index / kBoardSize, col = index % kBoardSize;
  return row >= kFirstCell && row <= kLastCell && col >= kFirstCell && col <= kLastCell;
}

// Cells a pusher can stand on once boxes are thought away.
bool openCell(char c) {
  return c == ' ' || c == '.' || c == '$' || c == '*' || c == '@' || c == '+';
}
bool goalCell(char c) { return c == '.' || c == '*' || c == '+'; }
bool boxCell(char c) { return c == '$' || c == '*'; }

// The pusher's area: every open cell it reaches from its start.
std::vector<int> floodArea(const Board& board, int start) {
  std::vector<int> area{start};
  std::vector<bool> seen(kBoardSize * kBoardSize, false);
  seen[start] = true;
  for (std::size_t i = 0; i < area.size(); ++i) {
    for (int offset : kOffset) {
      const int n = area[i] + offset;
      if (!seen[n] && insideArea(n) && openCell(board.cells[n])) {
        seen[n] = true;
        area.push_back(n);
      }
    }
  }
  std::sort(area.begin(), area.end());
  return area;
}

// For a lone box on each cell: which of its four sides the pusher can walk
// between. sides[cell][d] names the part of the area (the box's cell left
// out) that the neighbour in direction d lies in; two sides with the same
// name are joined. -1 for a wall.
using SideParts = std::vector<std::array<std::int8_t, kDirections>>;

SideParts partsAroundEachCell(const Level& level) {
  const int n = level.cellCount;
  SideParts sides(n);
  std::vector<std::uint32_t> mark(n, 0);
  std::uint32_t stamp = 0;
  std::vector<int> queue;
  queue.reserve(n);
  for (int box = 0; box < n; ++box) {
    sides[box].fill(-1);
    std::int8_t parts = 0;
    for (int d = 0; d < kDirections; ++d) {
      const int start = level.next[box][d];
      if (start < 0 || sides[box][d] >= 0) continue;
      const std::int8_t part = parts++;
      sides[box][d] = part;
      int open = 0;  // sides not yet named; the walk stops when none is left
      for (int e = d + 1; e < kDirections; ++e) open += level.next[box][e] >= 0 && sides[box][e] < 0;
      ++stamp;
      mark[box] = stamp;
      mark[start] = stamp;
      queue.assign(1, start);
      for (std::size_t head = 0; head < queue.size() && open > 0; ++head) {
        for (const std::int16_t next : level.next[queue[head]]) {
          if (next < 0 || mark[next] == stamp) continue;
          mark[next] = stamp;
          queue.push_back(next);
          for (int e = d + 1; e < kDirections; ++e) {
            if (level.next[box][e] == next && sides[box][e] < 0) {
              sides[box][e] = part;
              --open;
            }
          }
        }
      }
    }
  }
  return sides;
}

// Pulls a box back from one destination: every (cell, side) state from which
// a lone box reaches the destination, breadth-first, so the depth is the
// fewest pushes. The pusher walks round the box where the parts allow it.
void pullFrom(const Level& level, const SideParts& sides, int goal, std::vector<std::uint16_t>& out) {
  const int n = level.cellCount;
  std::vector<std::uint16_t> state(static_cast<std::size_t>(n) * kDirections, kUnreachable);
  std::deque<int> queue;
  // Sets a state and every side the pusher can walk to from it.
  const auto reach = [&](int box, int side, std::uint16_t depth) {
    for (int other = 0; other < kDirections; ++other) {
      const int to = level.next[box][other];
      if (to < 0 || state[box * kDirections + other] != kUnreachable) continue;
      if (sides[box][other] != sides[box][side]) continue;
      state[box * kDirections + other] = depth;
      queue.push_back(box * kDirections + other);
    }
  };
  for (int side = 0; side < kDirections; ++side) {
    if (level.next[goal][side] >= 0) reach(goal, side, 0);
  }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    const int box = at / kDirections, side = at % kDirections;
    // The pusher on that side steps back once more and draws the box after it.
    const int pusher = level.next[box][side];
    const int behind = level.next[pusher][side];
    if (behind < 0) continue;
    if (state[pusher * kDirections + side] == kUnreachable) reach(pusher, side, state[at] + 1);
  }
  for (int cell = 0; cell < n; ++cell) {
    std::uint16_t best = kUnreachable;
    for (int side = 0; side < kDirections; ++side) best = std::min(best, state[cell * kDirections + side]);
    out[cell] = best;
  }
}

// Finds the goal rooms: for every cell, the parts of the area it alone joins
// to the rest. Rooms inside another room are left to the outer one.
void findGoalRooms(Level& level) {
  const int n = level.cellCount;
  level.roomByDoor.assign(n, -1);
  std::vector<int> mark(n, -1);
  std::vector<int> queue;
  std::vector<Level::GoalRoom> found;
  for (int door = 0; door < n; ++door) {
    for (int d = 0; d < kDirections; ++d) {
      const int first = level.next[door][d];
      if (first < 0) continue;
      // The part beyond this side of the door, the door itself left out.
      const int stamp = door * kDirections + d;
      queue.assign(1, first);
      mark[first] = stamp;
      bool closed = true;
      for (std::size_t i = 0; i < queue.size() && closed; ++i) {
        for (int e = 0; e < kDirections; ++e) {
          const int next = level.next[queue[i]][e];
          if (next < 0 || mark[next] == stamp) continue;
          if (next == door) {
            // Only through the first cell may the room be entered.
            if (queue[i] != first) closed = false;
            continue;
          }
          mark[next] = stamp;
          queue.push_back(next);
        }
      }
      if (!closed || queue.size() * 2 > static_cast<std::size_t>(n)) continue;
      int goals = 0;
      for (const int cell : queue) goals += level.isGoal[cell];
      if (goals < 2) continue;
      Level::GoalRoom room;
      room.door = static_cast<std::int16_t>(door);
      room.first = static_cast<std::int16_t>(first);
      room.direction = static_cast<std::uint8_t>(d);
      room.inside.assign(n, 0);
      for (const int cell : queue) room.inside[cell] = 1;
      // Walking distance from the door: the farthest destinations are
      // filled first, so that no box stands in the way of a later one.
      std::vector<int> distance(n, -1);
      std::vector<int> walk{first};
      distance[first] = 0;
      for (std::size_t i = 0; i < walk.size(); ++i) {
        for (const std::int16_t next : level.next[walk[i]]) {
          if (next >= 0 && room.inside[next] && distance[next] < 0) {
            distance[next] = distance[walk[i]] + 1;
            walk.push_back(next);
          }
        }
      }
      for (const int cell : queue) {
        if (level.isGoal[cell]) room.fillOrder.push_back(static_cast<std::int16_t>(cell));
      }
      std::stable_sort(room.fillOrder.begin(), room.fillOrder.end(),
                       [&](int a, int b) { return distance[a] > distance[b]; });
      found.push_back(std::move(room));
    }
  }
  for (const Level::GoalRoom& room : found) {
    bool nested = false;
    for (const Level::GoalRoom& other : found) nested = nested || (&other != &room && other.inside[room.door]);
    if (nested || level.roomByDoor[room.door] >= 0) continue;
    level.roomByDoor[room.door] = static_cast<std::int16_t>(level.goalRooms.size());
    level.goalRooms.push_back(room);
    Level::GoalRoom& kept = level.goalRooms.back();
    kept.fillOrder = packingOrder(level, kept, kept.fillOrder);
  }
}

}  // namespace

Level analyseLevel(const Board& board) {
  Level level;
  level.cellAt.fill(-1);
  level.legality = board.checkLegal();
  if (level.legality != LegalityResult::Legal) {
    level.status = LevelStatus::Illegal;
    return level;
  }
  const Position pusher = *board.findPusher();  // legal: exactly one, inside the area
  const std::vector<int> area = floodArea(board, Board::index(pusher.row, pusher.col));
  std::vector<bool> inArea(kBoardSize * kBoardSize, false);
  for (int index : area) inArea[index] = true;
  // Outside the area a box can never be moved and a destination never filled.
  for (int index = 0; index < kBoardSize * kBoardSize; ++index) {
    if (!insideArea(index) || inArea[index]) continue;
    const char c = board.cells[index];
    if (c == '$' || c == '.' || c == '+') level.status = LevelStatus::NoSolution;
  }

  level.cellCount = static_cast<int>(area.size());
  for (int cell = 0; cell < level.cellCount; ++cell) {
    const int index = area[cell];
    level.cellAt[index] = static_cast<std::int16_t>(cell);
    level.position.push_back({index / kBoardSize, index % kBoardSize});
  }
  level.next.resize(level.cellCount);
  level.isGoal.assign(level.cellCount, 0);
  for (int cell = 0; cell < level.cellCount; ++cell) {
    const int index = area[cell];
    for (int d = 0; d < kDirections; ++d) level.next[cell][d] = level.cellAt[index + kOffset[d]];
    const char c = board.cells[index];
    if (goalCell(c)) {
      level.isGoal[cell] = 1;
      level.goals.push_back(static_cast<std::int16_t>(cell));
    }
    if (boxCell(c)) level.startBoxes.push_back(static_cast<std::int16_t>(cell));
  }
  level.startPusher = level.cellAt[Board::index(pusher.row, pusher.col)];

  const SideParts sides = partsAroundEachCell(level);

  const std::size_t goalCount = level.goals.size();
  level.distance.assign(goalCount * level.cellCount, kUnreachable);
  std::vector<std::uint16_t> row(level.cellCount);
  for (std::size_t g = 0; g < goalCount; ++g) {
    pullFrom(level, sides, level.goals[g], row);
    for (int cell = 0; cell < level.cellCount; ++cell) level.distance[cell * goalCount + g] = row[cell];
  }
  level.dead.assign(level.cellCount, 1);
  for (int cell = 0; cell < level.cellCount; ++cell) {
    for (std::size_t g = 0; g < goalCount; ++g) {
      if (level.goalDistance(static_cast<int>(g), cell) != kUnreachable) {
        level.dead[cell] = 0;
        break;
      }
    }
  }
  for (int box : level.startBoxes) {
    if (level.dead[box]) level.status = LevelStatus::NoSolution;
  }

  findGoalRooms(level);

  // Fixed seed: the same puzzle always gives the same keys, so a search is
  // repeatable.
  std::mt19937_64 random(0x6b697374726c);
  level.boxKey.resize(level.cellCount);
  level.pusherKey.resize(level.cellCount);
  for (auto& key : level.boxKey) key = random();
  for (auto& key : level.pusherKey) key = random();
  return level;
}

}  // namespace kistrel::solver
