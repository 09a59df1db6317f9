// Box route searches on the hardest boards we know how to build. A search
// runs inside a mouse click, so the worst of these should stay well inside
// one frame (16 ms).

#include <benchmark/benchmark.h>

#include <random>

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

// The same room with the target walled in: every box cell and side is
// searched before the answer is no.
RouteBoard openRoomNoWay() {
  RouteBoard b = openRoom();
  b.target = {24, 24};
  for (Position wall : {Position{23, 24}, Position{25, 24}, Position{24, 23}, Position{24, 25}}) {
    b.board.setCell(wall.row, wall.col, '#');
  }
  return b;
}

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

int fastSearch(const RouteBoard& b, WalkPath& path) {
  return FindBoxRoute(b.board, b.box.row, b.box.col, b.target.row, b.target.col, path);
}
int plainSearch(const RouteBoard& b, WalkPath& path) {
  return test::ReferenceFindBoxRoute(b.board, b.box.row, b.box.col, b.target.row, b.target.col, path);
}

template <int (*Search)(const RouteBoard&, WalkPath&)>
void measure(benchmark::State& state, RouteBoard (*make)()) {
  const RouteBoard b = make();
  WalkPath path{};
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

}  // namespace
}  // namespace kistrel
