// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "core/FileReplacement.h"
#include "support/ReadCounter.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

namespace fs = std::filesystem;

Settings parsed(std::string_view text) {
  Settings settings{1, 2, 3, 4};  // anything not in the text must come out 0
  ParseSettings(settings, text);
  return settings;
}

// Rows of (file text, expected top, left, right, bottom).
struct ParseCase {
  std::string_view name;
  std::string_view text;
  Settings expected;
};

class SettingsParse : public testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParse, ReadsTheRectangle) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsParse,
    testing::Values(
        ParseCase{"written_form", "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840", {80, 120, 840, 620}},
        ParseCase{"only_top", "Top:100", {100, 0, 0, 0}},
        ParseCase{"any_order", "Right:7\nBottom:6\nLeft:5\nTop:4\n", {4, 5, 7, 6}},
        ParseCase{"lower_case_key_ignored", "top:100\r\nLeft:5", {0, 5, 0, 0}},
        ParseCase{"space_before_key_ignored", " Top:100", {0, 0, 0, 0}},
        ParseCase{"last_line_wins", "Top:1\nTop:2\nTop:3", {3, 0, 0, 0}},
        ParseCase{"atoi_like_values", "Top:  -12abc\nLeft:+7\nRight:x9\nBottom:\t 0042", {-12, 7, 0, 42}},
        ParseCase{"sign_without_digits", "Top:-\nLeft:- 5", {0, 0, 0, 0}},
        ParseCase{"saturates_past_32_bits", "Top:99999999999999999999\nLeft:-99999999999", {2147483647, -2147483648, 0, 0}},
        ParseCase{"extreme_32_bit_values", "Top:2147483647\nLeft:-2147483648", {2147483647, -2147483648, 0, 0}},
        ParseCase{"carriage_return_kept_inside_line", "Top:5\r\r\nLeft:6", {5, 6, 0, 0}},
        ParseCase{"empty_file", "", {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A line is taken 199 characters at a time: a key past that point starts a
// piece of its own and counts; a key cut in two by the boundary does not.
TEST(SettingsParseLongLines, KeysAreFoundInEach199CharacterPiece) {
  const std::string filler(199, 'x');
  EXPECT_EQ(parsed(filler + "Top:12"), (Settings{12, 0, 0, 0}));
  EXPECT_EQ(parsed(std::string(197, 'x') + "Top:12"), (Settings{0, 0, 0, 0}));
  // The value itself is cut at the piece's end.
  EXPECT_EQ(parsed("Top:" + std::string(194, ' ') + "78"), (Settings{7, 0, 0, 0}));
}

class SettingsFile : public testing::Test {
 protected:
  test_support::TempFolder folder_;
  std::string path_ = folder_.file("cfg.ini");
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
  Settings settings;
  ReadSettings(settings, path_);
  EXPECT_EQ(settings, (Settings{80, 120, 840, 620}));
}

TEST_F(SettingsFile, IncompleteFileGetsNoDefaults) {
  ASSERT_TRUE(replaceFile(path_, "Left:300"));
  Settings settings;
  ReadSettings(settings, path_);
  EXPECT_EQ(settings, (Settings{0, 300, 0, 0}));
}

TEST_F(SettingsFile, OnlyWhatFourLinesCanHoldIsRead) {
  ASSERT_TRUE(replaceFile(path_, "Top:1\r\nLeft:2\r\nBottom:3\r\nRight:4\r\n"));
  fs::resize_file(path_, 1ull << 30);  // a gigabyte of zero bytes after them
  const auto before = test_support::bytesReadSoFar();
  Settings settings;
  ReadSettings(settings, path_);
  EXPECT_EQ(settings, (Settings{1, 2, 4, 3}));
  EXPECT_LT(test_support::bytesReadSoFar() - before, 64u * 1024);

  // A key past the readable part is not read.
  ASSERT_TRUE(replaceFile(path_, "Top:1\r\n" + std::string(kMaxSettingsFileBytes, ' ') + "\r\nTop:2"));
  ReadSettings(settings, path_);
  EXPECT_EQ(settings.top, 1);
}

TEST_F(SettingsFile, WritesTheFourLinesWithoutAFinalLineEnd) {
  Settings settings;
  SetDefaultSettings(settings);
  ASSERT_TRUE(WriteSettings(settings, path_));
  EXPECT_EQ(test_support::readWholeFile(path_), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");

  ASSERT_TRUE(WriteSettings(Settings{-5, -2147483648, 2147483647, 0}, path_));
  EXPECT_EQ(test_support::readWholeFile(path_), "Top:-5\r\nLeft:-2147483648\r\nBottom:0\r\nRight:2147483647");
}

TEST_F(SettingsFile, WrittenFileReadsBackTheSameRecord) {
  const Settings written{-40, 7, 1999, 123456};
  ASSERT_TRUE(WriteSettings(written, path_));
  Settings read;
  ReadSettings(read, path_);
  EXPECT_EQ(read, written);
}

TEST_F(SettingsFile, FailedWriteLeavesNoFileAndReportsFalse) {
  const std::string inMissingFolder = (folder_.path() / "missing" / "cfg.ini").string();
  EXPECT_FALSE(WriteSettings(Settings{1, 2, 3, 4}, inMissingFolder));
  EXPECT_FALSE(fs::exists(inMissingFolder));
}

// Rows of (window rectangle, whether it is remembered).
TEST(RememberWindowRect, OnlyWhileLeftIsPositiveAndRightBelow2000) {
  struct Case {
    platform::Rect outer;
    bool remembered;
  };
  const Case cases[] = {
      {{1, 10, 1999, 500}, true},
      {{0, 10, 700, 500}, false},          // touching the left border
      {{-8, -8, 1928, 1048}, false},       // maximised
      {{-32000, -32000, -31840, -31970}, false},  // minimised
      {{1300, 10, 2000, 500}, false},      // reaching 2000
      {{300, -50, 900, 400}, true},        // above the screen is fine
  };
  for (const Case& c : cases) {
    const Settings before{80, 120, 840, 620};
    Settings settings = before;
    RememberWindowRect(settings, c.outer);
    const Settings expected = c.remembered ? Settings{c.outer.top, c.outer.left, c.outer.right, c.outer.bottom} : before;
    EXPECT_EQ(settings, expected) << c.outer.left << "," << c.outer.top << "," << c.outer.right << "," << c.outer.bottom;
  }
}

// A window that reports back the rectangle it was asked for has not moved:
// the record keeps the values as read, also those cut down to ask for it.
TEST(RememberWindowRect, TheRectangleAskedForLeavesTheValuesAsRead) {
  for (const Settings read : {Settings{2000000000, 2000000000, -2000000000, -2000000000}, Settings{80, 120, 840, 620}}) {
    Settings settings = read;
    RememberWindowRect(settings, RequestedWindowRect(read));
    EXPECT_EQ(settings, read) << read.left;
  }
}

TEST(RequestedWindowRect, PassesTheRectangleAsReadIncludingNegativeSizes) {
  EXPECT_EQ(RequestedWindowRect(Settings{100, 0, 0, 0}), (platform::Rect{0, 100, 0, 0}));
  EXPECT_EQ(RequestedWindowRect(Settings{80, 120, 840, 620}), (platform::Rect{120, 80, 840, 620}));
}

TEST(RequestedWindowRect, SizesPast32BitsAreCutToFit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const platform::Rect wide = RequestedWindowRect(Settings{kMin, kMin, kMax, kMax});
  EXPECT_EQ(wide.left, kMin);
  EXPECT_EQ(wide.top, kMin);
  EXPECT_EQ(static_cast<long long>(wide.right) - wide.left, kMax);
  EXPECT_EQ(static_cast<long long>(wide.bottom) - wide.top, kMax);
  const platform::Rect inverted = RequestedWindowRect(Settings{kMax, kMax, kMin, kMin});
  EXPECT_EQ(static_cast<long long>(inverted.right) - inverted.left, kMin);
}

}  // namespace
}  // namespace kistrel
