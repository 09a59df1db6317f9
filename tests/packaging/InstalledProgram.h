// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/FileReplacement.h"
#include "platform/Bmp.h"
#include "support/TempFolder.h"

// Runs an installed Kistrel as a player would: its own processes, on the
// offscreen desktop, in a player's home folder, with the driver library
// (ProgramDriver.cpp) playing the user and noting what it saw.
namespace kistrel::packaging_test {

namespace fs = std::filesystem;
using test_support::readWholeFile;

// The user the read-only runs fall back to when the tests run as root, for
// whom no folder is read-only.
inline constexpr uid_t kNobody = 65534;

inline std::string readText(const fs::path& path) { return readWholeFile(path.string()).value_or("<missing>"); }

inline void writeFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(replaceFile(path.string(), bytes)) << path;
}

inline std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// What a shell command printed (standard output and error) and its exit code.
struct CommandResult {
  int exitCode = -1;
  std::string output;
};
inline CommandResult shellCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  std::size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A path for the shell, in single quotes.
inline std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// A player's home: HOME, XDG_CONFIG_HOME (home/config) and XDG_DATA_HOME
// (home/data), neither of the two made yet.
class Player {
 public:
  Player() {
    // Open to everyone, so that a run as another user can write here too.
    fs::permissions(home_.path(), fs::perms::all);
  }
  const fs::path& home() const { return home_.path(); }
  fs::path config() const { return home_.path() / "config"; }
  fs::path data() const { return home_.path() / "data"; }

 private:
  test_support::TempFolder home_;
};

// What a run left: its exit code, standard output and the driver's notes.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
  std::vector<std::string> notes;
  fs::path board;  // the board view's picture, when the driver took one

  // The notes that begin with a key ("caption: ").
  std::vector<std::string> noted(std::string_view key) const {
    std::vector<std::string> values;
    const std::string prefix = std::string(key) + ": ";
    for (const std::string& line : notes) {
      if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
    }
    return values;
  }
  std::string caption() const {
    const std::vector<std::string> captions = noted("caption");
    return captions.empty() ? "<no window>" : captions.front();
  }
};

struct RunOptions {
  bool driven = true;         // the driver plays the user
  bool unprivileged = false;  // as user nobody when the tests run as root
  std::map<std::string, std::string> environment;  // added or replacing
};

// Starts `program` with `arguments` in the player's home and waits for its
// end (a minute at most, then it is killed and the run fails).
inline ProgramRun runProgram(const fs::path& program, const std::vector<std::string>& arguments, const Player& player,
                      const RunOptions& options = {}) {
  test_support::TempFolder reports;
  fs::permissions(reports.path(), fs::perms::all);
  const fs::path output = reports.path() / "output.txt";

  std::map<std::string, std::string> environment{
      {"PATH", std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin"},
      {"HOME", player.home().string()},
      {"XDG_CONFIG_HOME", player.config().string()},
      {"XDG_DATA_HOME", player.data().string()},
      {"XDG_CACHE_HOME", (player.home() / "cache").string()},
      {"QT_QPA_PLATFORM", "offscreen"},
      {"LANG", "C.UTF-8"},
  };
  if (options.driven) {
    // A copy beside the reports: another user may not reach the build folder.
    const fs::path driver = reports.path() / "driver.so";
    fs::copy_file(KISTREL_PROGRAM_DRIVER, driver);
    fs::permissions(driver, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    environment["LD_PRELOAD"] = driver.string();
    environment["KISTREL_DRIVER_REPORT"] = reports.path().string();
  }
  for (const auto& [name, value] : options.environment) environment[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const bool dropToNobody = options.unprivileged && geteuid() == 0;
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || chdir(player.home().c_str()) != 0) _exit(126);
    if (dropToNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ProgramRun run;
  if (child < 0) return run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << program << " did not end within a minute";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.output = readText(output);
  run.notes = lines(readWholeFile((reports.path() / "report.txt").string()).value_or(""));
  if (fs::exists(reports.path() / "board.bmp")) {
    // Kept past the reports folder's end.
    static test_support::TempFolder kept;
    static int count = 0;
    run.board = kept.path() / ("board" + std::to_string(count++) + ".bmp");
    fs::copy_file(reports.path() / "board.bmp", run.board);
  }
  return run;
}

// A copy of an installed tree, links kept as links: a copy unpacked
// anywhere, which the test may change without touching the original.
inline void copyTree(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// Every file and link below a folder, with its size and time of change: what
// a run that writes nothing there leaves as it was.
inline std::map<std::string, std::string> treeFacts(const fs::path& root) {
  std::map<std::string, std::string> facts;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    facts[entry.path().string()] = std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                                   std::to_string(info.st_mtim.tv_nsec);
  }
  return facts;
}

// Makes a folder read-only for the runs as long as the object lives: for a
// run as nobody the folder is root's already; otherwise its write bits go.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    if (geteuid() != 0) {
      fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
  }
  ~ReadOnlyFolder() {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  fs::path folder_;
};

// A small puzzle: the pusher in row 2, column 2 (the board's first row and
// column are 1) with a box and a destination to its right.
inline constexpr std::string_view kShotPuzzle = "#####\r\n#@$.#\r\n#####\r\nTitle:Shot\r\n";

// The driver's click on the Shot puzzle's destination (the middle of row 2,
// column 4 at 16 pixels a tile): the box stands in the way, so the walk
// fails with the knock of fail.wav.
inline const std::map<std::string, std::string> kShotFailedWalk{{"KISTREL_DRIVER_CLICK", "56 24"}};
// Clicks on the box, then on the destination: the box is pushed there and
// the puzzle is solved.
inline const std::map<std::string, std::string> kShotSolved{{"KISTREL_DRIVER_CLICK", "40 24;56 24"}};

// Whether the board's picture shows the tile of the strip at a cell (row,
// column of the playable area), as the painter puts it.
inline bool showsTile(const platform::Image& board, const platform::Image& strip, int row, int col, int tile) {
  const int size = strip.height;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int bx = (col - 1) * size + x;
      const int by = (row - 1) * size + y;
      if (bx >= board.width || by >= board.height) return false;
      if ((board.at(bx, by) & 0xFFFFFFu) != (strip.at(tile * size + x, y) & 0xFFFFFFu)) return false;
    }
  }
  return true;
}

// The title a puzzle file gives itself.
inline std::string puzzleTitle(const fs::path& puzzle) {
  for (const std::string& line : lines(readText(puzzle))) {
    if (line.starts_with("Title:")) {
      std::string title = line.substr(6);
      if (!title.empty() && title.back() == '\r') title.pop_back();
      return title;
    }
  }
  return {};
}

}  // namespace kistrel::packaging_test
