// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/FileReplacement.h"
#include "support/Leftovers.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using test_support::TempFolder;

// Exercises whole-file replacement on a real file system. Some tests call replaceFile and read the
// result back, others drive a FileReplacement by hand through append, flush and install, and the
// rest check how temporaries are named, recognised and cleared away. The sorted listing from
// namesIn is the check for strays: comparing a whole folder catches a leftover temporary under
// whatever name it has. It sorts because directory_iterator gives entries in no particular order.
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
  // Empty content is still a replacement: a writer that skipped it for want of bytes would leave
  // the 14 characters written just before.
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), ""));
  EXPECT_EQ(folder.read("a.txt"), "");
  const std::string big(300'000, 'b');  // more than one piece of the writer
  ASSERT_TRUE(replaceFile(folder.file("a.txt"), big));
  EXPECT_EQ(folder.read("a.txt"), big);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileReplacement, AFailedWriteKeepsWhatStoodThere) {
  TempFolder folder;
  // The parent folder does not exist and must not be made on the way; the listing at the end would
  // show it.
  EXPECT_FALSE(replaceFile(folder.file("missing/a.txt"), "x"));
  // A folder standing where the file should go cannot be replaced.
  std::filesystem::create_directory(folder.path() / "taken");
  // The file inside makes the folder non-empty, and reading it back shows that the failed write
  // did not clear the folder out.
  folder.write("taken/keep", "keep");
  EXPECT_FALSE(replaceFile(folder.file("taken"), "x"));
  EXPECT_EQ(folder.read("taken/keep"), "keep");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"taken"});
}

TEST(FileReplacement, AReplacementNeverInstalledLeavesTheTargetAlone) {
  TempFolder folder;
  const std::string path = folder.write("a.txt", "old");
  {
    // The inner block destroys the replacement before the checks, so the listing shows what is
    // left once its destructor has run without an install.
    FileReplacement replacement(path);
    ASSERT_TRUE(replacement.append("new"));
    ASSERT_TRUE(replacement.flush());
  }
  EXPECT_EQ(folder.read("a.txt"), "old");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileReplacement, ATemporaryLeftByAKilledWriteGoesWithTheNextWriteOfThatFile) {
  // Clearing a leftover must not depend on the target: the first round creates the file, the
  // second replaces one.
  for (const bool targetExists : {false, true}) {
    TempFolder folder;
    const std::string path = folder.file("level.slt");
    if (targetExists) folder.write("level.slt", "old");
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // replaceFile runs.
    std::ofstream(test_support::leftoverTemporaryOf(path)) << "half a fi";
    ASSERT_TRUE(replaceFile(path, "new"));
    EXPECT_EQ(folder.read("level.slt"), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"level.slt"}) << targetExists;
  }
  TempFolder folder;
  const std::string path = folder.file("cfg.ini");
  std::ofstream(test_support::leftoverTemporaryOf(path)) << "Top:";
  // A temporary of a process still running is its write going on; one of
  // another file is that file's.
  const std::string running = temporaryPathFor(path, 1, 0);
  // Process 1 lives as long as the system does, so a temporary carrying its number counts as a
  // write still going on.
  std::ofstream(running) << "Top:1";
  std::ofstream(test_support::leftoverTemporaryOf(folder.file("other.ini"))) << "Top:2";
  removeLeftoverTemporaries(path);
  // Three files were made and cfg.ini itself never was: its leftover goes, two stay. The count
  // does not say which, so the next check names one.
  EXPECT_EQ(namesIn(folder.path()).size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(running));
}

// Each write names its temporary anew: two writers of one file, in one
// process or two, never share one.
TEST(FileReplacement, TemporaryNamesAreTheWritersOwn) {
  const std::string a = temporaryPathFor("/f/cfg.ini", 100, 0);
  EXPECT_EQ(std::filesystem::path(a).filename().string().size(), 34u);
  EXPECT_TRUE(std::filesystem::path(a).filename().string().starts_with(temporaryNameStart("cfg.ini")));
  // The temporary stands in the target's own folder and so on its file system, which matters
  // because a rename cannot cross file systems.
  EXPECT_EQ(a.substr(0, 3), "/f/");
  EXPECT_NE(a, temporaryPathFor("/f/cfg.ini", 101, 0));
  EXPECT_NE(a, temporaryPathFor("/f/cfg.ini", 100, 1));
  // One name begins with the other, yet the starts must differ, or clearing up for cfg.ini could
  // take the temporaries of cfg.ini2.
  EXPECT_NE(temporaryNameStart("cfg.ini"), temporaryNameStart("cfg.ini2"));
  // Temporaries of this process, left or not, are not taken for leftovers.
  const std::string own = std::filesystem::path(temporaryPathFor("/f/cfg.ini", ::getpid(), 3)).filename();
  EXPECT_FALSE(isLeftoverTemporary(own, "cfg.ini"));
  const std::string gone = std::filesystem::path(test_support::leftoverTemporaryOf("/f/cfg.ini")).filename();
  EXPECT_TRUE(isLeftoverTemporary(gone, "cfg.ini"));
  EXPECT_FALSE(isLeftoverTemporary(gone, "other.ini"));
  // The whole name has to match, not just its start: one extra character makes it a stranger's
  // file.
  EXPECT_FALSE(isLeftoverTemporary(gone + "x", "cfg.ini"));
}

TEST(FileReplacement, TheLongestNameAFolderHoldsCanBeWritten) {
  TempFolder folder;
  // Common file systems allow 255 bytes in a name. A temporary named by adding to the target's
  // name would not fit: 8 more characters are too many for the shorter length, 1 for the longer.
  for (const std::size_t length : {248u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".xsb";
    ASSERT_TRUE(replaceFile(folder.file(name), "puzzle")) << length;
    ASSERT_TRUE(replaceFile(folder.file(name), "again")) << length;
    EXPECT_EQ(folder.read(name), "again");
  }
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
  // A taken name does not use the replacement up: the same object, content intact, is installed
  // over the old file below.
  EXPECT_EQ(replacement.installIfAbsent(), FileReplacement::Placed::TargetExists);
  EXPECT_EQ(folder.read("old.xsb"), "old");
  ASSERT_TRUE(replacement.flush());
  // With ByCaller the flushing is done here by hand, in order: the content before the install, the
  // file system and the folder after it.
  ASSERT_TRUE(replacement.install(FileReplacement::Flush::ByCaller));
  EXPECT_TRUE(flushFileSystem(folder.path().string()));
  EXPECT_TRUE(flushFolder(folder.path().string()));
  EXPECT_EQ(folder.read("old.xsb"), "replaced");
  // The parentheses keep the comma between the names from splitting the macro's arguments.
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"new.xsb", "old.xsb"}));
}

// A symbolic link is written through: its final target takes the content,
// replaced beside it, and the link stays a link.
TEST(FileReplacement, WritesThroughSymbolicLinks) {
  namespace fs = std::filesystem;
  TempFolder folder;
  fs::create_directory(folder.path() / "shared");
  folder.write("shared/real.ini", "old");
  // A relative link resolves from the folder that holds it, not from the working folder.
  fs::create_symlink("shared/real.ini", folder.path() / "relative.ini");
  fs::create_symlink(folder.file("relative.ini"), folder.path() / "chain.ini");  // absolute, to a link
  fs::create_symlink("shared/new.slt", folder.path() / "dangling.slt");
  fs::create_symlink("loop.b", folder.path() / "loop.a");
  fs::create_symlink("loop.a", folder.path() / "loop.b");

  // Both links are followed: chain.ini to relative.ini to shared/real.ini. A path that is no link
  // comes back as given, even with nothing there, and a loop has no final target.
  EXPECT_EQ(writeTarget(folder.file("chain.ini")), folder.file("shared/real.ini"));
  EXPECT_EQ(writeTarget(folder.file("plain")), folder.file("plain"));
  EXPECT_EQ(writeTarget(folder.file("loop.a")), std::nullopt);

  ASSERT_TRUE(replaceFile(folder.file("relative.ini"), "through one link"));
  EXPECT_EQ(folder.read("shared/real.ini"), "through one link");
  ASSERT_TRUE(replaceFile(folder.file("chain.ini"), "through two"));
  EXPECT_EQ(folder.read("shared/real.ini"), "through two");
  ASSERT_TRUE(replaceFile(folder.file("dangling.slt"), "made where it points"));
  EXPECT_EQ(folder.read("shared/new.slt"), "made where it points");
  EXPECT_FALSE(replaceFile(folder.file("loop.a"), "nowhere to go"));

  // Renaming a temporary onto the link's own path would have turned the link into a plain file.
  for (const char* link : {"relative.ini", "chain.ini", "dangling.slt", "loop.a", "loop.b"}) {
    EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << link;
  }
  EXPECT_EQ(namesIn(folder.path() / "shared"), (std::vector<std::string>{"new.slt", "real.ini"}));
  EXPECT_EQ(namesIn(folder.path()).size(), 6u) << "the five links and the folder";
}

}  // namespace
}  // namespace kistrel
