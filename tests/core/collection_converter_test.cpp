// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CollectionConverter.h"
#include "core/FileReplacement.h"
#include "core/GameState.h"
#include "support/Leftovers.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using test_support::TempFolder;

struct ConvertCase {
  const char* name;
  const char* input;
  int puzzles;
  std::initializer_list<const char*> files;  // contents of set_1.xsb, set_2.xsb, ...
};

TEST(CollectionConverter, SeparatorCases) {
  const ConvertCase cases[] = {
      {"no separator gives no puzzle", "#@$.#\n", 0, {}},
      {"begins with a separator", ";1\n#@$.#\n", 1, {"#@$.#\r\nTitle:T 1\r\nAuthor:A\r\n"}},
      {"header before the first separator is dropped", "header\n;1\nrow1\n;2\nrow2",
       2, {"row1\r\nTitle:T 1\r\nAuthor:A\r\n", "row2\r\nTitle:T 2\r\nAuthor:A\r\n"}},
      {"separator as the last line", ";1\nrow\n;2\n", 2,
       {"row\r\nTitle:T 1\r\nAuthor:A\r\n", "Title:T 2\r\nAuthor:A\r\n"}},
      {"two separators in a row", ";1\n;2\nrow\n", 2,
       {"Title:T 1\r\nAuthor:A\r\n", "row\r\nTitle:T 2\r\nAuthor:A\r\n"}},
      {"separators after each puzzle shift by one", "p1\n;\np2\n;\n", 2,
       {"p2\r\nTitle:T 1\r\nAuthor:A\r\n", "Title:T 2\r\nAuthor:A\r\n"}},
      {"blank lines and title lines are copied", ";x\n\nTitle:own\r\n#\n", 1,
       {"\r\nTitle:own\r\n#\r\nTitle:T 1\r\nAuthor:A\r\n"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string input = folder.write("set.txt", c.input);
    const ConversionResult result = convertCollection(input, "A", "T");
    EXPECT_EQ(result.puzzlesWritten, c.puzzles) << c.name;
    EXPECT_FALSE(result.writeFailed) << c.name;
    EXPECT_FALSE(folder.exists("set_0.xsb")) << c.name;
    int number = 1;
    for (const char* expected : c.files) {
      EXPECT_EQ(folder.read("set_" + std::to_string(number) + ".xsb"), expected) << c.name;
      ++number;
    }
    EXPECT_FALSE(folder.exists("set_" + std::to_string(number) + ".xsb")) << c.name;
  }
}

// A line longer than 199 characters is read in pieces, and only the first
// piece of a line can be a separator: a long line of ";" begins one puzzle,
// and its other pieces are that puzzle's lines like any other.
TEST(CollectionConverter, OnlyTheFirstPieceOfALongLineCanBeASeparator) {
  TempFolder folder;
  const std::string semicolons(199, ';');
  const std::string input =
      folder.write("set.txt", semicolons + semicolons + ";;\n#@$.#\n" + semicolons + "\n" + "x" + semicolons + ";\n");
  const ConversionResult result = convertCollection(input, "A", "T");
  EXPECT_EQ(result.puzzlesWritten, 2);
  EXPECT_EQ(folder.read("set_1.xsb"), semicolons + "\r\n;;\r\n#@$.#\r\nTitle:T 1\r\nAuthor:A\r\n");
  EXPECT_EQ(folder.read("set_2.xsb"), "x" + semicolons.substr(1) + "\r\n;;\r\nTitle:T 2\r\nAuthor:A\r\n");
  EXPECT_FALSE(folder.exists("set_3.xsb"));
}

// The caller hears of every puzzle written and may stop the conversion
// there: what was written stays whole, puzzles that replace others
// included, and the rest of the input is left.
TEST(CollectionConverter, AConversionIsFollowedAndStoppedAfterAnyPuzzle) {
  TempFolder folder;
  std::string collection;
  for (int n = 1; n <= 6; ++n) collection += ";\n#@$.#\n";
  const std::string input = folder.write("set.txt", collection);
  std::vector<int> told;
  const ConversionResult whole = convertCollection(input, "A", "T", [&](int written) {
    told.push_back(written);
    return true;
  });
  EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(whole.cancelled);
  // Again, over the files of the first run, and stopped at the third.
  folder.write("set.txt", collection + "#\n");
  told.clear();
  const ConversionResult stopped = convertCollection(input, "A", "New", [&](int written) {
    told.push_back(written);
    return written < 3;
  });
  EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_FALSE(stopped.writeFailed);
  EXPECT_EQ(stopped.puzzlesWritten, 3);
  for (int n = 1; n <= 6; ++n) {
    const std::string title = n <= 3 ? "New" : "T";
    EXPECT_EQ(folder.read("set_" + std::to_string(n) + ".xsb"),
              "#@$.#\r\nTitle:" + title + " " + std::to_string(n) + "\r\nAuthor:A\r\n") << n;
  }
}

TEST(CollectionConverter, ConverterTitleWinsWhenRead) {
  TempFolder folder;
  const std::string input = folder.write("set.txt", ";1\nTitle:Own\n#@$.#\n");
  convertCollection(input, "Ann", "");
  GameState game{};
  game.reset();
  game.readPuzzle(folder.file("set_1.xsb"));
  EXPECT_EQ(game.titleText(), " 1");
  EXPECT_EQ(game.authorText(), "Ann");
  EXPECT_EQ(game.cell(1, 2), '@');
}

// The base is cut at the last "." of the file name only: a dot in a folder
// name leaves the whole path as the base, and nothing outside the input's
// folder changes.
TEST(CollectionConverter, NamesComeFromTheFileNameCutAtItsLastDot) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "my.puzzles");
  folder.write("my_0.xsb", "header of another collection");
  folder.write("my_1.xsb", "another puzzle");
  folder.write("my_1.slt", "R\r\nR\r\nR\r\nR");
  const std::string input = folder.write("my.puzzles/collection", ";\n#\n");
  const std::string dotted = folder.write("my.puzzles/set.v2.txt", ";\n#\n");
  EXPECT_EQ(convertCollection(input, "", "").puzzlesWritten, 1);
  EXPECT_EQ(convertCollection(dotted, "", "").puzzlesWritten, 1);
  EXPECT_TRUE(folder.exists("my.puzzles/collection_1.xsb"));
  EXPECT_TRUE(folder.exists("my.puzzles/set.v2_1.xsb"));
  EXPECT_EQ(folder.read("my_0.xsb"), "header of another collection");
  EXPECT_EQ(folder.read("my_1.xsb"), "another puzzle");
  EXPECT_EQ(folder.read("my_1.slt"), "R\r\nR\r\nR\r\nR");
}

TEST(CollectionConverter, SecondRunReplacesAndStaleHeaderGoes) {
  TempFolder folder;
  folder.write("set_0.xsb", "stale");
  folder.write("set_1.xsb", "old puzzle");
  folder.write("set_9.xsb", "untouched");
  const std::string input = folder.write("set.txt", ";\nnew\n");
  convertCollection(input, "A", "T");
  convertCollection(input, "A", "T");
  EXPECT_EQ(folder.read("set_1.xsb"), "new\r\nTitle:T 1\r\nAuthor:A\r\n");
  EXPECT_FALSE(folder.exists("set_0.xsb"));
  EXPECT_EQ(folder.read("set_9.xsb"), "untouched");
}

TEST(CollectionConverter, ReportsWhatCouldNotBeWritten) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "set_2.xsb");  // blocks that name
  folder.write("set_2.slt", "R\r\nR\r\nR\r\nR");
  const std::string input = folder.write("set.txt", ";\na\n;\nb\n;\nc\n");
  const ConversionResult result = convertCollection(input, "", "");
  EXPECT_EQ(result.puzzlesWritten, 2);
  EXPECT_TRUE(result.writeFailed);
  EXPECT_TRUE(folder.exists("set_3.xsb"));
  EXPECT_TRUE(folder.exists("set_2.slt")) << "nothing replaced the folder, so nothing beside it goes";
  EXPECT_EQ(convertCollection(folder.file("absent.txt"), "", "").puzzlesWritten, 0);
}

// A puzzle file written anew with another board loses the solutions of the
// puzzle that stood there before, as when a puzzle is saved; other solution
// files stay.
TEST(CollectionConverter, APuzzleWithAnotherBoardLosesTheSolutionsBesideIt) {
  TempFolder folder;
  folder.write("set_1.xsb", "#@$.#\r\nTitle:old\r\n");
  folder.write("set_1.slt", "R\r\nR\r\nR\r\nR");
  folder.write("set_2.slt", "R\r\nR\r\nR\r\nR");  // its puzzle file is gone
  folder.write("set_3.slt", "u\r\nu\r\nu\r\nu");
  folder.write("set_0.slt", "d\r\nd\r\nd\r\nd");
  const std::string input = folder.write("set.txt", ";\n#@ $.#\n;\n#@$.#\n");
  EXPECT_EQ(convertCollection(input, "A", "T").puzzlesWritten, 2);
  EXPECT_EQ(folder.read("set_1.xsb"), "#@ $.#\r\nTitle:T 1\r\nAuthor:A\r\n");
  EXPECT_EQ(folder.read("set_2.xsb"), "#@$.#\r\nTitle:T 2\r\nAuthor:A\r\n");
  EXPECT_FALSE(folder.exists("set_1.slt"));
  EXPECT_FALSE(folder.exists("set_2.slt"));
  EXPECT_FALSE(folder.exists("set_0.slt"));
  EXPECT_TRUE(folder.exists("set_3.slt"));
}

// Converting a collection again, to mend a title or an author or a comment,
// keeps the solutions of every puzzle whose board rows stay as they were;
// a puzzle whose board changed loses them.
TEST(CollectionConverter, AReconversionKeepsTheSolutionsOfUnchangedBoards) {
  TempFolder folder;
  const std::string input = folder.write("set.txt", ";1\n#####\n#@$.#\n#####\n;2\n#@$ .#\n;3\n#@$.#\n");
  ASSERT_EQ(convertCollection(input, "Ann", "Old").puzzlesWritten, 3);
  for (const char* name : {"set_1.slt", "set_2.slt", "set_3.slt"}) folder.write(name, "R\r\nR\r\nR\r\nR");
  folder.write("set.txt", ";1\ncomment\n#####\n\n#@$.#\n#####\nTitle:own\n;2\n#@ $.#\n;3\n#@$.##\n");
  ASSERT_EQ(convertCollection(input, "Bea", "New").puzzlesWritten, 3);
  EXPECT_EQ(folder.read("set_1.xsb"), "comment\r\n#####\r\n\r\n#@$.#\r\n#####\r\nTitle:own\r\nTitle:New 1\r\nAuthor:Bea\r\n");
  EXPECT_EQ(folder.read("set_1.slt"), "R\r\nR\r\nR\r\nR") << "same rows, title, author and comments changed";
  EXPECT_FALSE(folder.exists("set_2.slt")) << "the box moved";
  EXPECT_FALSE(folder.exists("set_3.slt")) << "a wall was added";
}

TEST(CollectionConverter, LongNamesAndLeftoversOfKilledWrites) {
  TempFolder folder;
  const std::string base = std::string(240, 'c');
  const std::string input = folder.write(base + ".txt", ";\n#@$.#\n");
  folder.write(std::filesystem::path(test_support::leftoverTemporaryOf(folder.file(base + "_1.xsb"))).filename().string(),
               "half");
  EXPECT_EQ(convertCollection(input, "", "").puzzlesWritten, 1);
  EXPECT_EQ(folder.read(base + "_1.xsb"), "#@$.#\r\nTitle: 1\r\nAuthor:\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 2) << "the input and its one puzzle";
}

// Memory in use by this process (resident, in kB), and its peak since the
// last reset.
long statusField(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  long value = -1;
  while (status >> word) {
    if (word == field) status >> value;
  }
  return value;
}
long resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return statusField("VmRSS:");
}
long peakMemoryKb() { return statusField("VmHWM:"); }

// The input streams through: a collection far larger than any buffer, here
// one puzzle of 64 MB of lines and a line of a megabyte, is split without
// holding it in memory, each long line in its 199-character pieces.
TEST(CollectionConverter, ALargeCollectionIsSplitInConstantMemory) {
  TempFolder folder;
  const std::string input = folder.file("big.txt");
  {
    std::ofstream out(input, std::ios::binary);
    out << ";\n";
    const std::string row = std::string(60, '#') + "\n";
    for (int i = 0; i < (64 << 20) / 61; ++i) out << row;
    out << std::string(1 << 20, '-') << "\n;\n#@$.#\n";
  }
  const long startKb = resetPeakMemory();
  const ConversionResult result = convertCollection(input, "", "");
  const long grownKb = peakMemoryKb() - startKb;
  EXPECT_EQ(result.puzzlesWritten, 2);
  EXPECT_LT(grownKb, 16 * 1024) << "memory in use rose by " << grownKb << " kB";
  EXPECT_EQ(std::filesystem::file_size(folder.file("big_1.xsb")),
            (64u << 20) / 61 * 62 + ((1u << 20) / 199 + 1) * 2 + (1u << 20) + 19);
  EXPECT_EQ(folder.read("big_2.xsb"), "#@$.#\r\nTitle: 2\r\nAuthor:\r\n");
}

TEST(CollectionConverter, LongDialogTitleIsBoundWhenRead) {
  TempFolder folder;
  const std::string input = folder.write("set.txt", ";\n@\n");
  convertCollection(input, "", std::string(79, 'x'));
  EXPECT_NE(folder.read("set_1.xsb").find("Title:" + std::string(79, 'x') + " 1\r\n"),
            std::string::npos);
  GameState game{};
  game.reset();
  game.readPuzzle(folder.file("set_1.xsb"));
  EXPECT_EQ(game.titleText(), std::string(79, 'x'));
}

}  // namespace
}  // namespace kistrel
