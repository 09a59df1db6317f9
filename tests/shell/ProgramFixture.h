// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileReplacement.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace kistrel::test_support {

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

// A whole program on the headless desktop, its executable in a fresh folder:
// cfg.ini, the tiles and the sound are looked up there.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    desktop.setExecutablePath(folder.file("kistrel"));
    // A loop the test forgot to end gives up instead of hanging.
    desktop.setLoopIdleLimit(std::chrono::seconds(5));
  }

  // A file shipped in resources/, copied beside the executable.
  void copyRuntimeFile(std::string_view name) {
    std::filesystem::copy_file(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources" / name, folder.file(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void copyTiles() {
    copyRuntimeFile("default.bmp");
    copyRuntimeFile("default_32.bmp");
  }
  std::string writeFile(std::string_view name, std::string_view bytes) {
    const std::string path = folder.file(name);
    EXPECT_TRUE(replaceFile(path, bytes)) << path;
    return path;
  }
  std::optional<std::string> fileText(std::string_view name) const { return test_support::readWholeFile(folder.file(name)); }

  // Start-up up to the shown window; nothing when it succeeded.
  std::optional<int> start(std::string_view commandLine = "") {
    return StartProgram(program, window, commandLine);
  }
  // The message loop until the program ends.
  int runLoop() { return RunMessageLoop(program); }

  // Message boxes, file dialogs and modal dialogs shown so far, as one count.
  std::size_t shownCount() const {
    return desktop.messageBoxes().size() + desktop.fileDialogs().size() + desktop.dialogs().size();
  }

  test_support::TempFolder folder;
  platform::HeadlessPlatform desktop;
  Program program{desktop};
  RecordingMainWindow window{program};
};

// Small puzzle files.
inline constexpr std::string_view kLegalPuzzle = "#####\n#@$.#\n#####\nTitle:Tiny\nAuthor:Tester\n";
inline constexpr std::string_view kTwoPushersPuzzle = "######\n#@@$.#\n######\n";

}  // namespace kistrel::test_support
