// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ReadableFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kistrel {

// Tests the type before opening, so that a pipe is never opened; a failed test answers false
// instead of throwing.
bool isReadableFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

}  // namespace kistrel
