// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "assist/SolutionFile.h"
#include "core/GameState.h"
#include "app/SolveCommand.h"
#include "solver/SolverFixtures.h"
#include "support/TempFolder.h"

// kistrel-solve as a user runs it: one line per puzzle, the exit codes, bad
// usage, and --store writing the solution file exactly as a solve in the
// game does.

namespace kistrel::solver {
namespace {

constexpr const char* kCorridor = "#######\r\n#@ $ .#\r\n#######\r\nAuthor:A\r\nTitle:Corridor";
constexpr const char* kRoom =
    "########\r\n#      #\r\n# $  $ #\r\n#  @   #\r\n#.    .#\r\n########\r\nAuthor:A\r\nTitle:Room";
constexpr const char* kStuck = "########\r\n#@$ $..#\r\n########\r\nAuthor:A\r\nTitle:Stuck";
constexpr const char* kNoPusher = "#####\r\n#$ .#\r\n#####\r\nAuthor:A\r\nTitle:None";
constexpr const char* kUnmatched = "######\r\n#@$$.#\r\n######\r\nAuthor:A\r\nTitle:Two";

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

CommandRun run(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int code = RunSolveCommand(arguments, out, err, false);
  return {code, out.str(), err.str()};
}

TEST(SolveCommand, SolvesEveryPuzzleAndExitsZero) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const std::string room = folder.write("room.xsb", kRoom);
  const CommandRun r = run({"--threads", "1", corridor, room});
  EXPECT_EQ(r.code, kAllSolved);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind(corridor + ": solved, 3 moves, 2 pushes, ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n" + room + ": solved, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" states\n"), std::string::npos) << r.out;
  EXPECT_FALSE(folder.exists("corridor.slt")) << "nothing is stored without --store";
}

TEST(SolveCommand, SaysWhyAPuzzleIsNotSolvedAndExitsOne) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const std::string stuck = folder.write("stuck.xsb", kStuck);
  const std::string none = folder.write("none.xsb", kNoPusher);
  const std::string two = folder.write("two.xsb", kUnmatched);
  const std::string missing = folder.file("missing.xsb");
  const CommandRun r = run({"--threads=1", corridor, stuck, none, two, missing});
  EXPECT_EQ(r.code, kSomeNotSolved);
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 5u) << r.out;
  EXPECT_EQ(all[0].rfind(corridor + ": solved", 0), 0u);
  EXPECT_EQ(all[1].rfind(stuck + ": not solved (no solution exists), ", 0), 0u) << all[1];
  EXPECT_EQ(all[2], none + ": not solved (There is no pusher or more than one pusher.)");
  EXPECT_EQ(all[3], two + ": not solved (Boxes and destinations do not match.)");
  EXPECT_EQ(all[4], missing + ": not solved (cannot be read)");
}

TEST(SolveCommand, ReportsATimeLimit) {
  const std::string big = test_support::hardPuzzlePath();
  const CommandRun r = run({"--threads", "1", "--time-limit", "0.05", big});
  EXPECT_EQ(r.code, kSomeNotSolved);
  EXPECT_EQ(r.out.rfind(big + ": not solved (time limit), ", 0), 0u) << r.out;
}

TEST(SolveCommand, TakesAFoldersPuzzlesInNaturalOrder) {
  kistrel::test_support::TempFolder folder;
  folder.write("level_10.xsb", kCorridor);
  folder.write("level_2.XSB", kCorridor);
  folder.write("notes.txt", "not a puzzle");
  const CommandRun r = run({"--threads", "1", folder.path().string()});
  EXPECT_EQ(r.code, kAllSolved);
  const auto second = r.out.find("level_2.XSB");
  const auto tenth = r.out.find("level_10.xsb");
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(tenth, std::string::npos);
  EXPECT_LT(second, tenth);
  EXPECT_EQ(r.out.find("notes"), std::string::npos);

  kistrel::test_support::TempFolder empty;
  EXPECT_EQ(run({empty.path().string()}).code, kSomeNotSolved);
}

TEST(SolveCommand, BadUsageExitsTwo) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--threads", "1"},
      {"--frobnicate", corridor},
      {"-x", corridor},
      {"--time-limit", corridor},
      {corridor, "--time-limit"},
      {"--time-limit", "0", corridor},
      {"--time-limit", "soon", corridor},
      {"--memory", "-5", corridor},
      {"--memory", "1", corridor},
      {"--threads", "0", corridor},
      {"--threads", "two", corridor},
      {"--optimise", "lines", corridor},
      {"--store=yes", corridor},
  };
  for (const auto& arguments : bad) {
    const CommandRun r = run(arguments);
    std::string shown;
    for (const auto& a : arguments) shown += a + " ";
    EXPECT_EQ(r.code, kBadUsage) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_NE(r.err.find("usage: kistrel-solve"), std::string::npos) << shown;
  }
  const CommandRun help = run({"--help"});
  EXPECT_EQ(help.code, kAllSolved);
  EXPECT_NE(help.out.find("usage: kistrel-solve"), std::string::npos);
}

TEST(SolveCommand, StoreWritesTheSolutionFileAsASolveInTheGame) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  CommandRun r = run({"--threads", "1", "--store", corridor});
  EXPECT_EQ(r.code, kAllSolved);
  EXPECT_NE(r.out.find(", solution file created\n"), std::string::npos) << r.out;
  // The first shape: the solution four times, no line end after the last.
  EXPECT_EQ(folder.read("corridor.slt"), "rRR\r\nrRR\r\nrRR\r\nrRR");

  // The same solution again beats nothing.
  r = run({"--threads", "1", "--store", corridor});
  EXPECT_NE(r.out.find(", solution file unchanged\n"), std::string::npos) << r.out;
  EXPECT_EQ(folder.read("corridor.slt"), "rRR\r\nrRR\r\nrRR\r\nrRR");

  // Replay loads what was stored, as the game's Replay mode does.
  GameState game{};
  game.reset();
  game.readPuzzle(corridor);
  ASSERT_EQ(LoadStoredSolution(game, corridor, SolutionCriterion::Moves), 1);
  while (!game.history.atEnd()) game.redo();
  EXPECT_TRUE(game.isSolved());
}

TEST(SolveCommand, StoreKeepsNothingWhereTheGameKeepsNothing) {
  kistrel::test_support::TempFolder folder;
  // The game records a solve only after the step that solves.
  const std::string done = folder.write("done.xsb", "####\r\n#@*#\r\n####\r\n");
  CommandRun r = run({"--threads", "1", "--store", done});
  EXPECT_EQ(r.code, kAllSolved);
  EXPECT_EQ(r.out.rfind(done + ": solved, 0 moves, 0 pushes, ", 0), 0u) << r.out;
  EXPECT_TRUE(r.out.ends_with(", nothing to store\n")) << r.out;
  EXPECT_FALSE(folder.exists("done.slt"));
  // A puzzle named like a solution file would be its own solution file.
  const std::string own = folder.write("corridor.slt", kCorridor);
  r = run({"--threads", "1", "--store", own});
  EXPECT_EQ(r.code, kAllSolved);
  EXPECT_TRUE(r.out.ends_with(", no solution file for such a name\n")) << r.out;
  EXPECT_EQ(folder.read("corridor.slt"), kCorridor);
}

TEST(SolveCommand, OptimiseShortensTheStoredSolutionAndRewritesIt) {
  kistrel::test_support::TempFolder folder;
  const std::string room = folder.write("room.xsb", kRoom);
  // A stored solution that goes the long way round.
  const std::string longWay = "rrruLulldRlLulDDrrruRurDD";
  folder.write("room.slt", longWay + "\r\n" + longWay + "\r\n" + longWay + "\r\n" + longWay);
  const CommandRun r = run({"--threads", "1", "--optimise", "moves", "--time-limit", "20", "--store", room});
  EXPECT_EQ(r.code, kAllSolved);
  EXPECT_NE(r.out.find("(optimised from " + std::to_string(longWay.size()) + " moves, "), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(", solution file rewritten\n"), std::string::npos) << r.out;
  GameState game{};
  game.reset();
  game.readPuzzle(room);
  ASSERT_EQ(LoadStoredSolution(game, room, SolutionCriterion::Moves), 1);
  EXPECT_LT(game.history.end, static_cast<int>(longWay.size()));
}

}  // namespace
}  // namespace kistrel::solver
