// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The Tools menu's two check items, remembered across starts in a file of
// their own beside cfg.ini, which keeps its exact format: "tools.ini", two
// lines "DeadSquares:" and "ZoomToWindow:", each with 1 (on) or 0 (off), CR LF
// between them and none after the last. The file is written only when the
// player changes an item, so a player who never does has none.
namespace kistrel {

inline constexpr std::string_view kToolOptionsFileName = "tools.ini";

struct ToolOptions {
  bool deadSquares = false;
  bool zoomToWindow = false;
  friend bool operator==(const ToolOptions&, const ToolOptions&) = default;
};

// The file beside cfg.ini at `settingsPath`; empty when cfg.ini has no place.
std::string ToolOptionsPath(const std::string& settingsPath);

// From the file's text: a line beginning with one of the keys (this case)
// sets its item, on when the value is 1 and off otherwise; the last such line
// wins; other lines are ignored; an item without a line is off.
ToolOptions ParseToolOptions(std::string_view text);

// Both off when the file cannot be read.
ToolOptions ReadToolOptions(const std::string& path);

std::string ToolOptionsText(const ToolOptions& options);

// Writes the file whole, through the one durable write, making cfg.ini's
// folder when it is missing. False for an empty path or a failed write.
bool WriteToolOptions(const ToolOptions& options, const std::string& path);

}  // namespace kistrel
