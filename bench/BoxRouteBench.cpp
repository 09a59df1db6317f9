// SPDX-License-Identifier: GPL-3.0-or-later
// Box route searches on the hardest boards we know how to build. A search
// runs inside a mouse click, so the worst of these should stay well inside
// one frame (16 ms). Before it is timed, each board is searched by both the
// shipped and the plain search, which must give the same path text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "assist/BoxRoute.h"
#include "tests/assist/ReferenceBoxRoute.h"

namespace kistrel {
namespace {

struct RouteBoard {
  Board board;
  Position box, target;
};

Board filled(char c) {
  Board board;
  board.clear();
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) board.setCell(row, col, c);
  }
  return board;
}

// The whole 48 x 48 area open; the box goes from next to one corner to next
// to the opposite one.
RouteBoard openRoom() {
  RouteBoard b{filled(' '), {2, 2}, {47, 47}};
  b.board.setCell(2, 2, '$');
  b.board.setCell(1, 1, '@');
  return b;
}

// A board with its target moved to a free cell shut in on all four sides by
// `side` cells: no route, and every box cell and side that can be reached is
// searched before the answer is no.
RouteBoard shutIn(RouteBoard b, Position target, char side) {
  b.target = target;
  b.board.setCell(target.row, target.col, ' ');
  for (Position cell : {Position{target.row - 1, target.col}, Position{target.row + 1, target.col},
                        Position{target.row, target.col - 1}, Position{target.row, target.col + 1}}) {
    b.board.setCell(cell.row, cell.col, side);
  }
  return b;
}

// The same room with the target walled in.
RouteBoard openRoomNoWay() { return shutIn(openRoom(), {24, 24}, '#'); }

// Corridors three cells wide running back and forth across the area, joined
// at alternate ends; the box travels the whole way.
RouteBoard windingCorridor() {
  RouteBoard b{filled('#'), {}, {}};
  int row = kFirstCell;
  bool rightward = true;
  while (row + 2 <= kLastCell) {
    for (int r = row; r < row + 3; ++r) {
      for (int col = kFirstCell; col <= kLastCell; ++col) b.board.setCell(r, col, ' ');
    }
    if (row + 6 <= kLastCell) {
      // The wall row below has an opening three wide at the far end.
      const int first = rightward ? kLastCell - 2 : kFirstCell;
      for (int col = first; col < first + 3; ++col) b.board.setCell(row + 3, col, ' ');
    }
    row += 4;
    rightward = !rightward;
  }
  b.box = {2, 3};
  b.board.setCell(2, 3, '$');
  b.board.setCell(2, 1, '@');
  b.target = {row - 3, rightward ? kLastCell - 1 : kFirstCell + 1};
  return b;
}

// An open room crowded with other boxes (one cell in six), which the
// selected box has to be led around.
RouteBoard crowdedRoom() {
  RouteBoard b{filled(' '), {3, 3}, {46, 46}};
  std::mt19937 rng(12345);
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (std::uniform_int_distribution<int>(0, 5)(rng) == 0) b.board.setCell(row, col, '$');
    }
  }
  for (int row = 1; row <= 5; ++row) {
    for (int col = 1; col <= 5; ++col) b.board.setCell(row, col, ' ');
  }
  b.board.setCell(46, 46, ' ');
  b.board.setCell(3, 3, '$');
  b.board.setCell(1, 1, '@');
  return b;
}

// A maze whose walls are other boxes: 11 x 11 rooms of 3 x 3 cells, walls
// one box thick, the passages carved by a depth-first walk from a fixed
// seed. The selected box goes from the first room to the last.
RouteBoard boxMaze() {
  constexpr int kRooms = 11;
  RouteBoard b{filled(' '), {3, 3}, {4 * kRooms - 1, 4 * kRooms - 1}};
  for (int row = kFirstCell; row <= 4 * kRooms + 1; ++row) {
    for (int col = kFirstCell; col <= 4 * kRooms + 1; ++col) {
      if ((row - 1) % 4 == 0 || (col - 1) % 4 == 0) b.board.setCell(row, col, '$');
    }
  }
  // Room (i, j) covers rows 4i + 2 .. 4i + 4 and the same columns.
  std::mt19937 rng(2024);
  std::vector<bool> seen(kRooms * kRooms, false);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  seen[0] = true;
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    std::vector<std::pair<int, int>> next;
    for (auto [di, dj] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int ni = i + di, nj = j + dj;
      if (ni >= 0 && nj >= 0 && ni < kRooms && nj < kRooms && !seen[ni * kRooms + nj]) next.push_back({ni, nj});
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    const auto [ni, nj] = next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)];
    seen[ni * kRooms + nj] = true;
    // The wall between the two rooms opens over its three cells.
    for (int k = 2; k <= 4; ++k) {
      if (ni != i) b.board.setCell(4 * std::max(i, ni) + 1, 4 * j + k, ' ');
      if (nj != j) b.board.setCell(4 * i + k, 4 * std::max(j, nj) + 1, ' ');
    }
    stack.push_back({ni, nj});
  }
  b.board.setCell(3, 3, '$');
  b.board.setCell(3, 2, '@');
  return b;
}

// One-cell chutes and tunnels cut into rock, joined end to end: down,
// right, up, right, down. Where the box turns, the pusher stands on the
// wrong side of it and reaches the other side only the long way round, by
// passages along the top, the left and the bottom.
RouteBoard longWalks() {
  RouteBoard b{filled('#'), {4, 8}, {38, 32}};
  auto carve = [&](int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row) {
      for (int col = left; col <= right; ++col) b.board.setCell(row, col, ' ');
    }
  };
  carve(1, 1, 1, 40);    // along the top
  carve(1, 1, 46, 1);    // down the left side
  carve(46, 1, 46, 40);  // along the bottom
  carve(2, 8, 40, 8);    // the first chute, down
  carve(40, 8, 40, 20);  // a tunnel, right
  carve(40, 7, 45, 7);   // ... pushed from its left end
  carve(5, 20, 45, 20);  // the second chute, up, pushed from below
  carve(5, 20, 5, 32);   // a tunnel, right
  carve(2, 19, 5, 19);   // ... pushed from its left end
  carve(2, 32, 38, 32);  // the last chute, down
  b.board.setCell(4, 8, '$');
  b.board.setCell(3, 8, '@');
  return b;
}

// The crowded room with its target boxed in.
RouteBoard crowdedRoomNoWay() { return shutIn(crowdedRoom(), {30, 30}, '$'); }

int fastSearch(const RouteBoard& b, WalkPath& path) {
  return FindBoxRoute(b.board, b.box.row, b.box.col, b.target.row, b.target.col, path);
}
int plainSearch(const RouteBoard& b, WalkPath& path) {
  return test::ReferenceFindBoxRoute(b.board, b.box.row, b.box.col, b.target.row, b.target.col, path);
}

// The walk between two pushes that is longest, in letters.
int longestWalk(std::string_view route) {
  int longest = 0, walk = 0;
  for (char c : route) {
    walk = isPushLetter(c) ? 0 : walk + 1;
    longest = std::max(longest, walk);
  }
  return longest;
}

template <int (*Search)(const RouteBoard&, WalkPath&)>
void measure(benchmark::State& state, RouteBoard (*make)()) {
  const RouteBoard b = make();
  WalkPath path{};
  // Both searches must answer the same route, letter for letter.
  WalkPath fast{}, plain{};
  const int fastFound = fastSearch(b, fast);
  if (fastFound != plainSearch(b, plain) || (fastFound != 0 && WalkPathText(fast) != WalkPathText(plain))) {
    state.SkipWithError("the shipped and the plain search answer different routes");
    return;
  }
  int result = 0;
  for (auto _ : state) {
    result = Search(b, path);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(path);
  }
  int pushes = 0;
  const std::string_view route = result != 0 ? WalkPathText(path) : std::string_view{};
  for (char c : route) pushes += isPushLetter(c);
  state.counters["found"] = result;
  state.counters["letters"] = static_cast<double>(route.size());
  state.counters["pushes"] = pushes;
  state.counters["longestWalk"] = longestWalk(route);
}

void Fast(benchmark::State& state, RouteBoard (*make)()) { measure<fastSearch>(state, make); }
void Plain(benchmark::State& state, RouteBoard (*make)()) { measure<plainSearch>(state, make); }

BENCHMARK_CAPTURE(Fast, OpenRoom, openRoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, OpenRoom, openRoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, OpenRoomNoWay, openRoomNoWay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, OpenRoomNoWay, openRoomNoWay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, WindingCorridor, windingCorridor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, WindingCorridor, windingCorridor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, CrowdedRoom, crowdedRoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, CrowdedRoom, crowdedRoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, BoxMaze, boxMaze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, BoxMaze, boxMaze)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, LongWalks, longWalks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, LongWalks, longWalks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, CrowdedRoomNoWay, crowdedRoomNoWay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Plain, CrowdedRoomNoWay, crowdedRoomNoWay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kistrel
