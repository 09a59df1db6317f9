#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace kistrel::testing_support {

// A fresh folder under the system's temporary folder, removed again at the
// end. The name is random, so that builds running their tests side by side
// never share one.
class TempFolder {
 public:
  explicit TempFolder(std::string_view stem) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            (std::string(stem) + "_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace kistrel::testing_support
