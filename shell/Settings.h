// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/TextFile.h"
#include "platform/UiTypes.h"
#include "shell/Program.h"

// cfg.ini: the main window's outer rectangle, the program's only remembered
// preference. Four lines "Top:", "Left:", "Bottom:", "Right:" with a decimal
// value each, CR LF between them and none after the last.
namespace kistrel {

inline constexpr std::string_view kSettingsFileName = "cfg.ini";

// A window of 720 x 540 pixels with its top left corner at (120, 80).
void SetDefaultSettings(Settings& settings);

// Fills the record from the file's text: a line beginning with one of the
// four keys (case-sensitive) sets its field, the last such line winning;
// other lines are ignored. A key the text lacks leaves its field at 0.
void ParseSettings(Settings& settings, std::string_view text);

// Four lines of 199 characters and their line ends: the most the file's
// lines can hold. Nothing past them is read.
inline constexpr std::size_t kMaxSettingsFileBytes = 4 * (kMaxLineLength + 2);

// When the file can be read, parses its first kMaxSettingsFileBytes;
// otherwise sets the defaults. The defaults are never applied to a file that
// exists but is incomplete: its values are kept as they stand, and the
// desktop shows a window asked for at an unusable place or size where it can
// be used, without changing the record.
void ReadSettings(Settings& settings, const std::string& path);

// The file's exact bytes for a record.
std::string SettingsText(const Settings& settings);

// Writes the file whole through FileReplacement: the path holds either the
// old file or the complete new one, on the disk, even after a power cut.
// Answers whether it was written; callers stay silent on failure.
bool WriteSettings(const Settings& settings, const std::string& path);

// Copies the window's outer rectangle into the record, but only while its
// left edge is greater than 0 and its right edge less than 2000: minimised,
// maximised and far-right windows are never remembered. The rectangle the
// record asks for (RequestedWindowRect) leaves it as read.
void RememberWindowRect(Settings& settings, const platform::Rect& outer);

// The rectangle the main window is requested at. Values beyond what a window
// size can hold (a width or height past the 32-bit range, from a hand-edited
// file) are cut down to fit; everything else, negative sizes included, goes
// to the platform as read.
platform::Rect RequestedWindowRect(const Settings& settings);

}  // namespace kistrel
