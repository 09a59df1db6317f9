// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "assist/SolutionFile.h"
#include "core/CollectionConverter.h"
#include "core/GameState.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// Files kept as symbolic links, as dotfile managers and shared puzzle
// folders make them: every writer writes through the link to its target,
// and the link stays.
namespace kistrel {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

GameState solvedCorridor(std::string_view letters) {
  GameState game = test::gameFrom({"######", "#@ $.#", "######"});
  EXPECT_TRUE(test::play(game, letters));
  EXPECT_TRUE(game.isSolved());
  return game;
}

struct LinkCase {
  const char* name;
  const char* link;    // in the folder, pointing into "shared/"
  const char* target;  // what it points to, in "shared/"
  std::function<void(const TempFolder&)> write;
  std::string written;  // what the target holds afterwards
};

TEST(WrittenThroughLinks, EveryWriterReplacesTheLinksTargetAndKeepsTheLink) {
  const LinkCase cases[] = {
      {"cfg.ini", "cfg.ini", "cfg.ini", [](const TempFolder& f) { WriteSettings(Settings{1, 2, 3, 4}, f.file("cfg.ini")); },
       SettingsText(Settings{1, 2, 3, 4})},
      {"solution file created", "p.slt", "missing.slt",
       [](const TempFolder& f) { EXPECT_EQ(UpdateSolutionFile(solvedCorridor("rR"), f.file("p.xsb")), SolutionUpdate::Created); },
       "rR\r\nrR\r\nrR\r\nrR"},
      {"solution file rewritten", "p.slt", "p.slt",
       // "old" holds no stored solution: every line is beaten.
       [](const TempFolder& f) { EXPECT_EQ(UpdateSolutionFile(solvedCorridor("rR"), f.file("p.xsb")), SolutionUpdate::Rewritten); },
       "rR\r\nrR\r\nrR\r\nrR\r\n"},
      {"puzzle saved", "p.xsb", "p.xsb",
       [](const TempFolder& f) { EXPECT_TRUE(test::gameFrom({"#####", "#@$.#", "#####"}).writePuzzle(f.file("p.xsb"))); },
       "#####\r\n#@$.#\r\n#####\r\nAuthor:\r\nTitle:"},
      {"puzzle converted", "set_1.xsb", "set_1.xsb",
       [](const TempFolder& f) {
         f.write("set.txt", ";\n#@$.#\n");
         EXPECT_EQ(convertCollection(f.file("set.txt"), "A", "T").puzzlesWritten, 1);
       },
       "#@$.#\r\nTitle:T 1\r\nAuthor:A\r\n"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::create_directory(folder.path() / "shared");
    if (std::string_view(c.target) != "missing.slt") folder.write(std::string("shared/") + c.target, "old");
    fs::create_symlink(std::string("shared/") + c.target, folder.path() / c.link);
    c.write(folder);
    EXPECT_TRUE(fs::is_symlink(folder.path() / c.link));
    EXPECT_EQ(folder.read(std::string("shared/") + c.target), c.written);
    std::size_t shared = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path() / "shared")) ++shared;
    EXPECT_EQ(shared, 1u) << "nothing but the target beside it";
  }
}

// A puzzle file kept as a link is replaced at its target, where the target's
// own solution file lies: those are solutions of the old board there, and
// they go with it as the ones beside the link do, unless the board stays.
TEST(WrittenThroughLinks, APuzzleReplacedThroughALinkTakesTheOldSolutionsBesideTheTargetAway) {
  struct TargetCase {
    const char* name;
    const char* link;
    std::function<bool(const TempFolder&)> write;
    bool solutionsStay;
  };
  const auto converted = [](std::string_view collection) {
    return [collection](const TempFolder& f) {
      f.write("set.txt", collection);
      const ConversionResult result = convertCollection(f.file("set.txt"), "A", "T");
      return result.puzzlesWritten == 1 && !result.writeFailed;
    };
  };
  const TargetCase cases[] = {
      {"puzzle saved", "p.xsb",
       [](const TempFolder& f) { return test::gameFrom({"######", "#@ $.#", "######"}).writePuzzle(f.file("p.xsb")); },
       false},
      {"puzzle converted", "set_1.xsb", converted(";\n######\n#@ $.#\n######\n"), false},
      {"puzzle converted again, board unchanged", "set_1.xsb", converted(";\n#####\n#@$.#\n#####\n"), true},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::create_directory(folder.path() / "shared");
    folder.write("shared/p.xsb", "#####\n#@$.#\n#####\n");
    folder.write("shared/p.slt", "R\r\nR\r\nR\r\nR");
    fs::create_symlink("shared/p.xsb", folder.path() / c.link);
    EXPECT_TRUE(c.write(folder));
    EXPECT_TRUE(fs::is_symlink(folder.path() / c.link));
    EXPECT_EQ(folder.exists("shared/p.slt"), c.solutionsStay);
  }
}

}  // namespace
}  // namespace kistrel
