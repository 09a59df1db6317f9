// SPDX-License-Identifier: GPL-3.0-or-later
// The solver on graded puzzle classes: the bundled puzzles and the classes
// that tools/puzzles/graded.py generates, from three boxes in small rooms to
// fifteen in halls and mazes and fourteen bound for a store room behind one
// door. Per class: puzzles solved within 1 s, 10 s and 60 s (one run with a
// 60 s limit each), states stored per second, the peak memory of one search,
// and the pushes found against the fewest pushes where A* proved them. A second group switches one technique off at a time on
// the same puzzles and shows what each brings.
//
//   scripts/bench.sh --benchmark_filter=Solver
//   scripts/bench.sh --benchmark_filter='SolverClass/bundled'   (quick; the
//   test command runs it and the smallest class as a smoke test)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "solver/Solver.h"

namespace kistrel::solver {
namespace {

const std::filesystem::path kRoot(KISTREL_SOURCE_DIR);

struct Puzzle {
  std::string name;
  Board board;
};

std::vector<Puzzle> puzzlesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".xsb") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<Puzzle> puzzles;
  for (const std::string& file : files) {
    GameState game{};
    game.reset();
    game.readPuzzle(file);
    puzzles.push_back({std::filesystem::path(file).stem().string(), game.board});
  }
  return puzzles;
}

std::filesystem::path folderOf(const std::string& name) {
  return name == "bundled" ? kRoot / "puzzles" : kRoot / "bench" / "puzzles" / name;
}

// The fewest pushes, where A* without macros proves them within 10 s.
int fewestPushes(const Board& board) {
  static std::map<std::string, int> known;
  const std::string key(board.cells.begin(), board.cells.end());
  if (const auto it = known.find(key); it != known.end()) return it->second;
  SolveOptions options;
  options.seconds = 10;
  SearchConfig plain;
  plain.tunnels = false;
  plain.goalRooms = false;
  options.configs = {plain};
  const SolveReport report = SolvePuzzle(board, options);
  return known[key] = report.verdict == Verdict::Solved ? report.pushCount : -1;
}

void SolverClass(benchmark::State& state, const std::string& name, int threads) {
  const std::vector<Puzzle> puzzles = puzzlesIn(folderOf(name));
  for (auto _ : state) {
    int within1 = 0, within10 = 0, within60 = 0, proven = 0;
    double seconds = 0, pushRatio = 0;
    std::uint64_t states = 0;
    std::size_t peak = 0;
    for (const Puzzle& puzzle : puzzles) {
      SolveOptions options;
      options.seconds = 60;
      options.threads = threads;
      const SolveReport report = SolvePuzzle(puzzle.board, options);
      seconds += report.seconds;
      states += report.states;
      peak = std::max(peak, report.peakBytes);
      if (report.verdict != Verdict::Solved) continue;
      within1 += report.seconds <= 1;
      within10 += report.seconds <= 10;
      within60 += report.seconds <= 60;
      state.PauseTiming();
      const int fewest = fewestPushes(puzzle.board);
      state.ResumeTiming();
      if (fewest > 0) {
        ++proven;
        pushRatio += static_cast<double>(report.pushCount) / fewest;
      }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["solved_1s"] = within1;
    state.counters["solved_10s"] = within10;
    state.counters["solved_60s"] = within60;
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(states) / seconds : 0;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["optimum_known"] = proven;
    state.counters["pushes_vs_optimum"] = proven > 0 ? pushRatio / proven : 0;
  }
}

// One technique off at a time, A* alone with 10 s per puzzle, on the
// classes where the techniques decide what is solved.
void SolverTechnique(benchmark::State& state, SearchConfig config, int threads) {
  std::vector<Puzzle> puzzles;
  for (const char* name : {"bundled", "c_large", "d_maze", "e_hall", "g_depot"}) {
    const auto more = puzzlesIn(folderOf(name));
    puzzles.insert(puzzles.end(), more.begin(), more.end());
  }
  for (auto _ : state) {
    int solved = 0;
    double seconds = 0;
    std::uint64_t states = 0;
    for (const Puzzle& puzzle : puzzles) {
      SolveOptions options;
      options.seconds = 10;
      options.threads = threads;
      options.configs = {config};
      const SolveReport report = SolvePuzzle(puzzle.board, options);
      solved += report.verdict == Verdict::Solved;
      seconds += report.seconds;
      states += report.states;
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["solved"] = solved;
    state.counters["seconds"] = seconds;
    state.counters["states"] = static_cast<double>(states);
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(states) / seconds : 0;
  }
}

SearchConfig without(bool SearchConfig::*technique) {
  SearchConfig config;
  config.*technique = false;
  return config;
}

SearchConfig weighted(int weight) {
  SearchConfig config;
  config.weight = weight;
  return config;
}

const int kRegistered = [] {
  for (const char* name : {"bundled", "a_small", "b_medium", "c_large", "d_maze", "e_hall", "f_warren", "g_depot"}) {
    benchmark::RegisterBenchmark((std::string("SolverClass/") + name).c_str(),
                                 [name](benchmark::State& s) { SolverClass(s, name, 2); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  }
  const std::pair<const char*, SearchConfig> techniques[] = {
      {"all", SearchConfig{}},
      {"no_matching", without(&SearchConfig::matching)},
      {"no_freeze", without(&SearchConfig::freeze)},
      {"no_corrals", without(&SearchConfig::corrals)},
      {"no_tunnels", without(&SearchConfig::tunnels)},
      {"no_goal_rooms", without(&SearchConfig::goalRooms)},
      {"weight_3", weighted(3)},
  };
  for (const auto& [name, config] : techniques) {
    benchmark::RegisterBenchmark((std::string("SolverTechnique/") + name).c_str(),
                                 [config](benchmark::State& s) { SolverTechnique(s, config, 1); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  }
  // The portfolio: A* and greedier searches side by side.
  for (const int threads : {2, 4}) {
    benchmark::RegisterBenchmark((std::string("SolverTechnique/portfolio_") + std::to_string(threads)).c_str(),
                                 [threads](benchmark::State& s) { SolverTechnique(s, SearchConfig{}, threads); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  }
  return 0;
}();

}  // namespace
}  // namespace kistrel::solver
