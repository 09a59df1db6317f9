#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TextFile.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineReader reader(text);
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

TEST(LineReader, SplitsLikeEveryReaderOfTheProgram) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(linesOf(""), Lines{});
  EXPECT_EQ(linesOf("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(linesOf("a\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(linesOf("a\rb\r\n"), (Lines{"a\rb"}));
  EXPECT_EQ(linesOf("\n"), (Lines{""}));
  const std::string exact(199, 'x');
  EXPECT_EQ(linesOf(exact + "\n"), (Lines{exact}));
  const std::string longer(450, 'y');
  EXPECT_EQ(linesOf(longer + "\r\nz"), (Lines{std::string(199, 'y'), std::string(199, 'y'),
                                             std::string(52, 'y'), "z"}));
}

TEST(TextFile, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  test_support::TempFolder folder;
  const std::string path = folder.write("a.txt", "old content");
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  EXPECT_EQ(folder.read("a.txt"), "new");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
  test_support::TempFolder folder;
  EXPECT_FALSE(writeFileAtomically(folder.file("missing/a.txt"), "x"));
  // A folder standing where the file should go cannot be replaced.
  std::filesystem::create_directory(folder.path() / "taken");
  std::filesystem::path inside = folder.path() / "taken" / "keep";
  { std::ofstream(inside.string()) << "keep"; }
  EXPECT_FALSE(writeFileAtomically(folder.file("taken"), "x"));
  EXPECT_EQ(readWholeFile(inside.string()).value_or(""), "keep");
  EXPECT_FALSE(readWholeFile(folder.file("nothing-here")).has_value());
}

TEST(TextFile, OnlyAPlainFileIsRead) {
  test_support::TempFolder folder;
  std::filesystem::create_directory(folder.path() / "dir.xsb");
  EXPECT_FALSE(readWholeFile(folder.file("dir.xsb")).has_value());
  // A pipe would block the reader until someone writes to it.
  ASSERT_EQ(::mkfifo(folder.file("pipe.xsb").c_str(), 0600), 0);
  EXPECT_FALSE(readWholeFile(folder.file("pipe.xsb")).has_value());
  EXPECT_FALSE(readWholeFile("/dev/zero").has_value());
  EXPECT_FALSE(readWholeFile(folder.file("missing.xsb")).has_value());
}

}  // namespace
}  // namespace kistrel
