// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PlayerPuzzles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/FileReplacement.h"
#include "core/FolderListing.h"
#include "resources/Version.h"
#include "shell/Startup.h"

namespace kistrel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPuzzlePattern = "*.xsb";
constexpr std::string_view kReleaseKey = "Release:";
// Far beyond any puzzle file (a board is 50 rows of 50 cells) and any stamp.
constexpr std::streamsize kLargestFile = 1 << 20;

// Nothing comes back when the file cannot be opened, a read goes bad, or it holds more than
// kLargestFile bytes. An empty file gives an empty string, which callers can tell from a missing
// one.
std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(kLargestFile) + 1, '\0');
  // Asking for one byte over the limit tells a file of exactly 1048576 bytes, which is accepted,
  // from a longer one. Reaching the end early sets only eof and fail, so the check below tests
  // bad() and relies on gcount() for the length.
  file.read(bytes.data(), kLargestFile + 1);
  if (file.bad() || file.gcount() > kLargestFile) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

// A name the stamp can hold on a line of its own.
bool stampable(std::string_view name) { return name.find_first_of("\r\n") == std::string_view::npos; }

// Names with a line break are left out, so they are neither copied nor written to the stamp, where
// one would read back as two names.
std::vector<std::string> bundledNames(const std::string& bundled) {
  std::vector<std::string> names = listFolder(bundled, kPuzzlePattern);
  std::erase_if(names, [](const std::string& name) { return !stampable(name); });
  return names;
}

// The names the stamp says were offered; nothing when there is no stamp.
std::optional<std::set<std::string>> offeredNames(const std::string& player) {
  const std::optional<std::string> stamp = readSmallFile(JoinedPath(player, kReleaseStampName));
  if (!stamp) return std::nullopt;
  std::set<std::string> names;
  std::size_t start = 0;
  while (start < stamp->size()) {
    std::size_t end = stamp->find('\n', start);
    // A last line without its newline still counts. "Release:7\na.xsb\nb.xsb" gives a.xsb and
    // b.xsb, as the release line and empty lines are skipped.
    if (end == std::string::npos) end = stamp->size();
    std::string_view line(stamp->data() + start, end - start);
    start = end + 1;
    if (!line.empty() && !line.starts_with(kReleaseKey)) names.emplace(line);
  }
  return names;
}

// The release line must come first: UpdatePlayerPuzzles recognises a current stamp by how its text
// starts.
bool writeStamp(const std::string& player, std::string_view release, const std::set<std::string>& offered) {
  std::string text = std::string(kReleaseKey) + std::string(release) + "\n";
  for (const std::string& name : offered) text += name + "\n";
  return replaceFile(JoinedPath(player, kReleaseStampName), text);
}

// Copies a bundled puzzle unless a file of its name is there already.
void copyIfAbsent(const std::string& bundled, const std::string& player, const std::string& name) {
  const std::optional<std::string> bytes = readSmallFile(JoinedPath(bundled, name));
  if (!bytes) return;
  FileReplacement copy(JoinedPath(player, name));
  if (copy.append(*bytes) && copy.finishWriting()) copy.installIfAbsent();
}

// The whole copy, made in a new folder beside the player's and renamed into
// place; another start that made it first wins.
void makeCopy(const std::string& bundled, const std::string& player, std::string_view release) {
  const std::string parent = folderOf(player);
  if (!MakeUserFolders(parent)) return;
  std::string staging = JoinedPath(parent, ".puzzles.XXXXXX");
  // mkdtemp writes the name it made over the X's in place, so staging names the real folder from
  // here on. Sharing the parent with the player's folder keeps the later rename within one
  // directory.
  if (mkdtemp(staging.data()) == nullptr) return;
  const std::vector<std::string> names = bundledNames(bundled);
  for (const std::string& name : names) copyIfAbsent(bundled, staging, name);
  std::error_code error;
  // The puzzles are flushed before the stamp that lists them is written, and the rename comes
  // last, so the player's folder appears only with its stamp inside. Renaming onto a folder that
  // already has content fails, and the staging folder is then removed.
  if (flushFileSystem(staging) && writeStamp(staging, release, {names.begin(), names.end()})) {
    fs::rename(staging, player, error);
    if (!error) {
      flushFolder(parent);
      return;
    }
  }
  fs::remove_all(staging, error);
}

}  // namespace

// Empty when the user has no data folder; InstalledCommandLine then leaves the command line as it
// was.
std::string PlayerPuzzleFolder(const UserEnvironment& user) {
  const std::string data = UserDataFolder(user);
  if (data.empty()) return {};
  return JoinedPath(JoinedPath(data, kUserFolderName), "puzzles");
}

// Brings in only bundled names the stamp does not list, so a puzzle the player deleted stays
// deleted. With a.xsb and b.xsb stamped, b.xsb deleted and c.xsb new in the bundle, only c.xsb is
// copied.
void UpdatePlayerPuzzles(const std::string& bundled, const std::string& player, std::string_view release) {
  std::error_code error;
  // The link itself is looked at, so a dangling link counts as present and is left alone by the
  // directory test below.
  if (!fs::exists(fs::symlink_status(player, error))) {
    makeCopy(bundled, player, release);
    return;
  }
  if (!fs::is_directory(player, error)) return;
  const std::vector<std::string> names = bundledNames(bundled);
  std::set<std::string> offered;
  // Without a readable stamp nothing is copied: the bundled names are just recorded as offered
  // further down.
  if (std::optional<std::set<std::string>> stamped = offeredNames(player)) {
    offered = std::move(*stamped);
    bool offeredNew = false;
    for (const std::string& name : names) {
      if (offered.contains(name)) continue;
      copyIfAbsent(bundled, player, name);
      offeredNew = true;
    }
    if (offeredNew) flushFileSystem(player);
  }
  // The stamp is written after the copies: a start cut short in between
  // copies again next time what is still missing, and overwrites nothing.
  const std::size_t before = offered.size();
  // Names no longer bundled stay in the set, so one that returns in a later release is not offered
  // twice.
  offered.insert(names.begin(), names.end());
  const std::optional<std::string> old = readSmallFile(JoinedPath(player, kReleaseStampName));
  const std::string stampedRelease = std::string(kReleaseKey) + std::string(release) + "\n";
  // The compared text ends in a newline, so release 1.2 does not match a stamp of 1.20. When
  // neither names nor release changed, nothing is written.
  if (offered.size() != before || !old || !old->starts_with(stampedRelease)) writeStamp(player, release, offered);
}

// Uses the same listing and pattern as NextPuzzle, so Next goes on from this puzzle through the
// folder.
std::string FirstPuzzleOf(const std::string& folder) {
  const std::vector<std::string> names = listFolder(folder, kPuzzlePattern);
  return names.empty() ? std::string() : JoinedPath(folder, names.front());
}

std::string InstalledCommandLine(const InstallLayout& layout, const UserEnvironment& user,
                                 std::string_view commandLine) {
  const std::string player = PlayerPuzzleFolder(user);
  if (player.empty()) return std::string(commandLine);
  if (commandLine.empty()) {
    UpdatePlayerPuzzles(layout.puzzles, player, resources::kProgramVersion);
    return FirstPuzzleOf(player);
  }
  const std::string named = PuzzlePathFromCommandLine(commandLine).path;
  // Each folder lying inside the other means they are the same one, however the path is spelled. A
  // puzzle in a subfolder of the bundled ones passes only the first test and is opened where it
  // is.
  if (named.empty() || !IsInsideFolder(folderOf(named), layout.puzzles) ||
      !IsInsideFolder(layout.puzzles, folderOf(named))) {
    return std::string(commandLine);
  }
  UpdatePlayerPuzzles(layout.puzzles, player, resources::kProgramVersion);
  const std::string copy = JoinedPath(player, nameOf(named));
  std::error_code error;
  // The player may have deleted the copy; the bundled file is then opened as asked.
  return fs::is_regular_file(copy, error) ? copy : std::string(commandLine);
}

}  // namespace kistrel
