// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "assist/SolutionFile.h"
#include "support/ReadCounter.h"
#include "support/ReadFile.h"
#include "tests/assist/TestBoards.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

// Two boxes to take right onto the destinations beside them.
GameState puzzle() {
  return test::gameFrom({
      "######",
      "#@$ .#",
      "# $ .#",
      "#    #",
      "######",
  });
}
// One box after the other: 7 moves, 4 pushes, 2 lines, 2 box changes.
constexpr std::string_view kDirect = "RRlldRR";
// Taking turns between the boxes: 11 moves, 4 pushes, 4 lines, 4 box changes.
constexpr std::string_view kTurns = "RldRlurRldR";

GameState solvedWith(std::string_view letters) {
  GameState game = puzzle();
  EXPECT_TRUE(test::play(game, letters)) << letters;
  EXPECT_TRUE(game.isSolved());
  return game;
}

std::string rewritten(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  std::string text;
  for (std::string_view line : {a, b, c, d}) {
    text += line;
    text += "\r\n";
  }
  return text;
}

class SolutionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("kistrel_solution_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
               "_" + std::to_string(counter++));
    fs::create_directories(folder_);
    puzzle_ = (folder_ / "level.xsb").string();
    solution_ = (folder_ / "level.slt").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  void store(std::string_view bytes) const {
    std::ofstream out(solution_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string stored() const { return test_support::readWholeFile(solution_).value_or("<missing>"); }

  // The update, checked to leave the game exactly as it was.
  SolutionUpdate update(const GameState& game) const {
    const GameState before = game;
    const SolutionUpdate result = UpdateSolutionFile(game, puzzle_);
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
    return result;
  }

  fs::path folder_;
  std::string puzzle_;
  std::string solution_;
};

TEST_F(SolutionFileTest, FirstSolveThenABetterOneThenATie) {
  const GameState turns = solvedWith(kTurns);
  const GameState direct = solvedWith(kDirect);

  EXPECT_EQ(update(turns), SolutionUpdate::Created);
  const std::string first = std::string(kTurns) + "\r\n" + std::string(kTurns) + "\r\n" +
                            std::string(kTurns) + "\r\n" + std::string(kTurns);
  EXPECT_EQ(stored(), first);

  // Fewer moves, push lines and box changes; the pushes tie, so line 2 stays.
  EXPECT_EQ(update(direct), SolutionUpdate::Rewritten);
  const std::string better = rewritten(kDirect, kTurns, kDirect, kDirect);
  EXPECT_EQ(stored(), better);

  EXPECT_EQ(update(direct), SolutionUpdate::Unchanged);
  EXPECT_EQ(update(turns), SolutionUpdate::Unchanged);
  EXPECT_EQ(stored(), better);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "no temporary file may be left behind";
}

TEST_F(SolutionFileTest, TieKeepsAFirstShapeFileByteForByte) {
  const std::string first = std::string(kDirect) + "\r\n" + std::string(kDirect) + "\r\n" +
                            std::string(kDirect) + "\r\n" + std::string(kDirect);
  store(first);
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Unchanged);
  EXPECT_EQ(stored(), first);
}

TEST_F(SolutionFileTest, FewerMovesButMorePushesReplacesLineOneOnly) {
  // A hand-made line with a single push and many moves, in the first shape.
  const std::string_view few = "uuuuuuuuuuuuR";
  store(std::string(few) + "\r\n" + std::string(few) + "\r\n" + std::string(few) + "\r\n" + std::string(few));
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Rewritten);
  EXPECT_EQ(stored(), rewritten(kDirect, few, few, few));
}

TEST_F(SolutionFileTest, FewerBoxChangesReplacesLineFour) {
  store(rewritten(kDirect, kDirect, kDirect, kTurns));
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Rewritten);
  EXPECT_EQ(stored(), rewritten(kDirect, kDirect, kDirect, kDirect));
}

TEST_F(SolutionFileTest, LoadsTheChosenLineAsARedoTail) {
  store(std::string(kDirect) + "\r\n" + std::string(kTurns) + "\r\n" + std::string(kTurns) + "\r\n" +
        std::string(kDirect));
  GameState game = solvedWith(kDirect);
  game.restart();
  ASSERT_EQ(LoadStoredSolution(game, puzzle_, SolutionCriterion::Lines), 1);
  EXPECT_EQ(game.history.text(), kTurns);
  EXPECT_EQ(game.history.moveCount(), 0);
  EXPECT_EQ(game.history.end, static_cast<int>(kTurns.size()));
  while (!game.history.atEnd()) game.redo();
  EXPECT_TRUE(game.isSolved());

  ASSERT_EQ(LoadStoredSolution(game, puzzle_, SolutionCriterion::BoxChanges), 1);
  EXPECT_EQ(game.history.text(), kDirect) << "line 4 ends at the end of the data";

  const MoveHistory before = game.history;
  EXPECT_EQ(LoadStoredSolution(game, puzzle_, static_cast<SolutionCriterion>(0)), 1);
  EXPECT_EQ(LoadStoredSolution(game, puzzle_, static_cast<SolutionCriterion>(5)), 1);
  EXPECT_EQ(std::memcmp(&before, &game.history, sizeof before), 0);
}

TEST_F(SolutionFileTest, StatisticsCountEachLineByItsOwnCriterion) {
  const GameState start = puzzle();
  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  EXPECT_EQ(ReadStoredSolutionStats(start, puzzle_, moves, pushes, lines, boxes), 0) << "no file yet";
  EXPECT_EQ(moves + pushes + lines + boxes, 0);

  ASSERT_EQ(update(solvedWith(kTurns)), SolutionUpdate::Created);
  ASSERT_EQ(ReadStoredSolutionStats(start, puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(pushes, 4);
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(boxes, 4);

  // A game part-way through is rewound on the copy before line 4 is replayed.
  GameState midway = puzzle();
  ASSERT_TRUE(test::play(midway, "Rl"));
  const GameState before = midway;
  ASSERT_EQ(ReadStoredSolutionStats(midway, puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(boxes, 4);
  EXPECT_EQ(std::memcmp(&before, &midway, sizeof midway), 0);

  store(rewritten(kTurns, kDirect, kDirect, kDirect));
  ASSERT_EQ(ReadStoredSolutionStats(start, puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(pushes, 4);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(boxes, 2);
}

TEST_F(SolutionFileTest, CurrentGameStatsCountUpToTheCursor) {
  GameState game = solvedWith(kTurns);
  game.undo();
  game.undo();
  int moves = 0, pushes = 0, lines = 0;
  CurrentGameStats(game, moves, pushes, lines);
  EXPECT_EQ(moves, 9);
  EXPECT_EQ(pushes, 3);
  EXPECT_EQ(lines, 3);
}

// Damaged or hand-edited files: a line that is no stored solution is
// replaced by the next solve, loads as an empty history and counts 0; the
// valid lines are kept.
struct DamagedCase {
  const char* name;
  std::string content;
  std::string afterSolve;  // the file after a solve with kDirect
  std::string lineTwo;     // what LoadStoredSolution gives for line 2
  int movesOfLineOne;
};

const std::string kD(kDirect);
const std::string kT(kTurns);

class DamagedFile : public SolutionFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, KeepsValidLinesAndReplacesTheRest) {
  const DamagedCase& c = GetParam();
  store(c.content);

  GameState start = puzzle();
  ASSERT_EQ(LoadStoredSolution(start, puzzle_, SolutionCriterion::Pushes), 1);
  EXPECT_EQ(start.history.text(), c.lineTwo);
  EXPECT_EQ(start.history.cursor, 0);

  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  EXPECT_EQ(ReadStoredSolutionStats(puzzle(), puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(moves, c.movesOfLineOne);

  const SolutionUpdate result = update(solvedWith(kDirect));
  EXPECT_EQ(result, c.afterSolve == c.content ? SolutionUpdate::Unchanged : SolutionUpdate::Rewritten);
  EXPECT_EQ(stored(), c.afterSolve);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", "", rewritten(kD, kD, kD, kD), "", 0},
        DamagedCase{"TwoLines", kT + "\r\n" + kT, rewritten(kD, kT, kD, kD), kT, 11},
        DamagedCase{"EndsInACarriageReturn", kT + "\r\n" + kT + "\r\n" + kT + "\r",
                    rewritten(kD, kT, kD, kD), kT, 11},
        DamagedCase{"ForeignCharacters", kT + "\r\n" + kT + "x\r\n" + kT + "\r\n" + kT,
                    rewritten(kD, kD, kD, kD), "", 11},
        DamagedCase{"LineFeedsOnly", kT + "\n" + kT + "\n" + kT + "\n" + kT, rewritten(kD, kD, kD, kD), "",
                    0},
        DamagedCase{"LineTooLong", kT + "\r\n" + std::string(10000, 'u') + "\r\n" + kT + "\r\n" + kT,
                    rewritten(kD, kD, kD, kD), "", 11},
        DamagedCase{"LongestLineIsValid", std::string(9999, 'u') + "\r\n" + kT + "\r\n" + kT + "\r\n" + kT,
                    rewritten(kD, kT, kD, kD), kT, 9999}),
    [](const auto& info) { return std::string(info.param.name); });

// A puzzle solved at its start has a solution of no moves; its empty lines
// are stored solutions that nothing can beat, not missing ones.
TEST_F(SolutionFileTest, EmptyLinesBetweenLineEndsAreStoredSolutionsOfNoMoves) {
  GameState atStart = puzzle();
  atStart.board = test::boardFrom({"#####", "#@ *#", "#####"});
  ASSERT_TRUE(atStart.isSolved());
  EXPECT_EQ(update(atStart), SolutionUpdate::Created);
  EXPECT_EQ(stored(), "\r\n\r\n\r\n");
  EXPECT_EQ(update(atStart), SolutionUpdate::Unchanged) << "a tie";

  GameState walked = atStart;
  ASSERT_TRUE(test::play(walked, "r"));
  ASSERT_TRUE(walked.isSolved());
  EXPECT_EQ(update(walked), SolutionUpdate::Unchanged) << "one move does not beat none";
  EXPECT_EQ(stored(), "\r\n\r\n\r\n");

  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  ASSERT_EQ(ReadStoredSolutionStats(atStart, puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(moves + pushes + lines + boxes, 0);

  // Only lines the file ends before are missing: here lines 3 and 4.
  store("\r\n" + kT + "\r\n");
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Rewritten);
  EXPECT_EQ(stored(), rewritten("", kT, kD, kD));
}

// A line that does not replay on its puzzle (a stale or hand-edited file) is
// counted as far as it replays, on a board of its own.
TEST_F(SolutionFileTest, BoxChangesOfAStoredLineCountUpToItsFirstLetterThatDoesNotReplay) {
  // "l" walks into the wall: nothing replays. kDirect and "r" gives two box
  // changes before its last letter is blocked by a box against the wall;
  // "RRLL" one before its third letter walks where a push was stored.
  for (const auto& [line, changes] : {std::pair{std::string("l"), 0}, std::pair{kD + "r", 2},
                                      std::pair{std::string("RRLL"), 1}}) {
    store(rewritten(kD, kD, kD, line));
    int moves = -1, pushes = -1, lines = -1, boxes = -1;
    ASSERT_EQ(ReadStoredSolutionStats(puzzle(), puzzle_, moves, pushes, lines, boxes), 1);
    EXPECT_EQ(boxes, changes) << line;
  }
  // Line 4 "l" counts no box change: two of the game's do not beat it.
  store(rewritten(kD, kD, kD, "l"));
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Unchanged);
}

TEST_F(SolutionFileTest, AHugeFileIsReadNoFurtherThanFourLinesCanHold) {
  store(rewritten(kT, kT, kT, kT));
  fs::resize_file(solution_, 1u << 30);  // a long run of zero bytes after the lines
  const auto before = test_support::bytesReadSoFar();
  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  ASSERT_EQ(ReadStoredSolutionStats(puzzle(), puzzle_, moves, pushes, lines, boxes), 1);
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(boxes, 4);
  EXPECT_EQ(update(solvedWith(kDirect)), SolutionUpdate::Rewritten);
  EXPECT_LT(test_support::bytesReadSoFar() - before, 1u << 20);
  EXPECT_EQ(stored(), rewritten(kD, kT, kD, kD));

  // Lines too long to be solutions run past what is read: none is taken for
  // a solution, not even the part that was read of the last.
  store(std::string(30000, 'u') + "\r\n" + std::string(30000, 'u'));
  GameState game = puzzle();
  ASSERT_EQ(LoadStoredSolution(game, puzzle_, SolutionCriterion::Pushes), 1);
  EXPECT_EQ(game.history.end, 0);
}

TEST_F(SolutionFileTest, APuzzleWhosePathEndsInSltHasNoSolutionFile) {
  // Its solution path would be the puzzle itself.
  const std::string own = (folder_ / "level.slt").string();
  const std::string puzzleText = "#####\r\n#@$.#\r\n#####\r\nAuthor:\r\nTitle:";
  store(puzzleText);
  const GameState game = solvedWith(kDirect);
  EXPECT_EQ(UpdateSolutionFile(game, own), SolutionUpdate::WriteFailed);
  EXPECT_EQ(stored(), puzzleText);
  GameState start = puzzle();
  EXPECT_EQ(LoadStoredSolution(start, own, SolutionCriterion::Moves), 0);
  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  EXPECT_EQ(ReadStoredSolutionStats(start, own, moves, pushes, lines, boxes), 0);
}

TEST_F(SolutionFileTest, ALongPuzzleNameStillGetsItsSolutionFile) {
  // 244 letters and ".xsb": a name any folder holds, with room for nothing
  // much added to it.
  const std::string name = std::string(244, 'p');
  const std::string longPuzzle = (folder_ / (name + ".xsb")).string();
  EXPECT_EQ(UpdateSolutionFile(solvedWith(kDirect), longPuzzle), SolutionUpdate::Created);
  EXPECT_TRUE(fs::exists(folder_ / (name + ".slt")));
  EXPECT_EQ(UpdateSolutionFile(solvedWith(kTurns), longPuzzle), SolutionUpdate::Unchanged);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SolutionFileTest, PathTooShortForASolutionFile) {
  const GameState game = solvedWith(kDirect);
  const GameState before = game;
  EXPECT_EQ(UpdateSolutionFile(game, "ab"), SolutionUpdate::WriteFailed);
  EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
  GameState start = puzzle();
  EXPECT_EQ(LoadStoredSolution(start, "ab", SolutionCriterion::Moves), 0);
  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  EXPECT_EQ(ReadStoredSolutionStats(start, "ab", moves, pushes, lines, boxes), 0);
}

TEST_F(SolutionFileTest, AFileThatCannotBeWrittenIsNotReportedAsWritten) {
  const GameState game = solvedWith(kDirect);
  const std::string nowhere = (folder_ / "missing" / "level.xsb").string();
  EXPECT_EQ(UpdateSolutionFile(game, nowhere), SolutionUpdate::WriteFailed);
  EXPECT_FALSE(fs::exists(folder_ / "missing"));

  // A folder where the solution file should be: neither readable as one nor
  // replaceable.
  fs::create_directory(solution_);
  EXPECT_EQ(update(game), SolutionUpdate::WriteFailed);
  EXPECT_TRUE(fs::is_directory(solution_));
}

// A solution file that is there but cannot be read may hold better
// solutions than this one: it is left alone, and the solve is not kept.
TEST_F(SolutionFileTest, AnExistingFileThatCannotBeReadIsLeftAlone) {
  const GameState game = solvedWith(kTurns);
  // Something other than a plain file under the name: a pipe.
  ASSERT_EQ(::mkfifo(solution_.c_str(), 0600), 0);
  EXPECT_EQ(update(game), SolutionUpdate::WriteFailed);
  EXPECT_TRUE(fs::is_fifo(solution_));
  fs::remove(solution_);

  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which reads a file without read permission; "
                    "file_fault_tests make the read fail instead";
  }
  const std::string best = rewritten(kDirect, kDirect, kDirect, kDirect);
  store(best);
  fs::permissions(solution_, fs::perms::none);
  EXPECT_EQ(update(game), SolutionUpdate::WriteFailed);
  fs::permissions(solution_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(stored(), best);
}

}  // namespace
}  // namespace kistrel
