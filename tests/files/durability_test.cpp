// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "assist/SolutionFile.h"
#include "core/CollectionConverter.h"
#include "core/GameState.h"
#include "files/FileCallJournal.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// What a power cut may leave depends on the order in which contents, names
// and folders reach the disk. These tests read that order off the program's
// own calls: every writer gives a file its name only once the content is
// flushed, flushes the folder afterwards, and a puzzle that replaces another
// removes the old solutions, and flushes that, before it takes the name.
namespace kistrel {
namespace {

using test_support::FileCall;
using test_support::fileCalls;
using Kind = FileCall::Kind;

std::string canonicalFolderOf(const std::string& path) {
  return std::filesystem::canonical(std::filesystem::path(path).parent_path()).string();
}

std::optional<std::size_t> lastNaming(const std::string& target) {
  const auto& calls = fileCalls();
  for (std::size_t i = calls.size(); i-- > 0;) {
    if (calls[i].kind == Kind::Name && calls[i].path == target) return i;
  }
  return std::nullopt;
}

// The target took its name with its content already on the disk, and the
// folder holding the new name was flushed afterwards.
void expectNamedDurably(const std::string& target) {
  SCOPED_TRACE(target);
  const auto named = lastNaming(target);
  ASSERT_TRUE(named.has_value()) << "never named";
  const auto& calls = fileCalls();
  const ino_t inode = calls[*named].inode;
  bool contentFlushed = false;
  for (std::size_t i = 0; i < *named; ++i) {
    contentFlushed |= calls[i].kind == Kind::FlushAll || (calls[i].kind == Kind::FlushFile && calls[i].inode == inode);
  }
  EXPECT_TRUE(contentFlushed) << "named before its content was flushed";
  bool folderFlushed = false;
  for (std::size_t i = *named + 1; i < calls.size(); ++i) {
    folderFlushed |= calls[i].kind == Kind::FlushFolder && calls[i].path == canonicalFolderOf(target);
  }
  EXPECT_TRUE(folderFlushed) << "folder not flushed after the name";
}

// `removed` went, and its removal reached the disk, before `target` took
// its name.
void expectRemovedBeforeNaming(const std::string& removed, const std::string& target) {
  SCOPED_TRACE(removed + " before " + target);
  const auto named = lastNaming(target);
  ASSERT_TRUE(named.has_value());
  const auto& calls = fileCalls();
  std::optional<std::size_t> unlinked;
  for (std::size_t i = 0; i < *named; ++i) {
    if (calls[i].kind == Kind::Unlink && calls[i].path == removed) unlinked = i;
  }
  ASSERT_TRUE(unlinked.has_value()) << "not removed before the name was taken";
  bool flushedBetween = false;
  for (std::size_t i = *unlinked + 1; i < *named; ++i) {
    flushedBetween |= calls[i].kind == Kind::FlushFolder && calls[i].path == canonicalFolderOf(removed);
  }
  EXPECT_TRUE(flushedBetween) << "removal not flushed before the name was taken";
}

GameState solvedCorridor() {
  GameState game = test::gameFrom({"#####", "#@$.#", "#####"});
  EXPECT_TRUE(test::play(game, "R"));
  EXPECT_TRUE(game.isSolved());
  return game;
}

struct WriterCase {
  const char* name;
  // Files present before the write, as name and content.
  std::vector<std::pair<std::string, std::string>> before;
  // The write, given the folder.
  std::function<void(const test_support::TempFolder&)> write;
  std::vector<std::string> named;  // the files it must name durably
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

class DurableWrite : public ::testing::TestWithParam<WriterCase> {};

TEST_P(DurableWrite, NamesOnlyFlushedContentAndFlushesTheFolder) {
  const WriterCase& c = GetParam();
  const test_support::TempFolder folder;
  for (const auto& [name, content] : c.before) folder.write(name, content);
  test_support::clearFileCalls();
  c.write(folder);
  for (const std::string& name : c.named) expectNamedDurably(folder.file(name));
}

const WriterCase kWriters[] = {
    {"NewCfgIni", {}, [](const auto& f) { WriteSettings(Settings{1, 2, 3, 4}, f.file("cfg.ini")); }, {"cfg.ini"}},
    {"CfgIniReplaced",
     {{"cfg.ini", "Top:1"}},
     [](const auto& f) { WriteSettings(Settings{1, 2, 3, 4}, f.file("cfg.ini")); },
     {"cfg.ini"}},
    {"SolutionFileCreated",
     {},
     [](const auto& f) { EXPECT_EQ(UpdateSolutionFile(solvedCorridor(), f.file("p.xsb")), SolutionUpdate::Created); },
     {"p.slt"}},
    {"SolutionFileRewritten",
     {{"p.slt", "rlR\r\nrlR\r\nrlR\r\nrlR"}},
     [](const auto& f) { EXPECT_EQ(UpdateSolutionFile(solvedCorridor(), f.file("p.xsb")), SolutionUpdate::Rewritten); },
     {"p.slt"}},
    {"NewPuzzle",
     {},
     [](const auto& f) { EXPECT_TRUE(test::gameFrom({"#####", "#@$.#", "#####"}).writePuzzle(f.file("p.xsb"))); },
     {"p.xsb"}},
    {"ConvertedPuzzleReplaced",
     {{"set.txt", ";1\r\n#@$.#\r\n;2\r\n#@$.#\r\n;3\r\n#@$.#\r\n"}, {"set_2.xsb", "old"}},
     [](const auto& f) { EXPECT_EQ(convertCollection(f.file("set.txt"), "A", "T").puzzlesWritten, 3); },
     {"set_2.xsb"}},
};

INSTANTIATE_TEST_SUITE_P(EveryWriter, DurableWrite, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// Save as over a puzzle with solutions: the new puzzle is on the disk, then
// the old solutions are gone from it, and only then is the name taken.
TEST(DurableWrite, ASavedPuzzleNeverTakesItsNameBesideTheOldSolutions) {
  const test_support::TempFolder folder;
  folder.write("p.xsb", "#####\r\n#@$.#\r\n#####\r\nAuthor:\r\nTitle:old");
  folder.write("p.slt", "R\r\nR\r\nR\r\nR");
  test_support::clearFileCalls();
  GameState game = test::gameFrom({"######", "#@ $.#", "######"});
  ASSERT_TRUE(game.writePuzzle(folder.file("p.xsb")));
  expectNamedDurably(folder.file("p.xsb"));
  expectRemovedBeforeNaming(folder.file("p.slt"), folder.file("p.xsb"));
  EXPECT_FALSE(folder.exists("p.slt"));
}

// A converted puzzle under a name that is free takes it at once with its
// whole content, and is on the disk, the folder too, before the conversion
// returns.
TEST(DurableWrite, ConvertedPuzzlesUnderNewNamesAreOnTheDiskWhenTheConversionReturns) {
  const test_support::TempFolder folder;
  folder.write("set.txt", ";1\r\n#@$.#\r\n;2\r\n#@$.#\r\n");
  test_support::clearFileCalls();
  EXPECT_EQ(convertCollection(folder.file("set.txt"), "A", "T").puzzlesWritten, 2);
  const auto& calls = fileCalls();
  for (const char* name : {"set_1.xsb", "set_2.xsb"}) {
    SCOPED_TRACE(name);
    const auto named = lastNaming(folder.file(name));
    ASSERT_TRUE(named.has_value());
    std::optional<std::size_t> flushedAll;
    for (std::size_t i = *named + 1; i < calls.size() && !flushedAll; ++i) {
      if (calls[i].kind == Kind::FlushAll) flushedAll = i;
    }
    ASSERT_TRUE(flushedAll.has_value()) << "not flushed before the conversion returned";
    bool folderFlushed = false;
    for (std::size_t i = *flushedAll; i < calls.size(); ++i) {
      folderFlushed |= calls[i].kind == Kind::FlushFolder && calls[i].path == canonicalFolderOf(folder.file(name));
    }
    EXPECT_TRUE(folderFlushed);
  }
}

// The converter's rule for old solutions is Save as's, for a puzzle it
// replaces and for one that only finds old solutions under its name.
TEST(DurableWrite, AConvertedPuzzleNeverTakesItsNameBesideOldSolutions) {
  const test_support::TempFolder folder;
  folder.write("set.txt", ";1\r\n#@$.#\r\n;2\r\n#@$.#\r\n");
  folder.write("set_1.xsb", "old");
  folder.write("set_1.slt", "R\r\nR\r\nR\r\nR");
  folder.write("set_2.slt", "R\r\nR\r\nR\r\nR");
  test_support::clearFileCalls();
  EXPECT_EQ(convertCollection(folder.file("set.txt"), "A", "T").puzzlesWritten, 2);
  for (const char* number : {"1", "2"}) {
    const std::string puzzle = folder.file(std::string("set_") + number + ".xsb");
    expectNamedDurably(puzzle);
    expectRemovedBeforeNaming(folder.file(std::string("set_") + number + ".slt"), puzzle);
  }
}

}  // namespace
}  // namespace kistrel
