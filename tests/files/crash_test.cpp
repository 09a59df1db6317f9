// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "assist/SolutionFile.h"
#include "core/CollectionConverter.h"
#include "core/FileReplacement.h"
#include "core/GameState.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// A child process rewrites a kind of file over and over and is killed at a
// random moment. Whatever the moment, each file holds the whole of one of
// its versions, a puzzle never sits beside another puzzle's solutions, and
// the next write leaves nothing in the folder but the files themselves.
// KISTREL_CRASH_KILLS sets the kills per kind (default 40).
namespace kistrel {
namespace {

using test_support::readWholeFile;
using test_support::TempFolder;

int killsPerKind() {
  const char* text = std::getenv("KISTREL_CRASH_KILLS");
  const int kills = text != nullptr ? std::atoi(text) : 40;
  return kills > 0 ? kills : 40;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// One kind of file: a round of writes the child repeats (round i writes
// version i % 2), and what must hold whenever the child stops.
class Rewriter {
 public:
  virtual ~Rewriter() = default;
  virtual void round(const TempFolder& folder, int i) const = 0;
  // Checks the folder as a kill left it; the test's message names the fault.
  virtual void expectWhole(const TempFolder& folder) const = 0;
  // The files the folder holds after a round, and nothing else.
  virtual std::set<std::string> names() const = 0;
};

// Forks a child that runs rounds until it is killed after `delay`.
void killMidway(const Rewriter& rewriter, const TempFolder& folder, std::chrono::microseconds delay) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // never outlives a parent that went away
    for (int i = 0;; ++i) rewriter.round(folder, i);
  }
  ::usleep(static_cast<useconds_t>(delay.count()));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
}

void killRepeatedly(const Rewriter& rewriter) {
  const TempFolder folder;
  // The first round, timed, sets the range of the kills' moments: from
  // before the first write of a round to after the last one of the next.
  const auto start = std::chrono::steady_clock::now();
  rewriter.round(folder, 0);
  const auto roundTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> moment(0, 2 * roundTime.count() + 200);
  for (int kill = 0; kill < killsPerKind(); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    killMidway(rewriter, folder, std::chrono::microseconds(moment(random)));
    rewriter.expectWhole(folder);
    rewriter.round(folder, kill);
    EXPECT_EQ(namesIn(folder.path()), rewriter.names()) << "the next write left something behind";
    if (::testing::Test::HasFailure()) return;
  }
}

// ---- cfg.ini ------------------------------------------------------------------

class SettingsRewriter final : public Rewriter {
 public:
  static constexpr Settings kVersions[2] = {{80, 120, 840, 620}, {-100000, 2000000, 30000000, -400000000}};

  void round(const TempFolder& folder, int) const override {
    for (const Settings& settings : kVersions) WriteSettings(settings, folder.file("cfg.ini"));
  }
  void expectWhole(const TempFolder& folder) const override {
    const auto text = readWholeFile(folder.file("cfg.ini"));
    ASSERT_TRUE(text.has_value()) << "cfg.ini is gone";
    EXPECT_TRUE(*text == SettingsText(kVersions[0]) || *text == SettingsText(kVersions[1])) << "torn: " << *text;
  }
  std::set<std::string> names() const override { return {"cfg.ini"}; }
};

TEST(KilledWrite, CfgIniIsAlwaysWhole) { killRepeatedly(SettingsRewriter()); }

// ---- a puzzle saved and solved --------------------------------------------------

// Two puzzles under one name, each with a long and a short solution: a round
// saves one (which removes the solutions beside it) and solves it twice, so
// that its solution file is created and then rewritten.
struct PuzzleVersion {
  std::initializer_list<std::string_view> rows;
  std::string_view longSolution;
  std::string_view shortSolution;
};

const PuzzleVersion kPuzzles[2] = {
    {{"######", "#@ $.#", "######"}, "rlrR", "rR"},
    {{"#######", "#@  $.#", "#######"}, "rrlrR", "rrR"},
};

GameState solved(const PuzzleVersion& puzzle, std::string_view letters) {
  GameState game = test::gameFrom(puzzle.rows);
  for (const char letter : letters) game.moveToward(letter);
  return game;
}

class PuzzleRewriter final : public Rewriter {
 public:
  PuzzleRewriter() {
    // What each version's files hold, written once by the same writers.
    for (int k = 0; k < 2; ++k) {
      const TempFolder scratch;
      write(scratch, k, true);
      puzzleText_[k] = readWholeFile(scratch.file("p.xsb")).value_or("");
      createdText_[k] = readWholeFile(scratch.file("p.slt")).value_or("");
      write(scratch, k, false);
      rewrittenText_[k] = readWholeFile(scratch.file("p.slt")).value_or("");
    }
  }

  void round(const TempFolder& folder, int i) const override {
    write(folder, i % 2, true);
    write(folder, i % 2, false);
  }
  void expectWhole(const TempFolder& folder) const override {
    const auto puzzle = readWholeFile(folder.file("p.xsb"));
    ASSERT_TRUE(puzzle.has_value()) << "the puzzle is gone";
    const int k = *puzzle == puzzleText_[0] ? 0 : *puzzle == puzzleText_[1] ? 1 : -1;
    ASSERT_NE(k, -1) << "torn puzzle: " << *puzzle;
    const auto solutions = readWholeFile(folder.file("p.slt"));
    if (!solutions) return;
    EXPECT_TRUE(*solutions == createdText_[k] || *solutions == rewrittenText_[k])
        << "puzzle " << k << " beside solutions " << *solutions;
  }
  std::set<std::string> names() const override { return {"p.xsb", "p.slt"}; }

 private:
  // Saves version k (first) or solves it once more, better (not first).
  static void write(const TempFolder& folder, int k, bool first) {
    const PuzzleVersion& puzzle = kPuzzles[k];
    if (first) {
      GameState drawn = test::gameFrom(puzzle.rows);
      drawn.setTitle(std::to_string(k));
      drawn.writePuzzle(folder.file("p.xsb"));
      UpdateSolutionFile(solved(puzzle, puzzle.longSolution), folder.file("p.xsb"));
    } else {
      UpdateSolutionFile(solved(puzzle, puzzle.shortSolution), folder.file("p.xsb"));
    }
  }

  std::string puzzleText_[2], createdText_[2], rewrittenText_[2];
};

TEST(KilledWrite, APuzzleIsAlwaysWholeAndNeverBesideAnotherPuzzlesSolutions) {
  killRepeatedly(PuzzleRewriter());
}

// ---- a converted collection -------------------------------------------------------

// One of two versions of a collection of three puzzles, each version with
// boards and a title of its own, is converted; after each conversion every
// puzzle is given a solution file that names the puzzle it belongs to.
class ConverterRewriter final : public Rewriter {
 public:
  static constexpr int kPuzzleCount = 3;
  static constexpr const char* kTitles[2] = {"First", "Second"};

  void round(const TempFolder& folder, int i) const override {
    const int version = i % 2;
    std::string collection;
    for (int n = 1; n <= kPuzzleCount; ++n) collection += ";" + std::to_string(n) + "\r\n" + row(version, n) + "\r\n";
    folder.write("set.txt", collection);
    convertCollection(folder.file("set.txt"), "Author", kTitles[version]);
    for (int n = 1; n <= kPuzzleCount; ++n) replaceFile(folder.file(sltName(n)), titleLine(kTitles[version], n));
  }
  void expectWhole(const TempFolder& folder) const override {
    for (int n = 1; n <= kPuzzleCount; ++n) {
      SCOPED_TRACE("puzzle " + std::to_string(n));
      const auto puzzle = readWholeFile(folder.file("set_" + std::to_string(n) + ".xsb"));
      ASSERT_TRUE(puzzle.has_value()) << "a converted puzzle is gone";
      std::optional<std::string> belongsTo;
      for (const int version : {0, 1}) {
        if (*puzzle == puzzleText(version, n)) belongsTo = titleLine(kTitles[version], n);
      }
      ASSERT_TRUE(belongsTo.has_value()) << "torn puzzle: " << *puzzle;
      const auto solutions = readWholeFile(folder.file(sltName(n)));
      if (solutions) {
        EXPECT_EQ(*solutions, *belongsTo) << "a puzzle beside another puzzle's solutions";
      }
    }
  }
  std::set<std::string> names() const override {
    std::set<std::string> names{"set.txt"};
    for (int n = 1; n <= kPuzzleCount; ++n) {
      names.insert("set_" + std::to_string(n) + ".xsb");
      names.insert(sltName(n));
    }
    return names;
  }

 private:
  static std::string sltName(int n) { return "set_" + std::to_string(n) + ".slt"; }
  static std::string titleLine(const char* title, int n) { return "Title:" + std::string(title) + " " + std::to_string(n); }
  // The versions' boards differ, so that a conversion never keeps the other
  // version's solutions.
  static std::string row(int version, int n) {
    return "#@" + std::string(static_cast<std::size_t>(2 * (n - 1) + version), ' ') + "$.#";
  }
  static std::string puzzleText(int version, int n) {
    return row(version, n) + "\r\n" + titleLine(kTitles[version], n) + "\r\nAuthor:Author\r\n";
  }
};

TEST(KilledWrite, ConvertedPuzzlesAreAlwaysWholeAndNeverBesideAnotherPuzzlesSolutions) {
  killRepeatedly(ConverterRewriter());
}

}  // namespace
}  // namespace kistrel
