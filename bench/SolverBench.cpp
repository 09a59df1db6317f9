// SPDX-License-Identifier: GPL-3.0-or-later
// The solver on its puzzle classes: the bundled puzzles, the graded classes
// of tools/puzzles/graded.py (three boxes in small rooms up to fifteen in
// halls, mazes and a depot) and the hard class of tools/puzzles/warehouse.py
// (10 to 30 boxes in rooms joined by corridors, stores packed in order).
//
//   SolverClass/<class>/<threads>  every puzzle of the class once with the
//       time limit (60 s unless KISTREL_SOLVER_SECONDS says otherwise), on
//       one thread and as the portfolio of four: solved within 1, 10 and 60
//       s, positions stored per second, the peak memory of one run, and the
//       pushes against the fewest where a proving search finds them in 2 s.
//   SolverTechnique/<name>  the order by features on one thread with one
//       technique off (or the search backwards on, or another order, with
//       and without it), 10 s per puzzle on the hard class
//       and the classes where the techniques decide: what each brings.
//   SolverSpeed/<name>  positions per second of one best-first search on the
//       hard class, 2 s per puzzle, with the kept matchings and without.
//   SolverLimits/<name>  how far past a 1 s limit a run on 480 boxes ends,
//       and how soon a cancel ends a search that would go on for ever.
//
//   scripts/bench-solver.sh                 everything (some hours)
//   scripts/bench-solver.sh --benchmark_filter=SolverClass/h_warehouse/1
//   KISTREL_SOLVER_SECONDS=0.2 ... (the test command's smoke run)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/GameState.h"
#include "solver/Advice.h"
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

// The time limit of the class rows: 60 s, or what the environment says (the
// smoke run takes a fraction of a second).
double classSeconds() {
  const char* text = std::getenv("KISTREL_SOLVER_SECONDS");
  const double seconds = text ? std::atof(text) : 0;
  return seconds > 0 ? seconds : 60;
}

// The fewest pushes, where the proving search finds them within 2 s.
int fewestPushes(const Board& board) {
  static std::map<std::string, int> known;
  const std::string key(board.cells.begin(), board.cells.end());
  if (const auto it = known.find(key); it != known.end()) return it->second;
  SolveOptions options;
  options.seconds = std::min(2.0, classSeconds());
  options.fewestPushes = true;
  const SolveReport report = SolvePuzzle(board, options);
  return known[key] = report.verdict == Verdict::Solved ? report.pushCount : -1;
}

// Solved within each limit, from one run per puzzle at the longest.
struct Tally {
  int puzzles = 0, within1 = 0, within10 = 0, within60 = 0;
  double seconds = 0;
  std::uint64_t states = 0;
  std::size_t peak = 0;

  void count(const SolveReport& report, double limit) {
    ++puzzles;
    seconds += report.seconds;
    states += report.states;
    peak = std::max(peak, report.peakBytes);
    if (report.verdict != Verdict::Solved) return;
    within1 += report.seconds <= std::min(1.0, limit);
    within10 += report.seconds <= std::min(10.0, limit);
    within60 += report.seconds <= std::min(60.0, limit);
  }
  void report(benchmark::State& state) const {
    state.counters["puzzles"] = puzzles;
    state.counters["solved_1s"] = within1;
    state.counters["solved_10s"] = within10;
    state.counters["solved_60s"] = within60;
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(states) / seconds : 0;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  }
};

void SolverClass(benchmark::State& state, const std::string& name, int threads) {
  const std::vector<Puzzle> puzzles = puzzlesIn(folderOf(name));
  const double limit = classSeconds();
  for (auto _ : state) {
    Tally tally;
    int proven = 0;
    double pushRatio = 0;
    for (const Puzzle& puzzle : puzzles) {
      SolveOptions options;
      options.seconds = limit;
      options.threads = threads;
      const SolveReport report = SolvePuzzle(puzzle.board, options);
      tally.count(report, limit);
      if (report.verdict != Verdict::Solved) continue;
      state.PauseTiming();
      const int fewest = fewestPushes(puzzle.board);
      state.ResumeTiming();
      if (fewest > 0) {
        ++proven;
        pushRatio += static_cast<double>(report.pushCount) / fewest;
      }
    }
    tally.report(state);
    state.counters["optimum_known"] = proven;
    state.counters["pushes_vs_optimum"] = proven > 0 ? pushRatio / proven : 0;
  }
}

// The classes where the techniques decide what is solved.
std::vector<Puzzle> techniquePuzzles() {
  std::vector<Puzzle> puzzles;
  for (const char* name : {"h_warehouse", "e_hall", "f_warren", "g_depot"}) {
    const auto more = puzzlesIn(folderOf(name));
    puzzles.insert(puzzles.end(), more.begin(), more.end());
  }
  return puzzles;
}

// One search of the given kind on every puzzle, one thread, `limit`
// seconds each.
void runConfig(benchmark::State& state, const std::vector<Puzzle>& puzzles, const SearchConfig& config,
               double limit) {
  for (auto _ : state) {
    Tally tally;
    for (const Puzzle& puzzle : puzzles) {
      SolveOptions options;
      options.seconds = limit;
      options.configs = {config};
      tally.count(SolvePuzzle(puzzle.board, options), limit);
    }
    tally.report(state);
  }
}

void SolverTechnique(benchmark::State& state, const SearchConfig& config) {
  runConfig(state, techniquePuzzles(), config, std::min(10.0, classSeconds()));
}

void SolverSpeed(benchmark::State& state, const SearchConfig& config) {
  runConfig(state, puzzlesIn(folderOf("h_warehouse")), config, std::min(2.0, classSeconds()));
}

// A board of 480 boxes, each one push from home (two rows of "$." pairs
// between floor rows), with a shaft below whose two boxes jam: no search
// ends on it before its limit.
Board endlessBoard() {
  std::vector<std::string> rows{std::string(44, '#')};
  const std::string floor = "#" + std::string(42, ' ') + "#";
  std::string pairs = "# ";
  for (int i = 0; i < 20; ++i) pairs += "$.";
  pairs += " #";
  rows.push_back(floor);
  for (int group = 0; group < 12; ++group) {
    rows.push_back(pairs);
    rows.push_back(pairs);
    rows.push_back(floor);
  }
  rows.push_back(std::string(44, '#'));
  rows[1][1] = '@';
  rows.back()[2] = '$';
  for (const char* shaft : {"# #", "#$#", "#.#", "#.#", "###"}) rows.push_back(std::string(" ") + shaft);
  Board board;
  board.clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      board.setCell(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
  }
  return board;
}

// How far past its time limit a run on 480 boxes ends (the goal: at most
// 0.2 s), with one thread and with the portfolio.
void SolverLimitsOverrun(benchmark::State& state, int threads) {
  const Board board = endlessBoard();
  for (auto _ : state) {
    SolveOptions options;
    options.seconds = 1;
    options.threads = threads;
    const auto start = std::chrono::steady_clock::now();
    SolvePuzzle(board, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["overrun_ms"] = (seconds - options.seconds) * 1000;
  }
}

// How soon a cancel ends a search from a position (the goal: within 0.1 s).
void SolverLimitsCancel(benchmark::State& state) {
  const Board board = endlessBoard();
  for (auto _ : state) {
    std::atomic<bool> cancel{false};
    PositionSearch search;
    search.threads = 2;
    search.cancel = &cancel;
    std::chrono::steady_clock::time_point cancelledAt;
    std::thread canceller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      cancelledAt = std::chrono::steady_clock::now();
      cancel.store(true);
    });
    SearchFromPosition(board, search);
    const auto returnedAt = std::chrono::steady_clock::now();
    canceller.join();
    state.counters["latency_ms"] = std::chrono::duration<double>(returnedAt - cancelledAt).count() * 1000;
  }
}

SearchConfig byFeatures(void (*change)(SearchConfig&)) {
  SearchConfig config;
  config.features = true;
  change(config);
  return config;
}

template <typename F>
void registerOnce(const std::string& name, F run) {
  benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

const int kRegistered = [] {
  for (const char* name :
       {"bundled", "a_small", "b_medium", "c_large", "d_maze", "e_hall", "f_warren", "g_depot", "h_warehouse"}) {
    for (const int threads : {1, 4}) {
      registerOnce(std::string("SolverClass/") + name + "/" + std::to_string(threads),
                   [name, threads](benchmark::State& s) { SolverClass(s, name, threads); });
    }
  }
  const std::pair<const char*, SearchConfig> techniques[] = {
      {"all", byFeatures([](SearchConfig&) {})},
      {"no_matching", byFeatures([](SearchConfig& c) { c.matching = false; })},
      {"no_freeze", byFeatures([](SearchConfig& c) { c.freeze = false; })},
      {"no_corrals", byFeatures([](SearchConfig& c) { c.corrals = false; })},
      {"no_learned_deadlocks", byFeatures([](SearchConfig& c) { c.learnDeadlocks = false; })},
      {"no_pi_corrals", byFeatures([](SearchConfig& c) { c.piCorrals = false; })},
      {"no_same_box_first", byFeatures([](SearchConfig& c) { c.sameBoxFirst = false; })},
      {"no_tunnels", byFeatures([](SearchConfig& c) { c.tunnels = false; })},
      {"no_goal_rooms", byFeatures([](SearchConfig& c) { c.goalRooms = false; })},
      {"best_first_weight_3", byFeatures([](SearchConfig& c) {
         c.features = false;
         c.weight = 3;
       })},
      {"a_star", byFeatures([](SearchConfig& c) { c.features = false; })},
      {"with_pulls", byFeatures([](SearchConfig& c) { c.pulls = true; })},
      {"best_first_weight_3_with_pulls", byFeatures([](SearchConfig& c) {
         c.features = false;
         c.weight = 3;
         c.pulls = true;
       })},
      {"a_star_with_pulls", byFeatures([](SearchConfig& c) {
         c.features = false;
         c.pulls = true;
       })},
  };
  for (const auto& [name, config] : techniques) {
    registerOnce(std::string("SolverTechnique/") + name, [config](benchmark::State& s) { SolverTechnique(s, config); });
  }
  SearchConfig kept, whole;
  kept.weight = whole.weight = 3;
  whole.incrementalBound = false;
  registerOnce("SolverSpeed/kept_matchings", [kept](benchmark::State& s) { SolverSpeed(s, kept); });
  registerOnce("SolverSpeed/whole_matchings", [whole](benchmark::State& s) { SolverSpeed(s, whole); });
  registerOnce("SolverLimits/time_limit_overrun/1", [](benchmark::State& s) { SolverLimitsOverrun(s, 1); });
  registerOnce("SolverLimits/time_limit_overrun/4", [](benchmark::State& s) { SolverLimitsOverrun(s, 4); });
  registerOnce("SolverLimits/cancel_latency", [](benchmark::State& s) { SolverLimitsCancel(s); });
  return 0;
}();

}  // namespace
}  // namespace kistrel::solver
