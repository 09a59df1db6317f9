// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kistrel {

// Longest piece of a line the readers take at a time; a longer line reads as
// several lines of this length, the last one shorter.
inline constexpr std::size_t kMaxLineLength = 199;

// Every reader takes at most what its format can hold, so that a file of any
// size costs bounded time and memory: what lies past the limit is never read
// and the file reads as its first `limit` bytes.
struct FilePrefix {
  std::string bytes;  // at most `limit` bytes
  bool cut = false;   // the file goes on past them
};

// The first bytes of a file, or nothing when it cannot be opened. Only a
// plain file is read: a folder, a pipe or a device in the file's place would
// fail, block forever or never end.
std::optional<FilePrefix> readFilePrefix(const std::string& path, std::size_t limit);

// The same read, telling a file that is not there from one that is there
// but cannot be read: without permission, a folder, pipe or device in its
// place, or a read that fails.
struct FileRead {
  enum class State { Read, Absent, Unreadable };
  State state = State::Absent;
  FilePrefix prefix;  // when Read
};
FileRead readFileIfPresent(const std::string& path, std::size_t limit);

// Splits text into lines the way every reader of the program does: a line ends
// at a line feed, a carriage return just before it is dropped, a last line
// without a line feed still counts, and long lines come in 199-character
// pieces. It reads a text in memory or streams a file through a buffer of
// fixed size, so a file of any length is read in constant memory.
class LineReader {
 public:
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  explicit LineReader(std::string_view text);
  // The lines of a plain file's first `limit` bytes; nothing when the file
  // cannot be opened.
  static std::optional<LineReader> open(const std::string& path, std::uint64_t limit = kNoLimit);

  // The next line, or false at the end. The view stays valid until the next
  // call.
  bool next(std::string_view& line);
  // Whether the line last given begins a line of the text, rather than
  // going on with a longer one cut into pieces.
  bool startsLine() const { return startsLine_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  LineReader(std::unique_ptr<std::FILE, FileCloser> file, std::uint64_t limit);
  // Makes a line's worth of bytes visible unless the data ends sooner.
  void fill();

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::unique_ptr<char[]> buffer_;
  const char* data_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t unread_ = 0;  // bytes of the file still allowed to be read
  bool atEndOfData_ = true;
  bool startsLine_ = true;
  bool continues_ = false;  // the next piece goes on with the line given last
};

}  // namespace kistrel
