// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"

// A desktop that hands every call on to another one. A test double derives
// from it and overrides only what it watches or changes.
namespace kistrel::platform {

// Passes each overridden call straight on to the object behind inner_ and returns its answer
// unchanged, on the caller's own thread and with no lock or queue added. That pointer is the only
// state, set by the constructor or by attach, and it has to be set before the first forwarded
// call. A derived override sees only calls made through this object: when the inner desktop calls
// one of its own methods, the call does not come back here.
class ForwardingPlatform : public Platform {
 public:
  // With the default null the object can be built before the desktop it wraps; attach must then
  // come first, before even inner() is used.
  explicit ForwardingPlatform(Platform* inner = nullptr) : inner_(inner) {}
  // Redirects later calls only. A window created earlier stays with the previous desktop, and a
  // postQuit after the switch no longer reaches the one whose loop is running. No other thread may
  // be calling through this object meanwhile.
  void attach(Platform& inner) { inner_ = &inner; }
  Platform& inner() { return *inner_; }

  bool hasDisplay() override { return inner_->hasDisplay(); }
  std::string executablePath() override { return inner_->executablePath(); }
  bool registerWindowClass(std::string_view name) override { return inner_->registerWindowClass(name); }
  int runMessageLoop(std::span<const Accelerator> table) override { return inner_->runMessageLoop(table); }
  void postQuit(int exitCode) override { inner_->postQuit(exitCode); }
  bool createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) override {
    // The inner desktop gets the handler itself, so its events bypass this class; a double that
    // watches them must pass a handler of its own.
    return inner_->createMainWindow(description, handler);
  }
  void showMainWindow() override { inner_->showMainWindow(); }
  void destroyMainWindow() override { inner_->destroyMainWindow(); }
  void postCloseRequest() override { inner_->postCloseRequest(); }
  bool sendCommand(int command) override { return inner_->sendCommand(command); }
  // The task is handed on by reference and not kept here, so how long it must live is up to the
  // inner desktop.
  bool sendTask(const std::function<void()>& task) override { return inner_->sendTask(task); }

  void setStatusText(int part, std::string_view text) override { inner_->setStatusText(part, text); }
  void setCaption(std::string_view caption) override { inner_->setCaption(caption); }
  Rect mainWindowRect() override { return inner_->mainWindowRect(); }
  Rect clientRect() override { return inner_->clientRect(); }
  void setMenuItemEnabled(int command, bool enabled) override { inner_->setMenuItemEnabled(command, enabled); }
  void checkMenuRadioItem(int first, int last, int checked) override { inner_->checkMenuRadioItem(first, last, checked); }
  void setMenuItemChecked(int command, bool checked) override { inner_->setMenuItemChecked(command, checked); }
  bool createStatusBar() override { return inner_->createStatusBar(); }
  void setStatusParts(std::span<const int> edges) override { inner_->setStatusParts(edges); }
  int statusBarHeight() override { return inner_->statusBarHeight(); }
  void layoutStatusBar() override { inner_->layoutStatusBar(); }
  bool createToolbar(const Image& images, int imageWidth, std::span<const ToolbarButton> buttons) override {
    return inner_->createToolbar(images, imageWidth, buttons);
  }
  void setToolbarButtonEnabled(int command, bool enabled) override { inner_->setToolbarButtonEnabled(command, enabled); }
  void setToolbarButtonHidden(int command, bool hidden) override { inner_->setToolbarButtonHidden(command, hidden); }
  void setToolbarButtonChecked(int command, bool checked) override { inner_->setToolbarButtonChecked(command, checked); }
  int toolbarHeight() override { return inner_->toolbarHeight(); }
  void layoutToolbar() override { inner_->layoutToolbar(); }

  // The Surface that `draw` receives comes from the inner desktop. To record the drawing, an
  // override has to wrap `draw`.
  void drawOnBoardView(const std::function<void(Surface&)>& draw) override { inner_->drawOnBoardView(draw); }
  bool createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) override {
    return inner_->createBoardView(className, area, handler);
  }
  void moveBoardView(Rect area) override { inner_->moveBoardView(area); }

  MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                           MessageButtons buttons) override {
    return inner_->messageBox(owned, text, title, icon, buttons);
  }
  bool openFileDialog(const FileDialogOptions& options, std::string& path) override {
    // The inner dialog works on the caller's own string, so an override that answers by itself
    // must also fill in `path`.
    return inner_->openFileDialog(options, path);
  }
  bool saveFileDialog(const FileDialogOptions& options, std::string& path) override {
    return inner_->saveFileDialog(options, path);
  }
  int runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) override {
    return inner_->runModalDialog(dialog, procedure);
  }
  bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) override {
    return inner_->runWithProgress(setup, work);
  }

  void playSound(const std::string& path) override { inner_->playSound(path); }
  OpenOutcome openWithDefaultProgram(const std::string& path) override { return inner_->openWithDefaultProgram(path); }
  std::string clipboardText() override { return inner_->clipboardText(); }
  void setClipboardText(std::string_view text) override { inner_->setClipboardText(text); }

 private:
  // Not owned: nothing here deletes it, so the wrapped desktop must outlive its use through this
  // object.
  Platform* inner_;
};

}  // namespace kistrel::platform
