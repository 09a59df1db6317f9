// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assist/SolutionFile.h"
#include "core/FileReplacement.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "shell/StepCommands.h"
#include "shell/StepRunner.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"
#include "Puzzles.h"

// The whole program on the headless desktop, started the way the executable
// starts it: the one harness of every test that runs the program. The test is
// the user and works the event queue itself, or runs the message loop.
namespace kistrel::e2e {

using platform::HeadlessPlatform;
using platform::Key;
using platform::KeyCode;
using platform::MessageAnswer;
using platform::MessageIcon;
using platform::RecordedMessageBox;

inline Key key(KeyCode code) { return Key{code, 0, false, false, false}; }
inline Key ctrlKey(char letter) { return Key{KeyCode::Letter, letter, true, false, false}; }

// The real main window, with the commands it receives noted in order, so a
// test sees what one handler asked of another.
class RecordingMainWindow final : public platform::MainWindowHandler {
 public:
  explicit RecordingMainWindow(Program& program) : window_(program) {}

  void onCreate() override { window_.onCreate(); }
  void onSize() override { window_.onSize(); }
  void onMove() override { window_.onMove(); }
  void onCloseRequest() override { window_.onCloseRequest(); }
  void onDestroy() override { window_.onDestroy(); }
  void onCommand(int command) override {
    commands.push_back(command);
    window_.onCommand(command);
  }

  std::vector<int> commands;

 private:
  MainWindow window_;
};

// The program with its own executable folder (the tiles copied in, cfg.ini
// kept apart from other tests) and, usually, a folder of puzzles.
class ProgramHarness {
 public:
  ProgramHarness() : ProgramHarness(desktop_) {}

  // The program talks to `desktop`, which may wrap the headless desktop
  // this harness inspects.
  explicit ProgramHarness(platform::Platform& desktop) : program_(desktop), window_(program_) {
    std::filesystem::create_directories(appFolder());
    copyRuntimeFile("default.bmp");
    desktop_.setExecutablePath(appFile("kistrel"));
    desktop_.setAccelerators(resources::windowAccelerators());
    // A loop the test forgot to end gives up instead of hanging.
    desktop_.setLoopIdleLimit(std::chrono::seconds(5));
  }

  ~ProgramHarness() {
    // As the executable ends: the window goes first, so that a worker still
    // running stops and finds nobody to deliver to; then it is joined.
    if (desktop_.mainWindowCreated() && !desktop_.mainWindowDestroyed()) desktop_.destroyMainWindow();
    program_.joinWorker();
  }

  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  // Start-up up to the shown window; nothing when it succeeded.
  std::optional<int> start(std::string_view commandLine = {}) { return StartProgram(program_, window_, commandLine); }
  // The message loop until the program ends.
  int runLoop() { return RunMessageLoop(program_); }

  // The executable's folder, where cfg.ini, the tiles, the sound and the
  // help text are looked up.
  std::filesystem::path appFolder() const { return home_.path() / "app"; }
  std::string appFile(std::string_view name) const { return (appFolder() / name).string(); }
  // A file shipped in resources/, copied beside the executable.
  void copyRuntimeFile(std::string_view name) {
    std::filesystem::copy_file(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources" / name, appFile(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void copyTiles() {
    copyRuntimeFile("default.bmp");
    copyRuntimeFile("default_32.bmp");
  }
  // A file in the executable's folder (or a folder below it); answers its path.
  std::string writeAppFile(std::string_view name, std::string_view bytes) {
    const std::string path = appFile(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(replaceFile(path, bytes)) << path;
    return path;
  }
  std::optional<std::string> readAppFile(std::string_view name) const {
    return test_support::readWholeFile(appFile(name));
  }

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
  RecordingMainWindow& window() { return window_; }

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
  // Message boxes, file dialogs and modal dialogs shown so far, as one count.
  std::size_t shownCount() const {
    return desktop_.messageBoxes().size() + desktop_.fileDialogs().size() + desktop_.dialogs().size();
  }
  // The message boxes shown since the last call.
  std::vector<RecordedMessageBox> newMessages() {
    const auto& all = desktop_.messageBoxes();
    std::vector<RecordedMessageBox> fresh(all.begin() + static_cast<std::ptrdiff_t>(seenMessages_), all.end());
    seenMessages_ = all.size();
    return fresh;
  }
  // A stored solution put into the live game as LoadStoredSolution puts it
  // into a record whose game is at its start: as the redo tail. Answers as
  // LoadStoredSolution does.
  int loadStoredSolution(SolutionCriterion criterion) {
    const StoredLine stored = ReadStoredLine(program_.puzzlePath, criterion);
    if (stored.letters) program_.game.setRedoTail(*stored.letters);
    return stored.fileRead ? 1 : 0;
  }
  // The live game's letters and cursor, from a snapshot: a worker may be
  // stepping.
  std::string history() const { return std::string(program_.game.snapshot().history.text()); }
  int cursor() const { return program_.game.snapshot().history.cursor; }

 private:
  test_support::TempFolder home_;
  HeadlessPlatform desktop_;
  Program program_;
  RecordingMainWindow window_;
  std::size_t seenMessages_ = 0;
};

// The harness as a test fixture, its parts by name, for the tests of start-up,
// the main window and the commands it receives.
class ProgramTest : public testing::Test {
 protected:
  std::optional<int> start(std::string_view commandLine = "") { return harness.start(commandLine); }
  int runLoop() { return harness.runLoop(); }
  void copyTiles() { harness.copyTiles(); }
  std::string writeFile(std::string_view name, std::string_view bytes) { return harness.writeAppFile(name, bytes); }
  std::optional<std::string> fileText(std::string_view name) const { return harness.readAppFile(name); }
  std::string appFile(std::string_view name) const { return harness.appFile(name); }
  std::size_t shownCount() const { return harness.shownCount(); }

  ProgramHarness harness;
  HeadlessPlatform& desktop = harness.desktop();
  Program& program = harness.program();
  RecordingMainWindow& window = harness.window();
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
