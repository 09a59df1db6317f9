#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kistrel
