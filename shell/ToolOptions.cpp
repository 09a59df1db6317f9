// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ToolOptions.h"

#include <optional>

#include "core/FileReplacement.h"
#include "core/TextFile.h"
#include "shell/SettingsLocation.h"

namespace kistrel {

namespace {

// Converts the two switches to text and back through one table that pairs each key with its
// member, so reader and writer share the same spelling and order. Reading goes from a path to a
// size-limited file prefix to parsed lines, and ends with both switches off when there is no path
// or no readable file. Writing builds the whole text first, then hands it over in one call.
struct Key {
  std::string_view name;
  bool ToolOptions::*item;
};

constexpr Key kKeys[] = {
    {"DeadSquares:", &ToolOptions::deadSquares},
    {"ZoomToWindow:", &ToolOptions::zoomToWindow},
};

// Two lines of 199 characters and their line ends: all the file's lines can
// hold. Nothing past them is read.
constexpr std::size_t kMaxToolOptionsFileBytes = 2 * (kMaxLineLength + 2);

}  // namespace

std::string ToolOptionsPath(const std::string& settingsPath) {
  // Without this test the file name would still be appended to something; ReadToolOptions takes
  // the empty result as no file.
  if (settingsPath.empty()) return {};
  return folderOf(settingsPath) + "/" + std::string(kToolOptionsFileName);
}

ToolOptions ParseToolOptions(std::string_view text) {
  ToolOptions options;
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    for (const Key& key : kKeys) {
      // The rest of the line must be exactly one character, so "DeadSquares: 1" and
      // "DeadSquares:10" both switch the item off.
      if (line.starts_with(key.name)) options.*key.item = line.substr(key.name.size()) == "1";
    }
  }
  return options;
}

ToolOptions ReadToolOptions(const std::string& path) {
  if (path.empty()) return {};
  const std::optional<FilePrefix> text = readFilePrefix(path, kMaxToolOptionsFileBytes);
  return text ? ParseToolOptions(text->bytes) : ToolOptions{};
}

std::string ToolOptionsText(const ToolOptions& options) {
  std::string text;
  for (const Key& key : kKeys) {
    if (!text.empty()) text += "\r\n";
    text += key.name;
    text += options.*key.item ? '1' : '0';
  }
  return text;
}

bool WriteToolOptions(const ToolOptions& options, const std::string& path) {
  return WriteInSettingsFolder(path, ToolOptionsText(options));
}

}  // namespace kistrel
