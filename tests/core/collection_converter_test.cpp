#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CollectionConverter.h"
#include "core/GameState.h"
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

TEST(CollectionConverter, NamesComeFromTheCutPath) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "my.puzzles");
  const std::string input = folder.write("my.puzzles/collection", ";\n#\n");
  EXPECT_EQ(convertCollection(input, "", "").puzzlesWritten, 1);
  EXPECT_TRUE(folder.exists("my_1.xsb"));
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
  const std::string input = folder.write("set.txt", ";\na\n;\nb\n;\nc\n");
  const ConversionResult result = convertCollection(input, "", "");
  EXPECT_EQ(result.puzzlesWritten, 2);
  EXPECT_TRUE(result.writeFailed);
  EXPECT_TRUE(folder.exists("set_3.xsb"));
  EXPECT_EQ(convertCollection(folder.file("absent.txt"), "", "").puzzlesWritten, 0);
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
