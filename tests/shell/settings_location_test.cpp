// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/Settings.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

TEST(SettingsLocation, BesideTheExecutableUnlessInstalledThenInTheUsersConfigFolder) {
  struct Case {
    std::string_view name;
    SettingsSurroundings surroundings;
    std::string_view expected;
  };
  const Case cases[] = {
      {"not installed: beside, whatever the environment", {"/opt/k/kistrel", false, {"/c", "/d", "/h"}},
       "/opt/k/cfg.ini"},
      {"installed: XDG_CONFIG_HOME", {"/usr/lib/kistrel/kistrel", true, {"/c", "", "/h"}}, "/c/kistrel/cfg.ini"},
      {"installed: trailing separator", {"/usr/lib/kistrel/kistrel", true, {"/c/", "", "/h"}}, "/c/kistrel/cfg.ini"},
      {"installed: unset XDG_CONFIG_HOME", {"/usr/lib/kistrel/kistrel", true, {"", "", "/home/ann"}},
       "/home/ann/.config/kistrel/cfg.ini"},
      {"installed: relative XDG_CONFIG_HOME is ignored", {"/usr/lib/kistrel/kistrel", true, {"conf", "", "/h"}},
       "/h/.config/kistrel/cfg.ini"},
      {"installed: no home either", {"/usr/lib/kistrel/kistrel", true, {"", "", ""}}, ""},
      {"installed: a relative home is none", {"/usr/lib/kistrel/kistrel", true, {"", "", "ann"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsFilePath(c.surroundings), c.expected) << c.name;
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
  // The executable of a copy installed in `program`, whose folder the tests
  // may write in: for the superuser every folder is writable, and being
  // installed is what counts.
  std::string installedExecutable() const {
    program.write("installation.ini", "Puzzles:puzzles\n");
    return program.file("kistrel");
  }

  test_support::TempFolder program;
  test_support::TempFolder user;
  ScopedEnvironment config{"XDG_CONFIG_HOME", user.file("deep/config")};
  Settings window{10, 20, 300, 400};
};

TEST_F(SettingsFileLocation, ACopyWhereItWasBuiltKeepsTheFileBesideTheExecutable) {
  ASSERT_TRUE(WriteSettingsFile(window, SettingsFilePath(program.file("kistrel"))));
  EXPECT_EQ(program.read("cfg.ini"), SettingsText(window));
  EXPECT_FALSE(fs::exists(user.path() / "deep"));
}

// An installed copy writes into the user's folder, making it and the
// folders above it, open to the user only, and never beside itself.
TEST_F(SettingsFileLocation, AnInstalledCopyMakesTheUsersFolderAndReadsItBack) {
  const std::string executable = installedExecutable();
  const std::string expected = user.file("deep/config/kistrel/cfg.ini");
  EXPECT_EQ(SettingsFilePath(executable), expected);
  ASSERT_TRUE(WriteSettingsFile(window, SettingsFilePath(executable)));
  EXPECT_FALSE(program.exists("cfg.ini"));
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
  const std::string executable = installedExecutable();
  EXPECT_EQ(SettingsFilePath(executable), "");
  EXPECT_FALSE(WriteSettingsFile(window, SettingsFilePath(executable)));
  EXPECT_FALSE(program.exists("cfg.ini"));
  Settings read{1, 2, 3, 4};
  ReadSettings(read, SettingsFilePath(executable));
  EXPECT_EQ(read, (Settings{80, 120, 840, 620}));
}

// A user's folder that cannot be made (a file stands in its way) is a
// failed write, reported as one.
TEST_F(SettingsFileLocation, AFolderThatCannotBeMadeFailsTheWrite) {
  user.write("deep", "a file");
  EXPECT_FALSE(WriteSettingsFile(window, SettingsFilePath(installedExecutable())));
}

}  // namespace
}  // namespace kistrel
