// SPDX-License-Identifier: GPL-3.0-or-later
// The solution file's work at the longest solutions a history holds: a solve
// compares the game with four stored lines of 9999 letters (every count
// ties, so all four are counted in full and nothing is written), a better
// solve rewrites the file (the comparison, the new file's write and its
// flushes to the disk), and every puzzle open counts the stored lines for the
// status bar. Goal: 2 ms each but the rewrite, whose flushes are the disk's.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "assist/SolutionFile.h"
#include "core/FileReplacement.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

// A room three rows high with one box in its middle row and the destination
// beside it: the box travels back and forth along that row.
GameState room() {
  GameState game{};
  game.reset();
  const char* rows[] = {
      "######################",
      "#                    #",
      "#@$.                 #",
      "#                    #",
      "######################",
  };
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; rows[r][c] != '\0'; ++c) game.board.setCell(1 + r, 1 + c, rows[r][c]);
  }
  return game;
}

// A solution of exactly `length` letters: the box pushed to the far wall
// and back, over and over, the pusher walking round it at each end; then
// walks on the spot to fill up, and the last push puts the box on its
// destination. `padFirst` puts the filling walks before the trips instead.
std::string longSolution(int length, bool padFirst) {
  const std::string right = std::string(16, 'R') + "urrd";
  const std::string left = std::string(16, 'L') + "ulld";
  const std::string finish = "R";  // the box, back at its start, onto the destination
  std::string trips;
  while (static_cast<int>(trips.size() + right.size() + left.size() + finish.size()) <= length) {
    trips += right;
    trips += left;
  }
  const int filling = length - static_cast<int>(trips.size() + finish.size());
  std::string pad;
  for (int i = 0; i < filling / 2; ++i) pad += "ud";
  if (filling % 2 != 0) throw std::logic_error("a solution of that length cannot end on the destination");
  return padFirst ? pad + trips + finish : trips + pad + finish;
}

GameState solvedWith(const std::string& letters) {
  GameState game = room();
  for (char letter : letters) game.moveToward(letter);
  if (game.history.end != static_cast<int>(letters.size()) || !game.isSolved()) {
    throw std::logic_error("the long solution does not solve the room");
  }
  return game;
}

// A puzzle path in a fresh folder whose solution file holds four long lines.
class StoredSolutions {
 public:
  StoredSolutions() {
    folder_ = fs::temp_directory_path() / ("kistrel-bench-solutions-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    const std::string a = longSolution(kHistoryCapacity, false);
    const std::string b = longSolution(kHistoryCapacity, true);
    puzzle_ = (folder_ / "long.xsb").string();
    stored_ = a + "\r\n" + b + "\r\n" + a + "\r\n" + b + "\r\n";
    restore();
    solved_ = solvedWith(a);
  }
  ~StoredSolutions() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const std::string& puzzle() const { return puzzle_; }
  const GameState& solved() const { return solved_; }
  // The four long lines again, as the file held them at the start.
  void restore() const { replaceFile(solutionPath(), stored_); }

 private:
  std::string solutionPath() const { return (folder_ / "long.slt").string(); }

  fs::path folder_;
  std::string puzzle_;
  std::string stored_;
  GameState solved_{};
};

void BM_UpdateSolutionFileFourLongLines(benchmark::State& state) {
  const StoredSolutions stored;
  for (auto _ : state) {
    const SolutionUpdate result = UpdateSolutionFile(stored.solved(), stored.puzzle());
    if (result != SolutionUpdate::Unchanged) state.SkipWithError("a tie must leave the file alone");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_UpdateSolutionFileFourLongLines)->Unit(benchmark::kMillisecond);

// A solve 100 moves shorter than every stored line: line 1 is replaced and
// the whole file written anew through the durable routine, flushes included.
// The stored lines are put back between the rounds, off the clock.
void BM_UpdateSolutionFileRewrite(benchmark::State& state) {
  const StoredSolutions stored;
  const GameState shorter = solvedWith(longSolution(kHistoryCapacity - 100, false));
  for (auto _ : state) {
    const SolutionUpdate result = UpdateSolutionFile(shorter, stored.puzzle());
    if (result != SolutionUpdate::Rewritten) state.SkipWithError("a shorter solve must rewrite the file");
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    stored.restore();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UpdateSolutionFileRewrite)->Unit(benchmark::kMillisecond);

void BM_ReadStoredSolutionStatsFourLongLines(benchmark::State& state) {
  const StoredSolutions stored;
  GameState start = stored.solved();
  start.restart();
  for (auto _ : state) {
    int moves = 0, pushes = 0, lines = 0, boxChanges = 0;
    benchmark::DoNotOptimize(ReadStoredSolutionStats(start, stored.puzzle(), moves, pushes, lines, boxChanges));
    if (moves != kHistoryCapacity) state.SkipWithError("line 1 not counted");
    benchmark::DoNotOptimize(boxChanges);
  }
}
BENCHMARK(BM_ReadStoredSolutionStatsFourLongLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kistrel
