#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

// The headless desktop with a hand on the worker: every board view drawing
// made off the user-interface thread can be held at a gate, so a test can
// act while a worker is known to be in the middle of its steps. It also notes
// on which thread each message box is shown.
namespace kistrel::e2e {

class GatedDesktop final : public platform::Platform {
 public:
  // The harness owns the headless desktop; it is attached before anything
  // is shown.
  void attach(platform::HeadlessPlatform& inner) { inner_ = &inner; }

  void closeGate() {
    std::lock_guard lock(mutex_);
    gateOpen_ = false;
  }
  void openGate() {
    {
      std::lock_guard lock(mutex_);
      gateOpen_ = true;
    }
    changed_.notify_all();
  }
  // Waits until a worker stands at the closed gate.
  bool waitForWorkerAtGate() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
  }
  int workerDraws() const {
    std::lock_guard lock(mutex_);
    return workerDraws_;
  }
  std::vector<std::thread::id> messageBoxThreads() const {
    std::lock_guard lock(mutex_);
    return messageBoxThreads_;
  }
  std::thread::id uiThread() const { return uiThread_; }

  // ---- the drawing gate ---------------------------------------------------------
  void drawOnBoardView(const std::function<void(platform::Surface&)>& draw) override {
    if (std::this_thread::get_id() != uiThread_) {
      std::unique_lock lock(mutex_);
      ++workerDraws_;
      ++waiting_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return gateOpen_; });
      --waiting_;
    }
    inner_->drawOnBoardView(draw);
  }
  platform::MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title,
                                     platform::MessageIcon icon, platform::MessageButtons buttons) override {
    {
      std::lock_guard lock(mutex_);
      messageBoxThreads_.push_back(std::this_thread::get_id());
    }
    return inner_->messageBox(owned, text, title, icon, buttons);
  }

  // ---- everything else goes straight through ------------------------------------
  bool hasDisplay() override { return inner_->hasDisplay(); }
  std::string executablePath() override { return inner_->executablePath(); }
  bool registerWindowClass(std::string_view name) override { return inner_->registerWindowClass(name); }
  int runMessageLoop(std::span<const platform::Accelerator> table) override { return inner_->runMessageLoop(table); }
  void postQuit(int exitCode) override { inner_->postQuit(exitCode); }
  bool createMainWindow(const platform::MainWindowSpec& description, platform::MainWindowHandler& handler) override {
    return inner_->createMainWindow(description, handler);
  }
  void showMainWindow() override { inner_->showMainWindow(); }
  void destroyMainWindow() override { inner_->destroyMainWindow(); }
  void postCloseRequest() override { inner_->postCloseRequest(); }
  platform::Rect mainWindowRect() override { return inner_->mainWindowRect(); }
  platform::Rect clientRect() override { return inner_->clientRect(); }
  void setCaption(std::string_view caption) override { inner_->setCaption(caption); }
  bool sendCommand(int command) override { return inner_->sendCommand(command); }
  void setMenuItemEnabled(int command, bool enabled) override { inner_->setMenuItemEnabled(command, enabled); }
  void checkMenuRadioItem(int first, int last, int checked) override { inner_->checkMenuRadioItem(first, last, checked); }
  bool createStatusBar() override { return inner_->createStatusBar(); }
  void setStatusParts(std::span<const int> edges) override { inner_->setStatusParts(edges); }
  void setStatusText(int part, std::string_view text) override { inner_->setStatusText(part, text); }
  int statusBarHeight() override { return inner_->statusBarHeight(); }
  void layoutStatusBar() override { inner_->layoutStatusBar(); }
  bool createToolbar(const platform::Image& images, int imageWidth,
                     std::span<const platform::ToolbarButton> buttons) override {
    return inner_->createToolbar(images, imageWidth, buttons);
  }
  void setToolbarButtonEnabled(int command, bool enabled) override { inner_->setToolbarButtonEnabled(command, enabled); }
  void setToolbarButtonHidden(int command, bool hidden) override { inner_->setToolbarButtonHidden(command, hidden); }
  void setToolbarButtonChecked(int command, bool checked) override { inner_->setToolbarButtonChecked(command, checked); }
  int toolbarHeight() override { return inner_->toolbarHeight(); }
  void layoutToolbar() override { inner_->layoutToolbar(); }
  bool createBoardView(std::string_view className, platform::Rect area, platform::BoardViewHandler& handler) override {
    return inner_->createBoardView(className, area, handler);
  }
  void moveBoardView(platform::Rect area) override { inner_->moveBoardView(area); }
  bool openFileDialog(const platform::FileDialogOptions& options, std::string& path) override {
    return inner_->openFileDialog(options, path);
  }
  bool saveFileDialog(const platform::FileDialogOptions& options, std::string& path) override {
    return inner_->saveFileDialog(options, path);
  }
  int runModalDialog(const platform::DialogTemplate& dialog, platform::DialogProcedure& procedure) override {
    return inner_->runModalDialog(dialog, procedure);
  }
  void playSound(const std::string& path) override { inner_->playSound(path); }
  platform::OpenOutcome openWithDefaultProgram(const std::string& path) override {
    return inner_->openWithDefaultProgram(path);
  }

 private:
  platform::HeadlessPlatform* inner_ = nullptr;
  const std::thread::id uiThread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool gateOpen_ = true;
  int waiting_ = 0;
  int workerDraws_ = 0;
  std::vector<std::thread::id> messageBoxThreads_;
};

}  // namespace kistrel::e2e
