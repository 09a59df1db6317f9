// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"

// One backend under the contract suite: the desktop as the program sees it,
// and the user's side of it (keys, clicks, what is shown), so that one test
// runs unchanged against every backend.
namespace kistrel::contract {

using platform::Key;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::Rect;

// The contract's own small menu, toolbar and accelerator table.
inline constexpr int kOpen = 40001;
inline constexpr int kRestart = 40002;
inline constexpr int kUp = 40003;
inline constexpr int kUnlisted = 40004;  // a key with no menu item
inline constexpr int kToolA = 40011;
inline constexpr int kToolB = 40012;
inline constexpr int kToolC = 40013;
inline constexpr int kModeGame = 40021;
inline constexpr int kModeEdit = 40022;

inline constexpr platform::MenuItem kFileItems[] = {
    {kOpen, "&Open...\tCtrl + O"}, {0, ""}, {kRestart, "Re&start\tCtrl + S"}};
inline constexpr platform::MenuItem kModeItems[] = {{kModeGame, "&Game"}, {kModeEdit, "&Edit"}};
inline constexpr platform::MenuItem kToolItems[] = {{kToolA, "&A"}, {kToolB, "&B"}, {0, ""}, {kToolC, "&C"}};
inline constexpr platform::MenuPopup kMenu[] = {{"&File", kFileItems}, {"&Mode", kModeItems}, {"&Tools", kToolItems}};

inline constexpr platform::Accelerator kAccelerators[] = {
    {platform::KeyCode::Letter, 'O', true, kOpen},
    {platform::KeyCode::Letter, 'S', true, kRestart},
    {platform::KeyCode::Letter, 'M', true, kUnlisted},
    {platform::KeyCode::Up, 0, false, kUp},
    {platform::KeyCode::Letter, 'S', true, kModeEdit, true},
    {platform::KeyCode::F5, 0, false, kModeGame},
};

inline constexpr platform::ToolbarButton kButtons[] = {
    {platform::ToolbarButtonKind::Separator, 0, 0},       {platform::ToolbarButtonKind::Push, 0, kOpen},
    {platform::ToolbarButtonKind::CheckGroup, 5, kToolA}, {platform::ToolbarButtonKind::CheckGroup, 6, kToolB},
    {platform::ToolbarButtonKind::CheckGroup, 7, kToolC},
};

inline constexpr int kStatusEdges[] = {40, 80, 160, -1};

// The main window's and the board view's handler, noting what reaches them.
class NotingWindow final : public platform::MainWindowHandler, public platform::BoardViewHandler {
 public:
  std::vector<int> commands;
  std::vector<std::thread::id> commandThreads;
  int destroys = 0;
  int paints = 0;
  std::function<void(platform::Surface&)> paint;
  std::function<void(int)> onEachCommand;
  std::function<void()> onDestroyed;  // runs inside onDestroy
  platform::Platform* desktop = nullptr;

  void onCreate() override {}
  void onSize() override {}
  void onMove() override {}
  void onCloseRequest() override { desktop->destroyMainWindow(); }
  void onDestroy() override {
    ++destroys;
    if (onDestroyed) onDestroyed();
    desktop->postQuit(0);
  }
  void onCommand(int command) override {
    commands.push_back(command);
    commandThreads.push_back(std::this_thread::get_id());
    if (onEachCommand) onEachCommand(command);
  }
  void onPaint(platform::Surface& surface) override {
    ++paints;
    if (paint) paint(surface);
  }
  void onMouseMove(int, int, platform::MouseState) override {}
  void onLeftButtonDown(int, int, platform::MouseState) override {}
  void onRightButtonDown(int, int, platform::MouseState) override {}
};

// What a message box showed.
struct ShownBox {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

// A key the user gives a modal dialog.
enum class DialogKey { Enter, Escape, CloseBox };

class Backend {
 public:
  virtual ~Backend() = default;

  virtual platform::Platform& desktop() = 0;
  // The main window up and shown over the contract's menu, with status bar,
  // toolbar and a board view at `view`, all reporting to `window`.
  virtual void open(NotingWindow& window, Rect view) = 0;

  // ---- the user's side ----
  virtual void pressKey(const Key& key) = 0;
  // The key waits in the window system's queue until the events are worked.
  virtual void queueKey(const Key& key) = 0;
  // False when there was nothing to click (a hidden or disabled button).
  virtual bool clickToolbar(int command) = 0;
  // The user picks a menu item (a grayed one cannot be picked).
  virtual void clickMenu(int command) = 0;
  virtual bool menuEnabled(int command) = 0;
  virtual bool menuChecked(int command) = 0;
  virtual bool toolbarChecked(int command) = 0;
  virtual std::vector<int> statusEdges() = 0;
  virtual std::string statusText(int part) = 0;
  // The caption as the window system shows it, as UTF-8.
  virtual std::string shownCaption() = 0;
  // The next message box is answered so, and what it showed is kept.
  virtual void answerNextBox(MessageAnswer answer) = 0;
  virtual ShownBox lastBox() = 0;
  // The next modal dialog gets these keys, then its close box.
  virtual void keysForNextDialog(std::vector<DialogKey> keys) = 0;
  // The user presses Cancel on the next progress dialog as soon as it shows
  // the report `text`; the contract's work reports its count of reports,
  // "1", "2", ..., so a backend may count instead of reading the dialog.
  virtual void cancelProgressWhenItShows(int report) = 0;
  // The board view's client area: where it is drawn and the mouse reported.
  virtual Rect viewClient() = 0;
  // What the view shows at a pixel of its client area, 0x00RRGGBB.
  virtual std::uint32_t viewPixel(int x, int y) = 0;
  virtual std::uint32_t viewBackground() = 0;
  // A paint cycle of a part of the view, as when a window over it goes.
  virtual void exposeView(Rect region) = 0;
  // Another program puts a text on the clipboard, and what it finds there.
  virtual void copyElsewhere(const std::string& text) = 0;
  virtual std::string pasteElsewhere() = 0;
  // Works the user-interface thread's events until `done` holds or a long
  // while has passed.
  virtual bool pumpUntil(const std::function<bool()>& done) = 0;
};

// The contract's main window over its menu, with status bar, toolbar and a
// board view at `view`, all reporting to `window`; shown. The accelerator
// table is set as the message loop would set it.
template <typename Desktop>
void openContractWindow(Desktop& desktop, NotingWindow& window, Rect view) {
  window.desktop = &desktop;
  ASSERT_TRUE(desktop.registerWindowClass("main"));
  ASSERT_TRUE(desktop.registerWindowClass("view"));
  ASSERT_TRUE(desktop.createMainWindow({"main", "Contract", Rect{100, 80, 820, 620}, kMenu}, window));
  ASSERT_TRUE(desktop.createStatusBar());
  desktop.setStatusParts(kStatusEdges);
  ASSERT_TRUE(desktop.createToolbar(platform::Image{}, 16, kButtons));
  ASSERT_TRUE(desktop.createBoardView("view", view, window));
  desktop.setAccelerators(kAccelerators);
  desktop.showMainWindow();
}

using BackendFactory = std::function<std::unique_ptr<Backend>()>;

}  // namespace kistrel::contract
