// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/ReadFile.h"

namespace kistrel::test_support {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // Two folders made within one tick of the clock get the same stamp; the counter, shared by all
    // instances in the process and atomic across threads, still tells their names apart.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("kistrel-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code `remove_all` reports a failed removal there instead of throwing a
    // filesystem error, which would end the process if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would hold the same path, and the first of the two destroyed would remove the folder
  // under the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder, as the program's 8-bit path text.
  std::string file(std::string_view name) const { return (path_ / name).string(); }

  // Replaces a file already there and keeps line ends as given; the stream closes on return, so
  // the bytes are flushed before the caller uses the returned path.
  std::string write(std::string_view name, std::string_view bytes) const {
    const std::string target = file(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
  }
  // A file that is not there reads as "<missing>", which keeps it distinct from an empty one, read
  // as "".
  std::string read(std::string_view name) const {
    return readWholeFile(file(name)).value_or("<missing>");
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace kistrel::test_support
