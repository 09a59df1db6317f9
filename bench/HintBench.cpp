// SPDX-License-Identifier: GPL-3.0-or-later
// Hint (F4) on every bundled puzzle at its start, through the whole program
// on the headless desktop: the search from the position with the limits of
// kistrel-solve, and the walk and push it plays. Goal: within 1 s on each.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/PuzzleFile.h"
#include "e2e/ProgramHarness.h"

namespace kistrel {
namespace {

using e2e::ProgramHarness;
using platform::KeyCode;

std::vector<std::filesystem::path> bundledPuzzles() {
  std::vector<std::filesystem::path> puzzles;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles")) {
    if (entry.path().extension() == ".xsb") puzzles.push_back(entry.path());
  }
  std::sort(puzzles.begin(), puzzles.end());
  return puzzles;
}

void Hint(benchmark::State& state, const std::filesystem::path& puzzle) {
  ProgramHarness harness;
  std::ifstream in(puzzle, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string path = harness.writePuzzle(puzzle.filename().string(), text.str());
  harness.start();
  harness.open(path);
  int played = 0;
  for (auto _ : state) {
    harness.press(KeyCode::F4);
    harness.pumpUntil([&] { return harness.program().isIdle(); });
    state.PauseTiming();
    // A push played, or the puzzle solved by it (and the next one sought).
    if (harness.program().mode != AppMode::Game || harness.program().game.snapshot().history.pushCount() == 1) ++played;
    std::filesystem::remove(solutionPathFor(path));
    harness.open(path);
    state.ResumeTiming();
  }
  if (played != static_cast<int>(state.iterations())) state.SkipWithError("a hint played no push");
}

const bool kRegistered = [] {
  for (const std::filesystem::path& puzzle : bundledPuzzles()) {
    benchmark::RegisterBenchmark(("Hint/" + puzzle.stem().string()).c_str(),
                                 [puzzle](benchmark::State& state) { Hint(state, puzzle); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace kistrel
