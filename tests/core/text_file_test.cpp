// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/TextFile.h"
#include "support/ReadCounter.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using Lines = std::vector<std::string>;
using test_support::TempFolder;

// Checks how text is split into lines and how files are read up to a limit. The reader hands out
// pieces of at most 199 bytes, dropping a line feed and one carriage return right before it, and
// must do the same from memory and from a file. The helpers drain a reader into strings that the
// tests compare. The remaining tests hold file reading to its byte limit and to plain files.
Lines linesOf(LineReader& reader) {
  Lines lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(line);
  return lines;
}

Lines linesOf(std::string_view text) {
  LineReader reader(text);
  return linesOf(reader);
}

// The lines, each marked "^" where it begins a line of the text and "+"
// where it goes on with a longer one.
Lines piecesOf(LineReader& reader) {
  Lines pieces;
  std::string_view line;
  while (reader.next(line)) pieces.push_back((reader.startsLine() ? "^" : "+") + std::string(line));
  return pieces;
}

Lines piecesOf(std::string_view text) {
  LineReader reader(text);
  return piecesOf(reader);
}

// The cases circle the limit of 199 bytes. Only one carriage return before the line feed is
// dropped, so 199 letters with "\r\r\n" leave a line of 200 bytes, which comes out as 199 and a
// lone "\r".
TEST(LineReader, SplitsLikeEveryReaderOfTheProgram) {
  EXPECT_EQ(linesOf(""), Lines{});
  EXPECT_EQ(linesOf("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(linesOf("a\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(linesOf("a\rb\r\n"), (Lines{"a\rb"}));
  EXPECT_EQ(linesOf("\n"), (Lines{""}));
  EXPECT_EQ(linesOf("a\r"), (Lines{"a\r"})) << "without a line feed a carriage return is kept";
  const std::string exact(199, 'x');
  EXPECT_EQ(linesOf(exact + "\n"), (Lines{exact}));
  EXPECT_EQ(linesOf(exact + "\r\n"), (Lines{exact}));
  EXPECT_EQ(linesOf(exact), (Lines{exact}));
  EXPECT_EQ(linesOf(exact + "x\n"), (Lines{exact, "x"}));
  EXPECT_EQ(linesOf(exact + "\r\r\n"), (Lines{exact, "\r"}));
  const std::string longer(450, 'y');
  // 450 bytes come out as 199 + 199 + 52; the ending is dropped from the last piece only.
  EXPECT_EQ(linesOf(longer + "\r\nz"), (Lines{std::string(199, 'y'), std::string(199, 'y'),
                                             std::string(52, 'y'), "z"}));
  // Exactly two full pieces at the end of the text must not be followed by an empty third one.
  EXPECT_EQ(linesOf(std::string(398, 'w')), (Lines{std::string(199, 'w'), std::string(199, 'w')}));
}

TEST(LineReader, TellsTheFirstPieceOfALineFromTheRest) {
  const std::string piece(199, ';');
  // A full piece ending in a line feed does not make the next line a continuation: after "+;" the
  // single ";" is marked "^" again.
  EXPECT_EQ(piecesOf(";a\n" + piece + ";\n;\n" + piece + piece + "\n" + piece),
            (Lines{"^;a", "^" + piece, "+;", "^;", "^" + piece, "+" + piece, "^" + piece}));
}

// Streaming a file through the reader's buffer gives exactly the lines of
// the same text in memory, wherever the buffer's edges fall.
TEST(LineReaderProperty, AFileReadsAsItsTextDoes) {
  TempFolder folder;
  // A fixed seed repeats the same texts on each run, so a failing round can be run again.
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    std::string text;
    while (text.size() < 200'000) {
      // Lengths up to 420 reach past two full pieces (398 bytes), so some lines come in three.
      const int length = std::uniform_int_distribution<int>(0, 420)(random);
      // Stray carriage returns inside the lines also land beside piece edges and before endings,
      // where dropping one too many would show.
      for (int i = 0; i < length; ++i) text += random() % 13 == 0 ? '\r' : static_cast<char>('a' + random() % 26);
      const int end = std::uniform_int_distribution<int>(0, 2)(random);
      text += end == 0 ? "\n" : end == 1 ? "\r\n" : "\r\r\n";
    }
    if (round % 2 == 1) text.resize(text.size() - 1 - random() % 300);  // a last line without its line feed
    const std::string path = folder.write("t.txt", text);
    auto reader = LineReader::open(path);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(piecesOf(*reader), piecesOf(text)) << "round " << round;
  }
}

TEST(LineReader, AFileIsReadNoFurtherThanItsLimit) {
  TempFolder folder;
  const std::string path = folder.write("big.txt", "one\ntwo\nthree\n");
  // Growing the file makes it sparse, so only the counter of bytes read can tell whether the
  // reader stopped early.
  std::filesystem::resize_file(path, 256u << 20);  // a long run of zero bytes, without using the disk
  const auto before = test_support::bytesReadSoFar();
  auto reader = LineReader::open(path, 9);
  ASSERT_TRUE(reader.has_value());
  // Nine bytes are "one\n", "two\n" and the "t" of "three"; the limit ends the last line like the
  // end of a text.
  EXPECT_EQ(linesOf(*reader), (Lines{"one", "two", "t"}));
  EXPECT_LT(test_support::bytesReadSoFar() - before, 64u * 1024);
}

TEST(FilePrefix, ReadsUpToTheLimitAndTellsWhetherTheFileGoesOn) {
  TempFolder folder;
  const std::string path = folder.write("f", "abcdef");
  // A limit equal to the size is the edge case: everything fits, so the file must not be reported
  // as cut.
  const auto whole = readFilePrefix(path, 6);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->bytes, "abcdef");
  EXPECT_FALSE(whole->cut);
  const auto part = readFilePrefix(path, 4);
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->bytes, "abcd");
  EXPECT_TRUE(part->cut);

  std::filesystem::resize_file(path, 1u << 30);
  const auto before = test_support::bytesReadSoFar();
  const auto huge = readFilePrefix(path, 1000);
  ASSERT_TRUE(huge.has_value());
  // The six letters are followed by 994 zero bytes from the enlarged file; they count as content.
  EXPECT_EQ(huge->bytes.size(), 1000u);
  EXPECT_TRUE(huge->cut);
  EXPECT_LT(test_support::bytesReadSoFar() - before, 64u * 1024);
}

TEST(TextFile, OnlyAPlainFileIsRead) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "dir.xsb");
  // A pipe would block the reader until someone writes to it.
  ASSERT_EQ(::mkfifo(folder.file("pipe.xsb").c_str(), 0600), 0);
  // Opening the device would succeed and its zero bytes never end, so the kind of file has to be
  // checked, not just whether it opens.
  for (const std::string& path : {folder.file("dir.xsb"), folder.file("pipe.xsb"), std::string("/dev/zero"),
                                 folder.file("missing.xsb")}) {
    EXPECT_FALSE(readFilePrefix(path, 100).has_value()) << path;
    EXPECT_FALSE(LineReader::open(path).has_value()) << path;
  }
}

// Only where nothing stands under the name is a file absent; anything else
// that cannot be read as a plain file is there all the same.
TEST(TextFile, AnAbsentFileIsToldFromOneThatCannotBeRead) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "dir.slt");
  ASSERT_EQ(::mkfifo(folder.file("pipe.slt").c_str(), 0600), 0);
  // The target is never created. The link itself exists, yet following it finds nothing, which
  // counts as absent.
  std::filesystem::create_symlink(folder.file("nowhere.slt"), folder.file("dangling.slt"));
  folder.write("plain.slt", "R");
  using State = FileRead::State;
  // A path leading through a missing folder or through a plain file also names nothing, so both
  // are absent; the folder and the pipe exist and are unreadable.
  const std::pair<const char*, State> cases[] = {
      {"missing.slt", State::Absent},    {"dangling.slt", State::Absent},    {"missing/x.slt", State::Absent},
      {"plain.slt/x.slt", State::Absent}, {"dir.slt", State::Unreadable},      {"pipe.slt", State::Unreadable},
      {"plain.slt", State::Read},
  };
  for (const auto& [name, state] : cases) {
    const FileRead read = readFileIfPresent(folder.file(name), 10);
    EXPECT_EQ(read.state, state) << name;
    // Without a successful read the bytes stay empty, so the state alone tells an empty file from
    // a failed one.
    EXPECT_EQ(read.prefix.bytes, state == State::Read ? "R" : "") << name;
  }
}

}  // namespace
}  // namespace kistrel
