// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "solver/Level.h"
#include "solver/Solution.h"
#include "core/MoveHistory.h"

namespace kistrel::solver {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

std::vector<SearchConfig> portfolio(int threads) {
  // A* first; then ever greedier orders, which reach some solution of a large
  // puzzle long before A* has proved the fewest pushes.
  static constexpr int kWeights[] = {1, 3, 2, 8};
  std::vector<SearchConfig> configs;
  for (int i = 0; i < std::max(threads, 1); ++i) {
    SearchConfig config;
    config.weight = kWeights[i % 4] + (i / 4) * 4;
    configs.push_back(config);
  }
  return configs;
}

SolveReport SolvePuzzle(const Board& board, const SolveOptions& options) {
  const Clock::time_point start = Clock::now();
  SolveReport report;
  const Level level = analyseLevel(board);
  report.legality = level.legality;
  if (level.status == LevelStatus::Illegal) {
    report.verdict = Verdict::Illegal;
    return report;
  }
  if (level.status == LevelStatus::NoSolution) {
    report.verdict = Verdict::NoSolution;
    report.seconds = secondsSince(start);
    return report;
  }

  const int threads = std::max(options.threads, 1);
  std::vector<SearchConfig> configs = portfolio(threads);
  for (std::size_t i = 0; i < options.configs.size() && i < configs.size(); ++i) configs[i] = options.configs[i];

  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> states{0};
  std::atomic<std::size_t> finished{0};
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  SearchLimits limits;
  limits.deadline = deadline;
  limits.memoryBytes = options.memoryBytes / configs.size();
  limits.stop = &stop;
  limits.statesShared = &states;

  std::vector<SearchResult> results(configs.size());
  const auto runOne = [&](std::size_t i) {
    PushSearch search(level);
    results[i] = search.run(level.startBoxes, level.startPusher, configs[i], limits);
    // A solution ends every search; so does a proof that there is none.
    if (results[i].outcome == SearchOutcome::Solved ||
        (results[i].outcome == SearchOutcome::Exhausted && !results[i].usedMacros)) {
      stop.store(true);
    }
    finished.fetch_add(1);
  };
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < configs.size(); ++i) workers.emplace_back(runOne, i);
  if (options.progress) {
    // The first search runs on a thread of its own too, so that this thread
    // is free to report.
    workers.emplace_back(runOne, 0);
    auto nextReport = Clock::now() + std::chrono::milliseconds(250);
    while (finished.load() < configs.size()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (Clock::now() >= nextReport) {
        options.progress(secondsSince(start), states.load(std::memory_order_relaxed));
        nextReport += std::chrono::milliseconds(250);
      }
    }
  } else {
    runOne(0);
  }
  for (auto& worker : workers) worker.join();

  report.seconds = secondsSince(start);
  for (const SearchResult& r : results) {
    report.states += r.states;
    report.peakBytes += r.peakBytes;
  }

  // The first solution in portfolio order: A* before the greedier ones.
  const SearchResult* found = nullptr;
  for (const SearchResult& r : results) {
    if (r.outcome == SearchOutcome::Solved) {
      found = &r;
      break;
    }
  }
  if (found == nullptr) {
    bool proven = false, exhaustedWithMacros = false, onlyTooLong = false, memory = false;
    for (const SearchResult& r : results) {
      const bool exhausted = r.outcome == SearchOutcome::Exhausted;
      proven = proven || (exhausted && !r.usedMacros && !r.cutLong);
      exhaustedWithMacros = exhaustedWithMacros || (exhausted && r.usedMacros && !r.cutLong);
      onlyTooLong = onlyTooLong || (exhausted && r.cutLong);
      memory = memory || r.outcome == SearchOutcome::MemoryLimit;
    }
    if (!proven && exhaustedWithMacros && Clock::now() < deadline) {
      // The macros may have skipped the only way: search once more without
      // them before saying that there is none.
      SearchConfig plain;
      plain.tunnels = false;
      plain.goalRooms = false;
      SearchLimits all = limits;
      all.memoryBytes = options.memoryBytes;
      stop.store(false);
      PushSearch search(level);
      results.assign(1, search.run(level.startBoxes, level.startPusher, plain, all));
      report.states += results[0].states;
      report.peakBytes = std::max(report.peakBytes, results[0].peakBytes);
      report.seconds = secondsSince(start);
      if (results[0].outcome == SearchOutcome::Solved) {
        found = &results[0];
      } else {
        proven = results[0].outcome == SearchOutcome::Exhausted && !results[0].cutLong;
        onlyTooLong = onlyTooLong || (results[0].outcome == SearchOutcome::Exhausted && results[0].cutLong);
        memory = results[0].outcome == SearchOutcome::MemoryLimit;
      }
    }
    if (found == nullptr) {
      report.verdict = proven        ? Verdict::NoSolution
                       : onlyTooLong ? Verdict::TooLong
                       : memory      ? Verdict::MemoryLimit
                                     : Verdict::TimeLimit;
      return report;
    }
  }

  const auto moves = expandPushes(board, level, found->pushes);
  if (moves && moves->size() > static_cast<std::size_t>(kHistoryCapacity)) {
    report.verdict = Verdict::TooLong;
    return report;
  }
  if (!moves || !replaySolves(board, *moves)) {
    // Never expected: the search and the game's rules disagree. Nothing
    // unchecked is reported as a solution.
    report.verdict = Verdict::CheckFailed;
    return report;
  }
  report.verdict = Verdict::Solved;
  report.moves = *moves;
  report.moveCount = static_cast<int>(moves->size());
  report.pushCount = countPushes(*moves);
  return report;
}

}  // namespace kistrel::solver
