// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLineOptions.h"

#include <filesystem>
#include <system_error>

#include "resources/Version.h"

namespace kistrel {

namespace {

// Answers a command line that is exactly one of the two options with the text to print, and leaves
// every other line to be taken as a puzzle path. The overload without a check supplies one that
// asks the file system and hands over to the other. That one compares the strings first, so the
// disk is looked at only for the two option spellings.
constexpr std::string_view kUsage =
    "Usage: kistrel [PUZZLE]\n"
    "Plays the box-pushing puzzle in the file PUZZLE (an .xsb file). Without\n"
    "one, an installed game opens the first puzzle of your own copy of the\n"
    "bundled puzzles (~/.local/share/kistrel/puzzles). Everything after the\n"
    "program's name is the one path, spaces included; a path in double quotes\n"
    "loses them.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The best solutions go beside each puzzle (PUZZLE with the extension .slt).\n"
    "An installed game keeps the window's place in\n"
    "$XDG_CONFIG_HOME/kistrel/cfg.ini (~/.config/kistrel/cfg.ini), a copy run\n"
    "where it was built beside its executable. See kistrel(6) for the keys.\n";

}  // namespace

std::optional<std::string> OptionText(std::string_view commandLine, const PathExists& exists) {
  if (commandLine != kVersionOption && commandLine != kHelpOption) return std::nullopt;
  if (exists(commandLine)) return std::nullopt;
  if (commandLine == kVersionOption) return std::string(resources::kProgramNameAndVersion) + "\n";
  return std::string(kUsage);
}

std::optional<std::string> OptionText(std::string_view commandLine) {
  return OptionText(commandLine, [](std::string_view path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as existing, and the
    // error_code argument keeps a failed look from throwing.
    const std::filesystem::file_type type = std::filesystem::symlink_status(std::filesystem::path(path), error).type();
    // A path that cannot be looked at (type none) may still be a file: the
    // game tries to open it.
    return type != std::filesystem::file_type::not_found;
  });
}

}  // namespace kistrel
