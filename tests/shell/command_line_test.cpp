// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/CommandLineOptions.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace kistrel {
namespace {

TEST(CommandLine, TheArgumentsAfterTheProgramNameAreJoinedBySingleSpaces) {
  const char* const none[] = {"kistrel"};
  EXPECT_EQ(CommandLineFromArguments(1, none), "");
  EXPECT_EQ(CommandLineFromArguments(0, nullptr), "");
  const char* const split[] = {"kistrel", "/my", "puzzles/one", "two.xsb", nullptr};
  EXPECT_EQ(CommandLineFromArguments(4, split), "/my puzzles/one two.xsb");
  // An empty argument still takes its place between the spaces.
  const char* const withEmpty[] = {"kistrel", "a", "", "b"};
  EXPECT_EQ(CommandLineFromArguments(4, withEmpty), "a  b");
}

TEST(CommandLinePuzzle, TheWholeLineIsOnePathAndALeadingQuoteDropsBothEnds) {
  struct Case {
    std::string_view line;
    std::string_view path;
  };
  const Case cases[] = {
      {"/puzzles/one.xsb", "/puzzles/one.xsb"},
      {"/my puzzles/one two.xsb", "/my puzzles/one two.xsb"},    // spaces stay, nothing is split
      {"\"/my puzzles/one two.xsb\"", "/my puzzles/one two.xsb"},
      {"\"/my puzzles/one.xsb", "/my puzzles/one.xs"},          // no closing quote: the last character goes
      {"/a/b.xsb\"", "/a/b.xsb\""},                              // a quote only at the end stays
      {"\"", ""},
      {"\"\"", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const CommandLinePuzzle puzzle = PuzzlePathFromCommandLine(c.line);
    EXPECT_EQ(puzzle.path, c.path) << c.line;
    EXPECT_FALSE(puzzle.tooLong) << c.line;
  }
}

TEST(CommandLinePuzzle, APathLongerThan259CharactersIsRefused) {
  const std::string longest(259, 'p');
  EXPECT_EQ(PuzzlePathFromCommandLine(longest).path, longest);
  EXPECT_FALSE(PuzzlePathFromCommandLine(longest).tooLong);
  // The quotes do not count against the limit; the path inside them does.
  EXPECT_EQ(PuzzlePathFromCommandLine("\"" + longest + "\"").path, longest);

  const CommandLinePuzzle refused = PuzzlePathFromCommandLine(longest + "p");
  EXPECT_TRUE(refused.tooLong);
  EXPECT_EQ(refused.path, "");
  EXPECT_TRUE(PuzzlePathFromCommandLine("\"" + longest + "pp").tooLong);
}

// --version and --help answer only as the whole line, and only while no
// file of that name is there to be opened instead.
TEST(CommandLineOptions, AnswerOnlyAsTheWholeLineWithoutAFileOfThatName) {
  const auto none = [](std::string_view) { return false; };
  const auto all = [](std::string_view) { return true; };
  EXPECT_EQ(OptionText("--version", none), "Kistrel 0.18\n");
  ASSERT_TRUE(OptionText("--help", none).has_value());
  EXPECT_TRUE(OptionText("--help", none)->starts_with("Usage: kistrel [PUZZLE]\n"));
  EXPECT_TRUE(OptionText("--help", none)->ends_with("\n"));
  for (std::string_view line : {"", "--version x", " --version", "\"--version\"", "-v", "--HELP", "-h", "/a.xsb"}) {
    EXPECT_EQ(OptionText(line, none), std::nullopt) << line;
  }
  EXPECT_EQ(OptionText("--version", all), std::nullopt);
  EXPECT_EQ(OptionText("--help", all), std::nullopt);
}

TEST(CommandLineOptions, AFileOfThatNameInTheWorkingFolderWins) {
  test_support::TempFolder folder;
  const test_support::WorkingFolder here(folder.path());
  EXPECT_TRUE(OptionText("--help").has_value());
  folder.write("--help", "a puzzle");
  EXPECT_EQ(OptionText("--help"), std::nullopt);
  EXPECT_TRUE(OptionText("--version").has_value());
}

}  // namespace
}  // namespace kistrel
