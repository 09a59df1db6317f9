// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PlayerPuzzles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/TempFolder.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(InstallLayout, IsReadFromTheFileBesideTheExecutableWithPathsFromItsFolder) {
  test_support::TempFolder root;
  fs::create_directories(root.path() / "lib/kistrel");
  const std::string executable = root.file("lib/kistrel/kistrel");
  EXPECT_FALSE(ReadInstallLayout(executable)) << "a copy where it was built has no file";

  root.write("lib/kistrel/installation.ini", "Puzzles:../../share/games/kistrel/puzzles\r\n");
  const std::optional<InstallLayout> layout = ReadInstallLayout(executable);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->programFolder, (fs::canonical(root.path()) / "lib/kistrel").string());
  EXPECT_EQ(layout->puzzles, (fs::canonical(root.path()) / "share/games/kistrel/puzzles").string());

  root.write("lib/kistrel/installation.ini", "Puzzles:\n");
  EXPECT_FALSE(ReadInstallLayout(executable)) << "no folder named";
  root.write("lib/kistrel/installation.ini", std::string(20000, 'x'));
  EXPECT_FALSE(ReadInstallLayout(executable)) << "not ours";
}

// Installed in ~/.local, the player's data folder ~/.local/share lies
// under the prefix: only the install's own folders are its.
TEST(InstallLayout, TheInstalledFoldersAreTheProgramsAndTheBundledPuzzlesOnly) {
  const std::optional<InstallLayout> home{{"/home/ann/.local/lib/kistrel", "/home/ann/.local/share/games/kistrel/puzzles"}};
  EXPECT_TRUE(IsInInstalledFolders(home, "/home/ann/.local/lib/kistrel/cfg.ini"));
  EXPECT_TRUE(IsInInstalledFolders(home, "/home/ann/.local/share/games/kistrel/puzzles/01.slt"));
  EXPECT_FALSE(IsInInstalledFolders(home, "/home/ann/.local/share/kistrel/puzzles/01.slt")) << "the player's copy";
  EXPECT_FALSE(IsInInstalledFolders(home, "/home/ann/.local/share/01.slt"));
  EXPECT_FALSE(IsInInstalledFolders(std::nullopt, "/usr/lib/kistrel/cfg.ini"));
}

TEST(InstallLayout, InsideAFolderMeansAtOrBelowIt) {
  EXPECT_TRUE(IsInsideFolder("/usr/share/kistrel/puzzles/a.xsb", "/usr"));
  EXPECT_TRUE(IsInsideFolder("/usr/share/kistrel", "/usr/share/kistrel/"));
  EXPECT_TRUE(IsInsideFolder("/usr/share/kistrel/../kistrel/x", "/usr/share/kistrel"));
  EXPECT_FALSE(IsInsideFolder("/usr-local/a", "/usr"));
  EXPECT_FALSE(IsInsideFolder("/home/ann/a.xsb", "/usr"));
  EXPECT_FALSE(IsInsideFolder("", "/usr"));
}

// Two releases of the bundled puzzles and a player's copy between them.
class PlayerCopy : public testing::Test {
 protected:
  std::string bundle(std::string_view name, std::string_view text) { return release.write(name, text); }
  std::string update(std::string_view version) {
    UpdatePlayerPuzzles(release.path().string(), player.string(), version);
    return stamp();
  }
  std::string stamp() const {
    return test_support::readWholeFile((player / kReleaseStampName).string()).value_or("<none>");
  }
  std::string copied(std::string_view name) const {
    return test_support::readWholeFile((player / name).string()).value_or("<missing>");
  }

  test_support::TempFolder release;
  test_support::TempFolder home;
  fs::path player = home.path() / "data/kistrel/puzzles";
};

TEST_F(PlayerCopy, TheFirstStartCopiesEveryPuzzleAndStampsTheRelease) {
  bundle("B_next.xsb", "b1");
  bundle("a_start.xsb", "a1");
  bundle("readme.txt", "not a puzzle");
  EXPECT_EQ(update("1.0"), "Release:1.0\nB_next.xsb\na_start.xsb\n");
  EXPECT_EQ(namesIn(player), (std::set<std::string>{"a_start.xsb", "B_next.xsb", ".kistrel-release"}));
  EXPECT_EQ(copied("a_start.xsb"), "a1");
  // Nothing of the copy's making is left beside it, and the new folders are
  // the player's alone.
  EXPECT_EQ(namesIn(player.parent_path()), std::set<std::string>{"puzzles"});
  EXPECT_EQ(fs::status(home.path() / "data").permissions(), fs::perms::owner_all);
  // The game's own folder order: letters without regard to case.
  EXPECT_EQ(FirstPuzzleOf(player.string()), (player / "a_start.xsb").string());
}

TEST_F(PlayerCopy, ALaterReleaseAddsItsNewPuzzlesAndKeepsWhatThePlayerDid) {
  bundle("a_start.xsb", "a1");
  bundle("b_next.xsb", "b1");
  bundle("c_gone.xsb", "c1");
  update("1.0");
  fs::remove(player / "c_gone.xsb");
  std::ofstream(player / "b_next.xsb", std::ios::trunc) << "b changed by the player";
  std::ofstream(player / "e_mine.xsb") << "the player's own e";

  bundle("b_next.xsb", "b2");  // changed in the new release
  bundle("d_new.xsb", "d2");
  bundle("e_mine.xsb", "e2");  // new, but the player has a file of that name
  EXPECT_EQ(update("2.0"), "Release:2.0\na_start.xsb\nb_next.xsb\nc_gone.xsb\nd_new.xsb\ne_mine.xsb\n");
  EXPECT_EQ(copied("d_new.xsb"), "d2");
  EXPECT_FALSE(fs::exists(player / "c_gone.xsb")) << "deleted stays deleted";
  EXPECT_EQ(copied("b_next.xsb"), "b changed by the player");
  EXPECT_EQ(copied("e_mine.xsb"), "the player's own e");

  // The same release again changes nothing.
  fs::remove(player / "d_new.xsb");
  update("2.0");
  EXPECT_FALSE(fs::exists(player / "d_new.xsb"));
}

// A copy from before there were stamps, or a folder the player made, is
// taken as offered everything bundled now: nothing the player deleted
// comes back.
TEST_F(PlayerCopy, AFolderWithoutAStampGetsOneAndNothingElse) {
  bundle("a_start.xsb", "a1");
  bundle("b_next.xsb", "b1");
  fs::create_directories(player);
  std::ofstream(player / "b_next.xsb") << "kept";
  EXPECT_EQ(update("2.0"), "Release:2.0\na_start.xsb\nb_next.xsb\n");
  EXPECT_EQ(namesIn(player), (std::set<std::string>{"b_next.xsb", ".kistrel-release"}));
  EXPECT_EQ(copied("b_next.xsb"), "kept");
}

// Not the first name by its bytes ("B" before "a"), not a pipe or a folder
// that only looks like a puzzle, and a name with a line feed stays whole.
TEST(FirstPuzzle, IsTheFirstPuzzleFileInTheGamesFolderOrder) {
  test_support::TempFolder folder;
  folder.write("B_next.xsb", "");
  folder.write("a\nsplit.xsb", "");
  folder.write("01.txt", "");
  ASSERT_EQ(mkfifo(folder.file("0_pipe.xsb").c_str(), 0600), 0);
  fs::create_directory(folder.path() / "00_folder.xsb");
  EXPECT_EQ(FirstPuzzleOf(folder.path().string()), folder.file("a\nsplit.xsb"));
  EXPECT_EQ(FirstPuzzleOf(folder.file("missing")), "");
}

TEST(InstalledStart, OpensThePlayersCopyUnlessAnotherPuzzleIsNamed) {
  test_support::TempFolder root;
  fs::create_directories(root.path() / "share/puzzles");
  root.write("share/puzzles/b.xsb", "b");
  root.write("share/puzzles/a.xsb", "a");
  const InstallLayout layout{root.file("lib"), root.file("share/puzzles")};
  const std::string data = root.file("home/data");
  const UserEnvironment user{"", data, root.file("home")};
  const std::string copy = data + "/kistrel/puzzles";

  EXPECT_EQ(InstalledCommandLine(layout, user, ""), copy + "/a.xsb");
  EXPECT_EQ(InstalledCommandLine(layout, user, root.file("share/puzzles/b.xsb")), copy + "/b.xsb");
  EXPECT_EQ(InstalledCommandLine(layout, user, "\"" + root.file("share/puzzles/b.xsb") + "\""), copy + "/b.xsb");
  EXPECT_EQ(InstalledCommandLine(layout, user, "/elsewhere/a.xsb"), "/elsewhere/a.xsb");
  EXPECT_EQ(InstalledCommandLine(layout, user, "a.xsb"), "a.xsb") << "the working folder's, not the bundled one";
  EXPECT_EQ(InstalledCommandLine(layout, {"", "", ""}, ""), "") << "no home: no copy, no puzzle";
}

}  // namespace
}  // namespace kistrel
