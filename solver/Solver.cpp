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

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int DefaultThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

SearchConfig provingConfig() {
  SearchConfig config;
  config.weight = 1;
  config.tunnels = false;
  config.goalRooms = false;
  config.pulls = false;
  return config;
}

std::vector<SearchConfig> portfolio(int threads) {
  // The order by features first: it carries a single thread furthest. Then
  // searches that go other ways, so that where one is stuck another may not
  // be: the same order without the same-box preference, a greedy best-first
  // order, the order by features without tunnels, and greedier best-first
  // orders beyond. The best-first orders grow a search backwards beside
  // them, which on the warehouses solves more with them and fewer with the
  // order by features.
  std::vector<SearchConfig> configs;
  for (int i = 0; i < std::max(threads, 1); ++i) {
    SearchConfig config;
    switch (i) {
      case 0:
        config.features = true;
        break;
      case 1:
        config.features = true;
        config.sameBoxFirst = false;
        break;
      case 2:
        config.weight = 3;
        config.pulls = true;
        break;
      case 3:
        config.features = true;
        config.tunnels = false;
        break;
      default:
        config.weight = 2 + 2 * (i - 4);
        config.sameBoxFirst = i % 2 == 0;
        config.pulls = true;
    }
    configs.push_back(config);
  }
  return configs;
}

Verdict verdictOf(const std::vector<SearchEnding>& endings, bool outOfTime) {
  bool proven = false, tooLong = false, clock = outOfTime, memory = false;
  for (const SearchEnding& e : endings) {
    const bool exhausted = e.outcome == SearchOutcome::Exhausted;
    proven = proven || (exhausted && !e.usedMacros && !e.cutLong);
    tooLong = tooLong || (exhausted && e.cutLong);
    clock = clock || e.outcome == SearchOutcome::TimeLimit;
    memory = memory || e.outcome == SearchOutcome::MemoryLimit;
  }
  if (proven) return Verdict::NoSolution;
  if (tooLong) return Verdict::TooLong;
  if (clock || !memory) return Verdict::TimeLimit;
  return Verdict::MemoryLimit;
}

SolveReport SolvePuzzle(const Board& board, const SolveOptions& options) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = options.deadline ? *options.deadline : deadlineAfter(start, options.seconds);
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

  const int threads = options.fewestPushes ? 1 : std::max(options.threads, 1);
  std::vector<SearchConfig> configs = portfolio(threads);
  for (std::size_t i = 0; i < options.configs.size() && i < configs.size(); ++i) configs[i] = options.configs[i];
  if (options.fewestPushes) configs.assign(1, provingConfig());

  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> states{0};
  std::atomic<std::size_t> finished{0};
  SearchLimits limits;
  limits.deadline = deadline;
  limits.memoryBytes = options.memoryBytes;
  limits.stop = &stop;
  limits.cancel = options.cancel;
  limits.statesShared = &states;
  // Side by side, the searches share the memory: the first one may grow
  // as far as it would alone, the others giving way.
  MemoryPool pool(options.memoryBytes);
  const bool shared = configs.size() > 1;

  std::vector<SearchResult> results(configs.size());
  const auto runOne = [&](std::size_t i) {
    MemoryPool::Share share(pool, i == 0);  // outlives the search, whose memory it holds
    SearchLimits own = limits;
    if (shared) {
      own.share = &share;
      own.planBytes = options.memoryBytes / configs.size();
    }
    PushSearch search(level);
    results[i] = search.run(level.startBoxes, level.startPusher, configs[i], own);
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

  std::vector<SearchEnding> endings;
  const auto account = [&](const SearchResult& r) {
    report.states += r.states;
    report.peakBytes += r.peakBytes;
    endings.push_back({r.outcome, r.usedMacros, r.cutLong});
  };
  for (const SearchResult& r : results) account(r);
  if (shared) report.peakBytes = pool.peak();

  // The first solution in portfolio order.
  const SearchResult* found = nullptr;
  for (const SearchResult& r : results) {
    if (r.outcome == SearchOutcome::Solved) {
      found = &r;
      break;
    }
  }
  const auto cancelled = [&] { return options.cancel && options.cancel->load(); };
  if (found == nullptr && cancelled()) {
    report.verdict = Verdict::Cancelled;
    report.seconds = secondsSince(start);
    return report;
  }
  if (found == nullptr) {
    bool outOfTime = false;
    if (verdictOf(endings, false) != Verdict::NoSolution &&
        std::any_of(endings.begin(), endings.end(), [](const SearchEnding& e) {
          return e.outcome == SearchOutcome::Exhausted && e.usedMacros && !e.cutLong;
        })) {
      // The macros may have skipped the only way: search once more without
      // them before saying that there is none.
      outOfTime = Clock::now() >= deadline;
      if (!outOfTime) {
        stop.store(false);
        PushSearch search(level);
        results.assign(1, search.run(level.startBoxes, level.startPusher, provingConfig(), limits));
        report.peakBytes = std::max(report.peakBytes, results[0].peakBytes);
        account(results[0]);
        if (results[0].outcome == SearchOutcome::Solved) found = &results[0];
      }
    }
    report.seconds = secondsSince(start);
    if (found == nullptr) {
      report.verdict = cancelled() ? Verdict::Cancelled : verdictOf(endings, outOfTime);
      return report;
    }
  }

  // A solution longer than a game holds is not worth turning into letters.
  if (found->pushCount > kHistoryCapacity) {
    report.verdict = Verdict::TooLong;
    report.seconds = secondsSince(start);
    return report;
  }
  const auto moves = expandPushes(board, level, found->pushes);
  report.seconds = secondsSince(start);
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
  report.fewestPushes = options.fewestPushes;
  report.moves = *moves;
  report.moveCount = static_cast<int>(moves->size());
  report.pushCount = countPushes(*moves);
  return report;
}

}  // namespace kistrel::solver
