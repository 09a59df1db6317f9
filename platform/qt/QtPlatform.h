// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

// The real desktop, served by Qt 6 Widgets. No Qt type appears here: the
// program's entry and the tests include this header without Qt's.
//
// The thread that constructs it is the user-interface thread; sendCommand,
// sendTask, drawOnBoardView and playSound may be called from any thread.
// The Qt application object is made on the first need of a window (or by
// hasDisplay), from the argc and argv given here, which must outlive it; an
// application that already exists (tests) is used as it is.
//
// Qt ends the process when no platform plugin can start, so hasDisplay
// first tries that in a child process and answers false when it fails.
namespace kistrel::platform {

class QtPlatform final : public Platform {
 public:
  QtPlatform(int& argc, char** argv);
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  bool hasDisplay() override;
  std::string executablePath() override;
  bool registerWindowClass(std::string_view className) override;
  int runMessageLoop(std::span<const Accelerator> accelerators) override;
  void postQuit(int exitCode) override;

  bool createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) override;
  void showMainWindow() override;
  void destroyMainWindow() override;
  void postCloseRequest() override;
  Rect mainWindowRect() override;
  Rect clientRect() override;
  void setCaption(std::string_view caption) override;
  bool sendCommand(int command) override;
  bool sendTask(const std::function<void()>& task) override;

  void setMenuItemEnabled(int command, bool enabled) override;
  void checkMenuRadioItem(int first, int last, int checked) override;
  void setMenuItemChecked(int command, bool checked) override;

  bool createStatusBar() override;
  void setStatusParts(std::span<const int> rightEdges) override;
  void setStatusText(int part, std::string_view text) override;
  int statusBarHeight() override;
  void layoutStatusBar() override;

  bool createToolbar(const Image& buttonImages, int imageWidth, std::span<const ToolbarButton> buttons) override;
  void setToolbarButtonEnabled(int command, bool enabled) override;
  void setToolbarButtonHidden(int command, bool hidden) override;
  void setToolbarButtonChecked(int command, bool checked) override;
  int toolbarHeight() override;
  void layoutToolbar() override;

  bool createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) override;
  void moveBoardView(Rect area) override;
  void drawOnBoardView(const std::function<void(Surface&)>& draw) override;

  MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                           MessageButtons buttons) override;
  bool openFileDialog(const FileDialogOptions& options, std::string& path) override;
  bool saveFileDialog(const FileDialogOptions& options, std::string& path) override;
  int runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) override;
  bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) override;

  void playSound(const std::string& path) override;
  OpenOutcome openWithDefaultProgram(const std::string& path) override;
  std::string clipboardText() override;
  void setClipboardText(std::string_view text) override;

  // The table that key presses go through before the loop runs (tests);
  // runMessageLoop sets its own.
  void setAccelerators(std::span<const Accelerator> accelerators);
  // Starts the application object in this process at once (QtStart.h), not
  // after a trial in a child process: when the desktop cannot be reached,
  // `handler` runs instead of hasDisplay answering false, and must end the
  // process. Set before the first need of a window.
  void setNoDisplayHandler(std::function<void()> handler);
  // What executablePath answers from now on, in place of the running
  // executable (tests: a folder of their own for the files beside it).
  void setExecutablePath(std::string path);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kistrel::platform
