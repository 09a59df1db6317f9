// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// `kistrel --version` and `kistrel --help`. The command line is otherwise one
// puzzle path, so an option counts only when it is the whole line and no
// file of that name exists: a puzzle called "--help" still opens.
namespace kistrel {

inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kHelpOption = "--help";

// Whether a path names anything in the file system (a dangling link too).
using PathExists = std::function<bool(std::string_view path)>;

// The text an option asks for, ending in a line feed, or nothing when the
// line is a puzzle path.
std::optional<std::string> OptionText(std::string_view commandLine, const PathExists& exists);

// The same, asking the file system (relative paths from the working folder,
// as the puzzle would be opened).
std::optional<std::string> OptionText(std::string_view commandLine);

}  // namespace kistrel
