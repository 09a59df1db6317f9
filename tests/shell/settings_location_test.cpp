// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FolderAccess.h"
#include "shell/Settings.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocation, BesideAWritableExecutableFolderOtherwiseInTheUsersConfigFolder) {
  struct Case {
    std::string_view name;
    SettingsSurroundings surroundings;
    std::string_view expected;
  };
  const Case cases[] = {
      {"writable folder: beside, whatever the environment", {"/opt/k/kistrel", true, "/c", "/h"}, "/opt/k/cfg.ini"},
      {"read-only: XDG_CONFIG_HOME", {"/usr/lib/kistrel/kistrel", false, "/c", "/h"}, "/c/kistrel/cfg.ini"},
      {"read-only: trailing separator", {"/usr/lib/kistrel/kistrel", false, "/c/", "/h"}, "/c/kistrel/cfg.ini"},
      {"read-only: unset XDG_CONFIG_HOME", {"/usr/lib/kistrel/kistrel", false, "", "/home/ann"},
       "/home/ann/.config/kistrel/cfg.ini"},
      {"read-only: relative XDG_CONFIG_HOME is ignored", {"/usr/lib/kistrel/kistrel", false, "conf", "/h"},
       "/h/.config/kistrel/cfg.ini"},
      {"read-only: no home either", {"/usr/lib/kistrel/kistrel", false, "", ""}, ""},
      {"read-only: a relative home is none", {"/usr/lib/kistrel/kistrel", false, "", "ann"}, ""},
      {"no executable path", {"", false, "/c", "/h"}, "/c/kistrel/cfg.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsFilePath(c.surroundings), c.expected) << c.name;
}

TEST(FolderAccess, OnlyAnExistingFolderTheProgramMayWriteIn) {
  test_support::TempFolder folder;
  EXPECT_TRUE(platform::canCreateFilesIn(folder.path().string()));
  EXPECT_FALSE(platform::canCreateFilesIn(folder.file("missing")));
  EXPECT_FALSE(platform::canCreateFilesIn(folder.write("file", "x")));
  EXPECT_FALSE(platform::canCreateFilesIn(""));
}

// The environment of one test, given back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SettingsFileLocation : public testing::Test {
 protected:
  test_support::TempFolder user;
  ScopedEnvironment config{"XDG_CONFIG_HOME", user.file("deep/config")};
  Settings window{10, 20, 300, 400};
};

TEST_F(SettingsFileLocation, AWritableExecutableFolderKeepsTheFileBesideTheExecutable) {
  test_support::TempFolder program;
  ASSERT_TRUE(WriteSettingsFile(window, SettingsFilePath(program.file("kistrel"))));
  EXPECT_EQ(program.read("cfg.ini"), SettingsText(window));
  EXPECT_FALSE(fs::exists(user.path() / "deep"));
}

// An executable in a folder the program cannot write in (here one that is
// not there, which holds for every user) writes into the user's folder,
// making it and the folders above it, open to the user only.
TEST_F(SettingsFileLocation, ElsewhereTheUsersFolderIsMadeAndReadBack) {
  const std::string executable = "/nonexistent-kistrel-folder/kistrel";
  const std::string expected = user.file("deep/config/kistrel/cfg.ini");
  EXPECT_EQ(SettingsFilePath(executable), expected);
  ASSERT_TRUE(WriteSettingsFile(window, SettingsFilePath(executable)));
  EXPECT_EQ(user.read("deep/config/kistrel/cfg.ini"), SettingsText(window));
  for (const char* folder : {"deep", "deep/config", "deep/config/kistrel"}) {
    EXPECT_EQ(fs::status(user.path() / folder).permissions(), fs::perms::owner_all) << folder;
  }
  Settings read;
  ReadSettings(read, SettingsFilePath(executable));
  EXPECT_EQ(read, window);

  // Written again over the old file, through the folder that is there now.
  window.top = 11;
  ASSERT_TRUE(WriteSettingsFile(window, SettingsFilePath(executable)));
  EXPECT_EQ(user.read("deep/config/kistrel/cfg.ini"), SettingsText(window));
}

TEST_F(SettingsFileLocation, NoPlaceAtAllWritesNothingAndReadsTheDefaults) {
  ScopedEnvironment noConfig("XDG_CONFIG_HOME", "");
  ScopedEnvironment noHome("HOME", "");
  const std::string executable = "/nonexistent-kistrel-folder/kistrel";
  EXPECT_EQ(SettingsFilePath(executable), "");
  EXPECT_FALSE(WriteSettingsFile(window, SettingsFilePath(executable)));
  EXPECT_FALSE(fs::exists("cfg.ini"));
  Settings read{1, 2, 3, 4};
  ReadSettings(read, SettingsFilePath(executable));
  EXPECT_EQ(read, (Settings{80, 120, 840, 620}));
}

// A user's folder that cannot be made (a file stands in its way) is a
// failed write, reported as one.
TEST_F(SettingsFileLocation, AFolderThatCannotBeMadeFailsTheWrite) {
  user.write("deep", "a file");
  EXPECT_FALSE(WriteSettingsFile(window, SettingsFilePath("/nonexistent-kistrel-folder/kistrel")));
}

}  // namespace
}  // namespace kistrel
