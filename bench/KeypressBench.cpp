// SPDX-License-Identifier: GPL-3.0-or-later
// One keypress through the whole program on the headless desktop, at game
// lengths from nothing to a full history: the accelerator table, the command,
// the step or the undo, the counts in the status bar and the solve test.
// What a key costs must not grow with the game: goal 0.1 ms of command
// handling at every length, painting aside. The same keys with the painter
// drawing into the headless view are measured beside it.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGames.h"
#include "e2e/ProgramHarness.h"
#include "platform/ForwardingPlatform.h"
#include "tests/core/ReferenceCounts.h"

namespace kistrel {
namespace {

using e2e::ProgramHarness;
using platform::KeyCode;

// The desktop with the board view's drawing left out, so that what is
// measured is the command handling alone.
class UndrawnDesktop final : public platform::ForwardingPlatform {
 public:
  void drawOnBoardView(const std::function<void(platform::Surface&)>&) override {}
};

KeyCode arrowFor(char letter) {
  switch (letter) {
    case 'u': case 'U': return KeyCode::Up;
    case 'd': case 'D': return KeyCode::Down;
    case 'l': case 'L': return KeyCode::Left;
    default: return KeyCode::Right;
  }
}

// The room opened in Game mode with a game of `letters` letters played on
// it, walks and pushes, and the status bar showing its counts.
void openGameOfLength(ProgramHarness& harness, int letters) {
  harness.start();
  harness.growWindow();
  harness.open(harness.writePuzzle("room.xsb", bench::roomPuzzle()));
  GameState played = harness.program().game.snapshot();
  bench::playRandomly(played, letters);
  harness.program().game.replace(played);
  harness.press(KeyCode::F7);
  harness.press(KeyCode::F8);
}

// Each iteration is two keypresses, F7 and the arrow that makes the undone
// letter again, so the game keeps its length (a full history refuses a new
// letter, so the undo comes first).
void measureKeys(benchmark::State& state, ProgramHarness& harness) {
  const int length = static_cast<int>(state.range(0));
  openGameOfLength(harness, length);
  // The key of the last letter: the same one in every iteration, since each
  // puts the game back as it was.
  const GameState played = harness.program().game.snapshot();
  const KeyCode arrow = arrowFor(played.history.cursor > 0 ? played.history.letters[played.history.cursor] : 'r');
  for (auto _ : state) {
    harness.press(KeyCode::F7);
    harness.press(arrow);
  }
  const GameState game = harness.program().game.snapshot();
  if (game.history.cursor != std::max(length, 1)) state.SkipWithError("the game changed its length");
  // What the player sees must be the counts by their definitions.
  const GameCounts expected = test::ReferenceCounts(game);
  const std::vector<std::string> shown = harness.statusTexts();
  if (shown[0] != std::to_string(expected.moves) || shown[1] != std::to_string(expected.pushes) ||
      shown[2] != std::to_string(expected.lines) || shown[3] != std::to_string(expected.boxChanges)) {
    state.SkipWithError("the status bar does not show the game's counts");
  }
  state.counters["pushes"] = expected.pushes;
  state.counters["boxChanges"] = expected.boxChanges;
  state.counters["perKey"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2, benchmark::Counter::kIsRate |
                                                                        benchmark::Counter::kInvert);
}

void KeypressPaintingAside(benchmark::State& state) {
  UndrawnDesktop desktop;
  ProgramHarness harness(desktop);
  desktop.attach(harness.desktop());
  measureKeys(state, harness);
}

void KeypressWithPainting(benchmark::State& state) {
  ProgramHarness harness;
  measureKeys(state, harness);
}

// The box-change count of a whole history as the game counts it, beside
// the plain count that searches the grid for the pusher at every letter.
template <int (*Count)(const GameState&)>
void BoxChanges(benchmark::State& state) {
  GameState game = bench::roomGame();
  bench::playRandomly(game, static_cast<int>(state.range(0)));
  int count = 0;
  for (auto _ : state) {
    count = Count(game);
    benchmark::DoNotOptimize(count);
  }
  state.counters["boxChanges"] = count;
}

int followed(const GameState& game) { return game.boxChangeCount(); }
int searched(const GameState& game) { return test::ReferenceBoxChangeCount(game); }

BENCHMARK(KeypressPaintingAside)->Arg(0)->Arg(1000)->Arg(5000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeypressWithPainting)->Arg(0)->Arg(1000)->Arg(5000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxChanges<followed>)->Name("BoxChangeCount/Followed")->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoxChanges<searched>)->Name("BoxChangeCount/Searched")->Arg(9999)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kistrel
