// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "shell/StepRunner.h"
#include "support/TempFolder.h"
#include "Puzzles.h"

// The whole program on the headless desktop, started the way the executable
// starts it but without the message loop: the test is the user and works the
// event queue itself.
namespace kistrel::e2e {

using platform::HeadlessPlatform;
using platform::Key;
using platform::KeyCode;
using platform::MessageAnswer;
using platform::MessageIcon;
using platform::RecordedMessageBox;

inline Key key(KeyCode code) { return Key{code, 0, false, false, false}; }
inline Key ctrlKey(char letter) { return Key{KeyCode::Letter, letter, true, false, false}; }

// The program with its own executable folder (tiles copied in, cfg.ini kept
// apart from other tests) and, usually, a folder of puzzles.
class ProgramHarness {
 public:
  ProgramHarness() : ProgramHarness(desktop_) {}

  // The program talks to `desktop`, which may wrap the headless desktop
  // this harness inspects.
  explicit ProgramHarness(platform::Platform& desktop) : program_(desktop), window_(program_) {
    const std::filesystem::path appFolder = home_.path() / "app";
    std::filesystem::create_directories(appFolder);
    std::filesystem::copy_file(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources" / "default.bmp",
                               appFolder / "default.bmp");
    desktop_.setExecutablePath((appFolder / "kistrel").string());
    desktop_.setAccelerators(resources::windowAccelerators());
  }

  ~ProgramHarness() {
    // As the executable ends: the window goes first, so that a worker still
    // running stops and finds nobody to deliver to; then it is joined.
    if (desktop_.mainWindowCreated() && !desktop_.mainWindowDestroyed()) desktop_.destroyMainWindow();
    program_.joinWorker();
  }

  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  void start(std::string_view commandLine = {}) { StartProgram(program_, window_, commandLine); }

  // A puzzle file in the puzzle folder; answers its path.
  std::string writePuzzle(std::string_view name, std::string_view text) {
    std::filesystem::create_directories(home_.path() / "puzzles");
    return home_.write(std::string("puzzles/") + std::string(name), text);
  }
  std::string puzzleFile(std::string_view name) const {
    return home_.file(std::string("puzzles/") + std::string(name));
  }
  std::string readPuzzleFolder(std::string_view name) const {
    return home_.read(std::string("puzzles/") + std::string(name));
  }
  bool existsInPuzzleFolder(std::string_view name) const {
    return home_.exists(std::string("puzzles/") + std::string(name));
  }
  const test_support::TempFolder& home() const { return home_; }

  HeadlessPlatform& desktop() { return desktop_; }
  Program& program() { return program_; }
  MainWindow& window() { return window_; }

  bool press(KeyCode code) { return desktop_.pressKey(key(code)); }
  bool command(int number) { return desktop_.sendCommand(number); }
  // Nothing for a grayed item, as on the desktop.
  bool clickMenu(int number) { return desktop_.clickMenu(number); }
  bool clickToolbar(int number) { return desktop_.clickToolbar(number); }
  // Opens a puzzle file through File, Open.
  void open(const std::string& path) {
    desktop_.queueFileDialogPath(path);
    desktop_.clickMenu(command::Open);
  }

  // The corridor puzzle of `walk` steps and `pushes` pushes, opened in Game mode.
  Corridor openCorridor(int walk, int pushes) {
    Corridor corridor = corridorPuzzle(walk, pushes);
    writePuzzle("corridor.xsb", corridor.text);
    open(puzzleFile("corridor.xsb"));
    return corridor;
  }
  // The walk a click would have found, in the program's walk path.
  void setWalk(std::string_view letters) {
    WalkPath& path = program_.walkPath;
    path.fill('\0');
    std::copy(letters.begin(), letters.end(), path.begin());
  }

  // The pixel at the middle of cell (row, col) of the board view with the
  // program's tiles.
  platform::Rect cellRect(int row, int col) const {
    const TileBitmap tiles = program_.tiles.bitmap();
    const int w = tiles ? tiles->width / kTileCount : 0;
    const int h = tiles ? tiles->height : 0;
    return {(col - 1) * w, (row - 1) * h, col * w, row * h};
  }
  // A plain left or right click in the middle of a cell; false when nothing
  // reached the board view.
  bool click(int row, int col) {
    const platform::Rect cell = cellRect(row, col);
    return desktop_.leftButtonDown((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, {});
  }
  bool rightClick(int row, int col) {
    const platform::Rect cell = cellRect(row, col);
    return desktop_.rightButtonDown((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, {});
  }
  // Room for the whole 48 x 48 grid of 16 x 16 tiles in the board view.
  void growWindow() { desktop_.resizeMainWindow({10, 10, 1000, 1000}); }

  // One step command per letter, as the arrow keys give them.
  void play(std::string_view letters) {
    for (char letter : letters) desktop_.sendCommand(StepCommandFor(letter));
  }
  // Works the event queue, as the message loop would, until `done` holds;
  // false when it still does not after a long while.
  bool pumpUntil(const std::function<bool()>& done) {
    return desktop_.pumpUntil(done, std::chrono::seconds(20));
  }

  // The tile of the program's own strip, pixel for pixel, at cell (row, col)
  // of the board view.
  bool cellShowsTile(int row, int col, int index) const {
    const TileBitmap tiles = program_.tiles.bitmap();
    if (!tiles) return false;
    const int w = tiles->width / kTileCount;
    const int h = tiles->height;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (desktop_.boardViewPixel((col - 1) * w + x, (row - 1) * h + y) != tiles->at(index * w + x, y)) {
          return false;
        }
      }
    }
    return true;
  }

  std::vector<std::string> statusTexts() const {
    std::vector<std::string> texts;
    for (int part = 0; part < 8; ++part) texts.push_back(desktop_.statusText(part));
    return texts;
  }
  // The message boxes shown since the last call.
  std::vector<RecordedMessageBox> newMessages() {
    const auto& all = desktop_.messageBoxes();
    std::vector<RecordedMessageBox> fresh(all.begin() + static_cast<std::ptrdiff_t>(seenMessages_), all.end());
    seenMessages_ = all.size();
    return fresh;
  }
  std::string history() const { return std::string(program_.game.history.text()); }
  int cursor() const { return program_.game.history.cursor; }

 private:
  test_support::TempFolder home_;
  HeadlessPlatform desktop_;
  Program program_;
  MainWindow window_;
  std::size_t seenMessages_ = 0;
};

// Texts of the message boxes, for comparing a whole sequence at once.
inline std::vector<std::string> textsOf(const std::vector<RecordedMessageBox>& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.text);
  return texts;
}

inline constexpr std::string_view kCreated =
    "Congratulations,you have solved this puzzle for the first time,a solution file was create.";
inline constexpr std::string_view kRewritten = "You achieved a better solution,the solution file has been rewritten.";
inline constexpr std::string_view kUnchanged = "You did not achieved a new or better solution.";
inline constexpr std::string_view kNoMorePuzzles = "No more puzzles in current directory.";

}  // namespace kistrel::e2e
