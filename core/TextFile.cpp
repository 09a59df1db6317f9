// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kistrel {

namespace {

// To tell a line of 199 characters from a longer one, the reader looks at
// 199 characters, a carriage return and a line feed.
constexpr std::size_t kLookahead = kMaxLineLength + 2;
constexpr std::size_t kBufferSize = 64 * 1024;

std::FILE* openPlainFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

}  // namespace

std::optional<FilePrefix> readFilePrefix(const std::string& path, std::size_t limit) {
  FileRead read = readFileIfPresent(path, limit);
  if (read.state != FileRead::State::Read) return std::nullopt;
  return std::move(read.prefix);
}

FileRead readFileIfPresent(const std::string& path, std::size_t limit) {
  FileRead read;
  std::error_code error;
  // A name nothing stands under, a link to nothing included, is absent;
  // anything else there that is not a plain file cannot be read as one.
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return read;
  read.state = FileRead::State::Unreadable;
  if (type != std::filesystem::file_type::regular) return read;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // Gone since it was looked at.
    if (errno == ENOENT) read.state = FileRead::State::Absent;
    return read;
  }
  // One byte more than the limit tells a file of exactly `limit` bytes from
  // a longer one.
  std::string data(limit + 1, '\0');
  std::size_t got = 0;
  while (got < data.size()) {
    const std::size_t n = std::fread(data.data() + got, 1, data.size() - got, file);
    if (n == 0) break;
    got += n;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return read;
  read.state = FileRead::State::Read;
  read.prefix.cut = got > limit;
  data.resize(std::min(got, limit));
  read.prefix.bytes = std::move(data);
  return read;
}

LineReader::LineReader(std::string_view text) : data_(text.data()), end_(text.size()) {}

LineReader::LineReader(std::unique_ptr<std::FILE, FileCloser> file, std::uint64_t limit)
    : file_(std::move(file)), buffer_(new char[kBufferSize]), unread_(limit), atEndOfData_(false) {
  data_ = buffer_.get();
}

std::optional<LineReader> LineReader::open(const std::string& path, std::uint64_t limit) {
  std::unique_ptr<std::FILE, FileCloser> file(openPlainFile(path));
  if (!file) return std::nullopt;
  return LineReader(std::move(file), limit);
}

void LineReader::fill() {
  while (!atEndOfData_ && end_ - pos_ < kLookahead) {
    char* buffer = buffer_.get();
    const std::size_t kept = end_ - pos_;
    std::memmove(buffer, buffer + pos_, kept);
    pos_ = 0;
    end_ = kept;
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize - kept, unread_));
    const std::size_t got = room == 0 ? 0 : std::fread(buffer + kept, 1, room, file_.get());
    end_ += got;
    unread_ -= got;
    // A read error ends the data like the end of the file.
    if (got == 0) atEndOfData_ = true;
  }
}

bool LineReader::next(std::string_view& line) {
  fill();
  const char* rest = data_ + pos_;
  const std::size_t available = end_ - pos_;
  if (available == 0) return false;
  startsLine_ = !continues_;
  continues_ = false;
  const std::size_t window = std::min(available, kLookahead);
  if (const void* found = std::memchr(rest, '\n', window)) {
    const std::size_t feed = static_cast<std::size_t>(static_cast<const char*>(found) - rest);
    std::size_t length = feed;
    if (length > 0 && rest[length - 1] == '\r') --length;
    if (length <= kMaxLineLength) {
      line = {rest, length};
      pos_ += feed + 1;
      return true;
    }
  } else if (window < kLookahead) {
    // The data ends within this line, which has no line feed: its carriage
    // returns are characters like any other.
    if (available <= kMaxLineLength) {
      line = {rest, available};
      pos_ = end_;
      return true;
    }
  }
  // More than 199 characters before the line's end: a piece of 199, and the
  // rest, never empty, comes next.
  line = {rest, kMaxLineLength};
  pos_ += kMaxLineLength;
  continues_ = true;
  return true;
}

}  // namespace kistrel
