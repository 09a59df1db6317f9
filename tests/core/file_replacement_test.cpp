// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FileReplacement.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using test_support::TempFolder;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplacement, WritesANewFileAndReplacesAnOldOneWholeLeavingNothingElse) {
  TempFolder folder;
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), "first"));
  EXPECT_EQ(folder.read("a.txt"), "first");
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), "second, longer"));
  EXPECT_EQ(folder.read("a.txt"), "second, longer");
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), ""));
  EXPECT_EQ(folder.read("a.txt"), "");
  const std::string big(300'000, 'b');  // more than one piece of the writer
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), big));
  EXPECT_EQ(folder.read("a.txt"), big);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileReplacement, AFailedWriteKeepsWhatStoodThere) {
  TempFolder folder;
  EXPECT_FALSE(replaceFile(folder.file("missing/a.txt"), "x"));
  // A folder standing where the file should go cannot be replaced.
  std::filesystem::create_directory(folder.path() / "taken");
  folder.write("taken/keep", "keep");
  EXPECT_FALSE(replaceFile(folder.file("taken"), "x"));
  EXPECT_EQ(folder.read("taken/keep"), "keep");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"taken"});
}

TEST(FileReplacement, AReplacementNeverInstalledLeavesTheTargetAlone) {
  TempFolder folder;
  const std::string path = folder.write("a.txt", "old");
  {
    FileReplacement replacement(path);
    ASSERT_TRUE(replacement.append("new"));
    ASSERT_TRUE(replacement.flush());
  }
  EXPECT_EQ(folder.read("a.txt"), "old");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileReplacement, ATemporaryLeftByAKilledWriteGoesWithTheNextWriteOfThatFile) {
  for (const bool targetExists : {false, true}) {
    TempFolder folder;
    const std::string path = folder.file("level.slt");
    if (targetExists) folder.write("level.slt", "old");
    std::ofstream(temporaryPathFor(path)) << "half a fi";
    ASSERT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(folder.read("level.slt"), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"level.slt"}) << targetExists;
  }
  TempFolder folder;
  const std::string path = folder.file("cfg.ini");
  std::ofstream(temporaryPathFor(path)) << "Top:";
  removeLeftoverTemporary(path);
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(FileReplacement, TheLongestNameAFolderHoldsCanBeWritten) {
  TempFolder folder;
  for (const std::size_t length : {248u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".xsb";
    ASSERT_TRUE(replaceFile(folder.file(name), "puzzle")) << length;
    ASSERT_TRUE(replaceFile(folder.file(name), "again")) << length;
    EXPECT_EQ(folder.read(name), "again");
  }
  EXPECT_EQ(std::filesystem::path(temporaryPathFor(folder.file(std::string(251, 'n') + ".xsb"))).filename().string().size(),
            18u);
  EXPECT_EQ(namesIn(folder.path()).size(), 2u);
}

TEST(FileReplacement, InstallIfAbsentTakesOnlyAFreeName) {
  TempFolder folder;
  FileReplacement fresh(folder.file("new.xsb"));
  ASSERT_TRUE(fresh.append("fresh"));
  EXPECT_EQ(fresh.installIfAbsent(), FileReplacement::Placed::Done);
  EXPECT_EQ(folder.read("new.xsb"), "fresh");

  const std::string taken = folder.write("old.xsb", "old");
  FileReplacement replacement(taken);
  ASSERT_TRUE(replacement.append("replaced"));
  EXPECT_EQ(replacement.installIfAbsent(), FileReplacement::Placed::TargetExists);
  EXPECT_EQ(folder.read("old.xsb"), "old");
  ASSERT_TRUE(replacement.flush());
  ASSERT_TRUE(replacement.install(FileReplacement::Flush::ByCaller));
  EXPECT_TRUE(flushFileSystem(folder.path().string()));
  EXPECT_TRUE(flushFolder(folder.path().string()));
  EXPECT_EQ(folder.read("old.xsb"), "replaced");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"new.xsb", "old.xsb"}));
}

}  // namespace
}  // namespace kistrel
