// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "assist/SolutionFile.h"
#include "core/FileReplacement.h"
#include "core/GameState.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// Two processes writing one file at the same moment, as two game windows,
// or the game and kistrel-solve --store, do: neither write fails for the
// other's sake, and a solution file keeps the best solution by each
// criterion whatever the order.
namespace kistrel {
namespace {

using test_support::TempFolder;

// A child process that runs `work` once for every byte it reads and answers
// each with a byte of its own: 1 for success. The pipes pace it, so that
// two children start each round together.
class PacedChild {
 public:
  explicit PacedChild(const std::function<bool(int round)>& work) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::alarm(120);  // never outlives a parent that went away
      ::close(toChild[1]);
      ::close(fromChild[0]);
      char round = 0;
      for (int i = 0; ::read(toChild[0], &round, 1) == 1; ++i) {
        const char answer = work(i) ? 1 : 0;
        if (::write(fromChild[1], &answer, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    start_ = toChild[1];
    answers_ = fromChild[0];
  }
  ~PacedChild() {
    ::close(start_);
    ::close(answers_);
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }
  void go() const {
    const char round = 1;
    EXPECT_EQ(::write(start_, &round, 1), 1);
  }
  bool succeeded() const {
    char answer = 0;
    return ::read(answers_, &answer, 1) == 1 && answer == 1;
  }

 private:
  pid_t pid_ = -1;
  int start_ = -1;
  int answers_ = -1;
};

constexpr int kRounds = 80;

// The room of the solution file tests: one box after the other (7 moves, 4
// pushes, 2 lines, 2 box changes) is better by every criterion but pushes,
// where it ties, than taking turns between the boxes (11, 4, 4, 4). So the
// best counts are those of the better solution.
constexpr std::string_view kBetter = "RRlldRR";
constexpr std::string_view kWorse = "RldRlurRldR";

GameState room() { return test::gameFrom({"######", "#@$ .#", "# $ .#", "#    #", "######"}); }

GameState solvedWith(std::string_view letters) {
  GameState game = room();
  EXPECT_TRUE(test::play(game, letters));
  EXPECT_TRUE(game.isSolved());
  return game;
}

// Each round the solution file is gone and both processes solve the puzzle,
// one with the better solution and one with the worse (taking turns at
// which): whichever stores first, the better one must stand on every line.
TEST(ConcurrentWriters, TwoProcessesStoringSolutionsOfOnePuzzleKeepTheBestOfEach) {
  const TempFolder folder;
  const std::string puzzle = folder.file("p.xsb");
  const std::array<GameState, 2> solved = {solvedWith(kBetter), solvedWith(kWorse)};
  auto storing = [&](int which) {
    return [&, which](int round) {
      return UpdateSolutionFile(solved[(round + which) % 2], puzzle) != SolutionUpdate::WriteFailed;
    };
  };
  const PacedChild first(storing(0));
  const PacedChild second(storing(1));
  ASSERT_TRUE(first.started() && second.started());
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    removeFile(folder.file("p.slt"));
    first.go();
    second.go();
    EXPECT_TRUE(first.succeeded()) << "round " << round;
    EXPECT_TRUE(second.succeeded()) << "round " << round;
    int moves = 0, pushes = 0, lines = 0, boxChanges = 0;
    ASSERT_EQ(ReadStoredSolutionStats(room(), puzzle, moves, pushes, lines, boxChanges), 1);
    lost += moves != 7 || pushes != 4 || lines != 2 || boxChanges != 2;
  }
  EXPECT_EQ(lost, 0) << "rounds that lost the best line of a criterion, of " << kRounds;
}

// Two processes replacing one file at once never take each other's
// temporary file: every write succeeds and leaves one whole version.
TEST(ConcurrentWriters, TwoProcessesWritingOneFileBothSucceed) {
  const TempFolder folder;
  const std::string path = folder.file("cfg.ini");
  const Settings versions[2] = {{80, 120, 840, 620}, {-100000, 2000000, 30000000, -400000000}};
  auto writing = [&](int which) {
    return [&, which](int) {
      bool written = true;
      for (int i = 0; i < 10; ++i) written &= WriteSettings(versions[which], path);
      return written;
    };
  };
  const PacedChild first(writing(0));
  const PacedChild second(writing(1));
  ASSERT_TRUE(first.started() && second.started());
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    first.go();
    second.go();
    failed += !first.succeeded();
    failed += !second.succeeded();
    const std::string text = folder.read("cfg.ini");
    EXPECT_TRUE(text == SettingsText(versions[0]) || text == SettingsText(versions[1])) << text;
  }
  EXPECT_EQ(failed, 0) << "rounds with a failed write, of " << 2 * kRounds;
}

}  // namespace
}  // namespace kistrel
