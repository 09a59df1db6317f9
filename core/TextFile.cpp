#include "core/TextFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kistrel {

std::optional<std::string> readWholeFile(const std::string& path) {
  // Only a plain file is read: a folder, a pipe or a device in the file's
  // place would fail, block forever or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string data;
  char chunk[8192];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return data;
}

bool LineReader::next(std::string_view& line) {
  if (!inLongLine_) {
    if (rest_.empty()) return false;
    const std::size_t feed = rest_.find('\n');
    if (feed == std::string_view::npos) {
      pending_ = rest_;
      rest_ = {};
    } else {
      pending_ = rest_.substr(0, feed);
      rest_.remove_prefix(feed + 1);
      if (!pending_.empty() && pending_.back() == '\r') pending_.remove_suffix(1);
    }
    inLongLine_ = true;
  }
  if (pending_.size() > kMaxLineLength) {
    line = pending_.substr(0, kMaxLineLength);
    pending_.remove_prefix(kMaxLineLength);
    return true;
  }
  line = pending_;
  inLongLine_ = false;
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string temporary =
      path + ".tmp" + std::to_string(stamp) + "_" + std::to_string(counter.fetch_add(1));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

void removeFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace kistrel
