#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kistrel {

// Longest piece of a line the readers take at a time; a longer line reads as
// several lines of this length, the last one shorter.
inline constexpr std::size_t kMaxLineLength = 199;

// The whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::string& path);

// Splits text into lines the way every reader of the program does: a line ends
// at a line feed, a carriage return just before it is dropped, a last line
// without a line feed still counts, and long lines come in 199-character
// pieces. Views point into the text given.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  // The next line, or false at the end of the text.
  bool next(std::string_view& line);

 private:
  std::string_view rest_;
  std::string_view pending_;  // remainder of a line longer than 199
  bool inLongLine_ = false;
};

// Writes bytes to a temporary file in the same folder and renames it over the
// path, so that the path holds either its old content or the complete new
// one. Answers whether the new content is in place.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Deletes a file; a missing file is not an error worth reporting.
void removeFile(const std::string& path);

}  // namespace kistrel
