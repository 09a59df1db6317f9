// SPDX-License-Identifier: GPL-3.0-or-later
// Collection files opened directly: split into a folder of puzzle files on
// the player's word, then walked with Next.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHarness.h"

namespace kistrel::e2e {
namespace {

// Drives the whole program through a harness and checks what follows from opening one text that
// holds several puzzles: a question, then a folder named after the text with a file per puzzle. A
// test writes its files, starts the program, queues an answer where it wants something other than
// OK, opens the text, and then reads messages, mode, path and status texts. newMessages() gives
// what was shown since the last look, so the order of looks and steps matters.
constexpr const char* kSeparated =
    "; A collection\n;1\n#####\n#@$.#\n#####\nTitle: Start\nAuthor: Ann\n;2\n######\n#@ $.#\n######\n"
    ";3\n#######\n#@  $.#\n#######\n";
// The same three boards without the ";" lines, so both forms must give the same question, files
// and captions. The first board alone carries a title and an author.
constexpr const char* kBlankSeparated =
    "A collection\n\n#####\n#@$.#\n#####\nTitle: Start\nAuthor: Ann\n\n######\n#@ $.#\n######\n"
    "\n#######\n#@  $.#\n#######\n";
constexpr std::string_view kQuestion =
    "This file holds 3 puzzles. Split it into a folder of puzzle files and open the first?";

class Collections : public ::testing::Test {
 protected:
  ProgramHarness h;
};

TEST_F(Collections, BothFormsAreSplitOnOkAndWalkedByNext) {
  for (const char* text : {kSeparated, kBlankSeparated}) {
    // Each form gets its own harness: a folder "set" left by the first form would be used as it
    // is, and the second form would never be split.
    ProgramHarness run;
    const std::string collection = run.writePuzzle("set.txt", text);
    run.start();
    run.open(collection);
    const auto asked = run.newMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, kQuestion);
    EXPECT_EQ(asked[0].title, "Kistrel");
    EXPECT_EQ(asked[0].buttons, platform::MessageButtons::OkCancel);

    EXPECT_EQ(run.program().mode, AppMode::Game);
    EXPECT_EQ(run.program().puzzlePath, run.puzzleFile("set/set_1.xsb"));
    EXPECT_EQ(run.desktop().caption(), "Kistrel - [Start]");
    EXPECT_EQ(run.statusTexts()[5], "Ann");
    run.clickMenu(command::Next);
    EXPECT_EQ(run.program().puzzlePath, run.puzzleFile("set/set_2.xsb"));
    // The second board has no title, so its caption is made from the text's name and the puzzle's
    // number: "set 2", while the file is set_2.xsb.
    EXPECT_EQ(run.desktop().caption(), "Kistrel - [set 2]");
    run.clickMenu(command::Next);
    EXPECT_EQ(run.program().puzzlePath, run.puzzleFile("set/set_3.xsb"));
    run.clickMenu(command::Next);
    EXPECT_EQ(textsOf(run.newMessages()), std::vector<std::string>{std::string(kNoMorePuzzles)});
    // Solving the first puzzle goes on to the second, as in any folder.
    run.clickMenu(command::Last);
    // Last goes back one puzzle at a time, so two clicks lead from set_3 to set_1. That also shows
    // that the Next beyond the end left set_3 open.
    run.clickMenu(command::Last);
    run.play("R");
    EXPECT_EQ(textsOf(run.newMessages()), std::vector<std::string>{std::string(kCreated)});
    EXPECT_EQ(run.program().puzzlePath, run.puzzleFile("set/set_2.xsb"));
  }
}

TEST_F(Collections, CancelOpensTheFileAsItIs) {
  const std::string collection = h.writePuzzle("set.txt", kSeparated);
  h.start();
  // The question comes up while open() runs, so the answer has to be waiting before it.
  h.desktop().queueMessageAnswer(MessageAnswer::Cancel);
  h.open(collection);
  // Three pushers on one board: not a legal puzzle.
  EXPECT_EQ(textsOf(h.newMessages()),
            (std::vector<std::string>{std::string(kQuestion), "This is not a legal puzzle,it need edit."}));
  EXPECT_EQ(h.program().mode, AppMode::Edit);
  EXPECT_EQ(h.program().puzzlePath, collection);
  EXPECT_FALSE(h.existsInPuzzleFolder("set"));
}

TEST_F(Collections, AFileOfOnePuzzleOpensWithoutAQuestion) {
  // The blank line parts the comment from the board, yet text without a board does not count as a
  // puzzle.
  const std::string one = h.writePuzzle("one.txt", "Some comment\n\n#####\n#@$.#\n#####\n");
  h.start();
  h.open(one);
  EXPECT_TRUE(h.newMessages().empty());
  EXPECT_EQ(h.program().puzzlePath, one);
  EXPECT_EQ(h.program().mode, AppMode::Game);
}

TEST_F(Collections, AFolderHoldingTheSplitPuzzlesIsUsedAsItIsWithItsSolutions) {
  const std::string collection = h.writePuzzle("set.txt", kSeparated);
  h.start();
  h.open(collection);
  h.play("R");  // solved: its solution file is written, and set_2 opens
  h.newMessages();
  h.open(collection);
  // The question is asked again although the folder exists; no second message follows it.
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kQuestion)});
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("set/set_1.xsb"));
  EXPECT_EQ(h.statusTexts()[7], "1-1-1-1");
  // Three puzzle files and the one solution file: the second opening added nothing and removed
  // nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.home().path() / "puzzles" / "set"), {}), 4);
}

TEST_F(Collections, AnythingElseOfTheFoldersNameIsLeftAloneAndNothingOpens) {
  const std::string collection = h.writePuzzle("set.txt", kSeparated);
  h.writePuzzle("set", "a file where the folder would go");
  const std::string other = h.writePuzzle("other.xsb", "#####\n#@$.#\n#####\n");
  h.start();
  // With another puzzle open first, the checks below can tell that the failed split left it in
  // place.
  h.open(other);
  h.open(collection);
  const auto shown = h.newMessages();
  // The first message is the question, so the clash of names is reported after the player's OK.
  // The size is asserted because shown[1] is read next.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Something else of the name " + h.puzzleFile("set") +
                               " is already there; the puzzles were not split.");
  EXPECT_EQ(shown[1].title, "Error");
  EXPECT_EQ(h.program().puzzlePath, other);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.readPuzzleFolder("set"), "a file where the folder would go");
}

TEST_F(Collections, ACollectionOnTheCommandLineOpensAsItsFirstPuzzle) {
  const std::string collection = h.writePuzzle("set.txt", kBlankSeparated);
  h.start(collection);
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kQuestion)});
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.program().puzzlePath, h.puzzleFile("set/set_1.xsb"));
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Start]");
}

}  // namespace
}  // namespace kistrel::e2e
