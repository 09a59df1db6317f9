// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "assist/SolutionFile.h"
#include "core/GameState.h"
#include "app/SolveCommand.h"
#include "solver/Level.h"
#include "solver/Solution.h"
#include "solver/SolverFixtures.h"
#include "support/ClockSlack.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

// kistrel-solve as a user runs it: one line per puzzle, the exit codes, bad
// usage, and --store writing the solution file exactly as a solve in the
// game does.

namespace kistrel {
namespace {

// Each test writes its puzzles into a folder of its own, calls the command in process through
// run(), and compares the exit code and the text of both output streams. Lines that end in seconds
// and state counts are matched by their start or by a part, since those figures change between
// runs, while lines without them are compared whole. The --store and --optimise tests also look at
// the .slt file beside the puzzle, and two of them load it into a GameState to see what replay
// would get. Files stay in the folder for the length of a test, so a later run() sees what an
// earlier one stored.
constexpr const char* kCorridor = "#######\r\n#@ $ .#\r\n#######\r\nAuthor:A\r\nTitle:Corridor";
// Two boxes in an open room have many solutions, so the tests ask only that one is found and do
// not fix its counts.
constexpr const char* kRoom =
    "########\r\n#      #\r\n# $  $ #\r\n#  @   #\r\n#.    .#\r\n########\r\nAuthor:A\r\nTitle:Room";
// A legal board, two boxes for two destinations, but without a solution: one push right brings the
// first box against the second, and in a corridor the pusher cannot get round them.
constexpr const char* kStuck = "########\r\n#@$ $..#\r\n########\r\nAuthor:A\r\nTitle:Stuck";
// One box and one destination match, so the absent pusher is the only reason to refuse this board.
constexpr const char* kNoPusher = "#####\r\n#$ .#\r\n#####\r\nAuthor:A\r\nTitle:None";
// One pusher but two boxes for a single destination, so only the box count is wrong.
constexpr const char* kUnmatched = "######\r\n#@$$.#\r\n######\r\nAuthor:A\r\nTitle:Two";

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

// Splits at line feeds and drops them. A last line without one still counts, a line feed at the
// very end adds no empty entry, and empty text gives no lines, so size() is the number of lines
// printed.
std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream lines(text);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  return all;
}

// The arguments start after the program name. The final false switches off the progress line,
// which would otherwise be drawn on the error stream and upset the exact comparisons of err.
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
  // rfind with position 0 can match only at the very start, so this is a prefix test. The counts
  // follow from the corridor: one step to reach the box and two pushes, 3 moves in all.
  EXPECT_EQ(r.out.rfind(corridor + ": solved, 3 moves, 2 pushes, ", 0), 0u) << r.out;
  // The line feed in front shows that the room's result begins a line of its own, after the
  // corridor's.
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
  // Here the value is joined to the option with an equals sign; other tests pass it as a separate
  // word, and both forms have to work.
  const CommandRun r = run({"--threads=1", corridor, stuck, none, two});
  EXPECT_EQ(r.code, kSomeNotSolved);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> all = linesOf(r.out);
  // An ASSERT, because the lines are indexed below and a short output would be read past its end.
  ASSERT_EQ(all.size(), 4u) << r.out;
  EXPECT_EQ(all[0].rfind(corridor + ": solved", 0), 0u);
  EXPECT_EQ(all[1].rfind(stuck + ": not solved (no solution exists), ", 0), 0u) << all[1];
  // A refused board is never searched, so its line ends after the reason, without time or states,
  // and can be compared whole.
  EXPECT_EQ(all[2], none + ": not solved (There is no pusher or more than one pusher.)");
  EXPECT_EQ(all[3], two + ": not solved (Boxes and destinations do not match.)");
}

// A path that cannot be read is no result: it goes to standard error with
// the system's reason, the others are still solved, and the exit code says
// that something could not be read.
TEST(SolveCommand, UnreadablePathsGoToStandardErrorWithTheSystemsReason) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const std::string missing = folder.file("missing.xsb");
  // A regular file used as a folder makes the system give a different reason from that of a
  // missing file.
  const std::string underAFile = corridor + "/inside.xsb";
  const std::string missingFolder = folder.file("gone") + "/";
  // A pipe exists and has no system error to report, so the command uses words of its own. A plain
  // blocking open for reading would wait for a writer that never comes, and the test would hang.
  ASSERT_EQ(::mkfifo(folder.file("pipe.xsb").c_str(), 0600), 0);
  const CommandRun r = run({"--threads", "1", missing, corridor, underAFile, folder.file("pipe.xsb"), missingFolder});
  EXPECT_EQ(r.code, kFileError);
  const std::vector<std::string> out = linesOf(r.out);
  ASSERT_EQ(out.size(), 1u) << r.out;
  EXPECT_EQ(out[0].rfind(corridor + ": solved", 0), 0u);
  // The whole list is compared, so the messages must also come in the order of the arguments, with
  // the solved corridor leaving no trace among them.
  EXPECT_EQ(linesOf(r.err), (std::vector<std::string>{
                                "kistrel-solve: " + missing + ": No such file or directory",
                                "kistrel-solve: " + underAFile + ": Not a directory",
                                "kistrel-solve: " + folder.file("pipe.xsb") + ": not a puzzle file",
                                "kistrel-solve: " + missingFolder + ": No such file or directory",
                            }));
  // Unreadable outweighs unsolved.
  const std::string stuck = folder.write("stuck.xsb", kStuck);
  // The stuck puzzle alone would give kSomeNotSolved; the missing one raises the code whatever
  // else was found.
  EXPECT_EQ(run({"--threads", "1", stuck, missing}).code, kFileError);
}

TEST(SolveCommand, ReportsATimeLimit) {
  kistrel::test_support::TempFolder folder;
  const std::string big =
      folder.write("endless.xsb", solver::test_support::puzzleText(solver::test_support::endlessPuzzle()));
  // The limit may be a fraction of a second, which keeps this test short although the search would
  // not end by itself.
  const CommandRun r = run({"--threads", "1", "--time-limit", "0.05", big});
  EXPECT_EQ(r.code, kSomeNotSolved);
  EXPECT_EQ(r.out.rfind(big + ": not solved (time limit), ", 0), 0u) << r.out;
}

TEST(SolveCommand, TakesAFoldersPuzzlesInNaturalOrder) {
  kistrel::test_support::TempFolder folder;
  folder.write("level_10.xsb", kCorridor);
  // The ending in capitals must be accepted too. Compared character by character, level_10 would
  // come before level_2, because '1' sorts before '2'; natural order compares 10 and 2 as numbers.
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

  // A folder that can be read but holds no puzzles is not a file error: the message goes to
  // standard error, yet the code is kSomeNotSolved.
  kistrel::test_support::TempFolder empty;
  const CommandRun none = run({empty.path().string()});
  EXPECT_EQ(none.code, kSomeNotSolved);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "kistrel-solve: " + empty.path().string() + ": no puzzle files\n");
}

TEST(SolveCommand, BadUsageExitsTwo) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  // `says` is the text between the program's name and the usage line, so each case fixes the exact
  // complaint and not just the exit code.
  struct BadCase {
    std::vector<std::string> arguments;
    std::string says;
  };
  // An option that needs a value takes the next word whatever it is: in "--time-limit corridor"
  // the path is read as the number and refused as such, and only an option at the very end lacks a
  // value. Options without a value refuse one given with an equals sign.
  const BadCase bad[] = {
      {{}, "no puzzle given"},
      {{"--threads", "1"}, "no puzzle given"},
      {{"--frobnicate", corridor}, "unknown option --frobnicate"},
      {{"-x", corridor}, "unknown option -x"},
      {{"--time-limit", corridor}, "--time-limit needs a number of seconds above 0"},
      {{corridor, "--time-limit"}, "--time-limit needs a value"},
      {{"--time-limit", "0", corridor}, "--time-limit needs a number of seconds above 0"},
      {{"--time-limit", "soon", corridor}, "--time-limit needs a number of seconds above 0"},
      {{"--memory", "-5", corridor}, "--memory needs a whole number of megabytes, at least 16"},
      {{"--memory", "1", corridor}, "--memory needs a whole number of megabytes, at least 16"},
      {{"--threads", "0", corridor}, "--threads needs a whole number from 1 to 64"},
      {{"--threads", "two", corridor}, "--threads needs a whole number from 1 to 64"},
      {{"--optimise", "lines", corridor}, "--optimise needs moves or pushes"},
      {{"--format", "csv", corridor}, "--format needs text or tsv"},
      {{"--store=yes", corridor}, "--store takes no value"},
      {{"--help=yes", corridor}, "--help takes no value"},
      {{"--version=2", corridor}, "--version takes no value"},
  };
  for (const BadCase& c : bad) {
    const CommandRun r = run(c.arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += a + " ";
    EXPECT_EQ(r.code, kBadUsage) << shown;
    // Most cases also name a puzzle that could be solved, so an empty output shows that the line
    // is checked as a whole before any solving starts.
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err.rfind("kistrel-solve: " + c.says + "\nusage: kistrel-solve", 0), 0u) << shown << r.err;
  }
}

// --help and --version wherever they stand, whatever else the line holds,
// and "--" before a path that looks like an option.
TEST(SolveCommand, HelpVersionAndTheEndOfOptions) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  // Help wins over an unknown option and over a time limit that would otherwise be bad usage, and
  // the shortened "--he" is understood as well.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {corridor, "--help"}, {"--frobnicate", "--help"}, {"--time-limit", "0", "--he"}}) {
    const CommandRun r = run(arguments);
    EXPECT_EQ(r.code, kAllSolved) << arguments.back();
    EXPECT_EQ(r.out.rfind("usage: kistrel-solve [OPTION]... PATH...\n", 0), 0u) << r.out;
    // The last two strings belong to one passage of the help, and the line break inside the second
    // fixes where that text wraps.
    for (const char* documented : {"--print-moves", "--format F", "--fewest-pushes", "Exit status: 0 every puzzle solved, 1",
                                   "2 a wrong\ncommand line, 3 a puzzle or folder that cannot be read"}) {
      EXPECT_NE(r.out.find(documented), std::string::npos) << documented;
    }
    EXPECT_EQ(r.err, "");
  }
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--version"}, {corridor, "--version", "--store"}}) {
    const CommandRun r = run(arguments);
    EXPECT_EQ(r.code, kAllSolved);
    EXPECT_EQ(r.out.rfind("kistrel-solve (Kistrel) ", 0), 0u) << r.out;
    // A single line means the corridor named beside --version was not solved.
    EXPECT_EQ(linesOf(r.out).size(), 1u);
  }
  // After "--" everything is a path: a puzzle named like an option, and a
  // "--help" that is a file name.
  folder.write("-x.xsb", kCorridor);
  // No .xsb ending here: a file named on the command line is taken as a puzzle anyway, unlike a
  // file found in a folder.
  folder.write("--help", kCorridor);
  // The names must be given relative to the folder, since with its path in front they would no
  // longer begin with a dash. The object needs a name to live until the run below is over.
  const kistrel::test_support::WorkingFolder inFolder(folder.path());
  const CommandRun r = run({"--threads", "1", "--", "-x.xsb", "--help"});
  EXPECT_EQ(r.code, kAllSolved) << r.err;
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0].rfind("-x.xsb: solved, 3 moves", 0), 0u) << r.out;
  EXPECT_EQ(lines[1].rfind("--help: solved, 3 moves", 0), 0u) << r.out;
}

// The record for scripts: path, result, moves, pushes, seconds, states;
// with --print-moves the letters after the line (text) or as a seventh field.
TEST(SolveCommand, FormatsForScriptsAndPrintsTheMoves) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  const std::string stuck = folder.write("stuck.xsb", kStuck);
  const std::string tabbed = folder.write("a\tb.xsb", kCorridor);
  CommandRun r = run({"--threads", "1", "--format", "tsv", corridor, stuck, tabbed});
  EXPECT_EQ(r.code, kSomeNotSolved);
  std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  // Starts with one empty field and opens another at each tab, so five tabs give six fields. Empty
  // fields are kept, which the record of an unsolved puzzle depends on: its moves and pushes are
  // empty but still hold their places.
  const auto fields = [](const std::string& line) {
    std::vector<std::string> all{""};
    for (const char c : line) {
      if (c == '\t') {
        all.emplace_back();
      } else {
        all.back().push_back(c);
      }
    }
    return all;
  };
  std::vector<std::string> solved = fields(lines[0]);
  ASSERT_EQ(solved.size(), 6u) << lines[0];
  EXPECT_EQ(solved[0], corridor);
  EXPECT_EQ(solved[1], "solved");
  EXPECT_EQ(solved[2], "3");
  EXPECT_EQ(solved[3], "2");
  EXPECT_NE(solved[4].find('.'), std::string::npos);
  EXPECT_GT(std::stoi(solved[5]), 0);
  const std::vector<std::string> notSolved = fields(lines[1]);
  ASSERT_EQ(notSolved.size(), 6u) << lines[1];
  EXPECT_EQ(notSolved[1], "no-solution");
  EXPECT_EQ(notSolved[2], "");
  EXPECT_EQ(notSolved[3], "");
  // The expected name holds a backslash and a letter t. A raw tab would split the path in two and
  // shift every later field.
  EXPECT_EQ(fields(lines[2])[0], folder.file("a\\tb.xsb")) << "a tab in a path is written as \\t";

  r = run({"--threads", "1", "--format=tsv", "--print-moves", corridor});
  solved = fields(linesOf(r.out).at(0));
  ASSERT_EQ(solved.size(), 7u);
  // Small letters are steps and capitals are pushes: one step right, then two pushes right.
  EXPECT_EQ(solved[6], "rRR");

  r = run({"--threads", "1", "--print-moves", corridor, stuck});
  lines = linesOf(r.out);
  // Two puzzles give three lines, because only the solved one is followed by its letters.
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0].rfind(corridor + ": solved, 3 moves, 2 pushes, ", 0), 0u);
  EXPECT_EQ(lines[1], "rRR");
  EXPECT_EQ(lines[2].rfind(stuck + ": not solved", 0), 0u);
}

// A stream that takes nothing: every write fails.
class RefusingBuffer : public std::streambuf {
 protected:
  // The buffer has no room of its own, so a single character arrives here, and eof reports it as
  // not written.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Blocks of text arrive here; taking 0 characters leaves the stream in a failed state, which the
  // command has to notice.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(SolveCommand, AnOutputErrorEndsTheRun) {
  kistrel::test_support::TempFolder folder;
  const std::string corridor = folder.write("corridor.xsb", kCorridor);
  // The corridor is given twice so that a run that carried on after the first failure would have a
  // second chance to complain.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--threads", "1", corridor, corridor}, {"--help"}, {"--version"}}) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(RunSolveCommand(arguments, out, err, false), kFileError);
    EXPECT_EQ(err.str().rfind("kistrel-solve: standard output: ", 0), 0u) << err.str();
    EXPECT_EQ(linesOf(err.str()).size(), 1u) << "the run ends at the first failed write";
  }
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
  // The second run finds a file with an equally short solution, so it must say so and leave every
  // byte as it was.
  EXPECT_NE(r.out.find(", solution file unchanged\n"), std::string::npos) << r.out;
  EXPECT_EQ(folder.read("corridor.slt"), "rRR\r\nrRR\r\nrRR\r\nrRR");

  // Replay loads what was stored, as the game's Replay mode does.
  GameState game{};
  game.reset();
  game.readPuzzle(corridor);
  ASSERT_EQ(LoadStoredSolution(game, corridor, SolutionCriterion::Moves), 1);
  while (!game.history.atEnd()) game.redo();
  // The loaded moves wait in the history as steps to redo, and redoing them all plays them on the
  // board. This tests the stored letters themselves and not the result the command printed.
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
  // The puzzle text must survive: storing under this name would have overwritten it with moves.
  EXPECT_EQ(folder.read("corridor.slt"), kCorridor);
}

TEST(SolveCommand, TheTimeLimitHoldsForTheWholeRunOfAPuzzle) {
  // 240 boxes with a stored solution to optimise: every window's bound is
  // a matching of 240 boxes.
  kistrel::test_support::TempFolder folder;
  const Board board = solver::test_support::pairedRows(20, 12, 1);
  const std::string path = folder.write("big.xsb", solver::test_support::puzzleText(board));
  const solver::Level level = solver::analyseLevel(board);
  // The stored solution is built from a known list of pushes instead of being searched for, so the
  // set-up does not depend on how fast the solver is.
  const std::string letters =
      *solver::expandPushes(board, level, solver::test_support::pairedRowsPushes(level, board));
  folder.write("big.slt", letters + "\r\n" + letters + "\r\n" + letters + "\r\n" + letters);
  for (const char* criterion : {"moves", "pushes"}) {
    // The steady clock is not moved by changes to the system time, which could otherwise spoil the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    const CommandRun r = run({"--threads", "1", "--time-limit", "0.3", "--optimise", criterion, path});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The 0.3 seconds cover all work on the puzzle together, not each stage or window afresh; the
    // slack allows for a busy machine.
    EXPECT_LT(seconds, 0.3 + kistrel::test_support::kClockSlack) << criterion;
    // Whatever the optimiser manages in that time, the puzzle still counts as solved.
    EXPECT_EQ(r.code, kAllSolved) << r.out;
  }
}

TEST(SolveCommand, FewestPushesAreProvenOnRequest) {
  // The goal room macro of the quick search takes 19 pushes here.
  kistrel::test_support::TempFolder folder;
  const std::string store = folder.write(
      "store.xsb",
      "#########\r\n#       #\r\n# #  $  #\r\n# $     #\r\n#   @$  #\r\n##### ###\r\n  #  .. #\r\n  # .   #\r\n"
      "  ###   #\r\n    #####\r\n");
  const CommandRun r = run({"--fewest-pushes", store});
  EXPECT_EQ(r.code, kAllSolved);
  // The space in front keeps a longer number such as 117 from matching, and the words in brackets
  // must appear only with a proven count, so both the number and the claim are tested.
  EXPECT_NE(r.out.find(" 17 pushes (fewest pushes), "), std::string::npos) << r.out;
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
  // history.end is the length of the solution just loaded, so fewer than 25 here shows that the
  // file itself got the shorter solution and not only the printed line.
  EXPECT_LT(game.history.end, static_cast<int>(longWay.size()));
}

}  // namespace
}  // namespace kistrel
