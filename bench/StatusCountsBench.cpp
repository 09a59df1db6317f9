// SPDX-License-Identifier: GPL-3.0-or-later
// The counts the status bar shows after a key, at a game of no letters and
// at a full history: a step taken back and made again through the live game,
// then its snapshot with the four counts. What this costs must not grow with
// the game.

#include <benchmark/benchmark.h>

#include "bench/BenchGames.h"
#include "e2e/ProgramHarness.h"

namespace kistrel {
namespace {

using e2e::ProgramHarness;

void StatusCounts(benchmark::State& state) {
  ProgramHarness harness;
  harness.start();
  harness.open(harness.writePuzzle("room.xsb", bench::roomPuzzle()));
  LiveGame& live = harness.program().game;
  GameState played = live.snapshot();
  bench::playRandomly(played, static_cast<int>(state.range(0)));
  live.replace(played);
  int shown = 0;
  for (auto _ : state) {
    live.undo();
    live.redo();
    const LiveGame::CountedSnapshot counted = live.countedSnapshot();
    // The whole snapshot is what the painter reads.
    benchmark::DoNotOptimize(counted);
    shown = counted.counts.moves + counted.counts.boxChanges;
  }
  if (shown != played.history.cursor + CountGame(played).boxChanges) {
    state.SkipWithError("the counts are not the game's");
  }
}

BENCHMARK(StatusCounts)->Arg(0)->Arg(9999)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kistrel
