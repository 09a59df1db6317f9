// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

// A main window and a board view that note what reaches them, over a small
// menu, toolbar and accelerator table of their own.
namespace kistrel::platform::headless_test {

// Gives tests a headless desktop whose window records what reaches it. The fixture registers two
// window classes and then creates the main window, status bar, toolbar and board view, with one
// handler object serving both window and view. Callbacks append text to one event list and command
// ids go to another, while optional hooks let a test paint or act inside a callback. The events of
// the setup itself are cleared before a test body starts.
inline constexpr int kOpen = 1;
inline constexpr int kRestart = 2;
inline constexpr int kUp = 3;
inline constexpr int kUnlisted = 4;  // a key with no menu item
inline constexpr int kToolA = 11;
inline constexpr int kToolB = 12;
inline constexpr int kToolC = 13;

inline constexpr MenuItem kFileItems[] = {{kOpen, "&Open...\tCtrl + O"}, {0, ""}, {kRestart, "Re&start\tCtrl + S"}};
inline constexpr MenuItem kToolItems[] = {{kToolA, "&A"}, {kToolB, "&B"}, {kToolC, "&C"}};
inline constexpr MenuPopup kMenu[] = {{"&File", kFileItems}, {"&Tools", kToolItems}};

// The O and S keys repeat the shortcuts written in kFileItems, while M and Up give ids that stand
// in no menu.
inline constexpr Accelerator kAccelerators[] = {
    {KeyCode::Letter, 'O', true, kOpen},
    {KeyCode::Letter, 'S', true, kRestart},
    {KeyCode::Letter, 'M', true, kUnlisted},
    {KeyCode::Up, 0, false, kUp},
};

inline constexpr ToolbarButton kButtons[] = {
    {ToolbarButtonKind::Separator, 0, 0},     {ToolbarButtonKind::Push, 0, kOpen},
    {ToolbarButtonKind::CheckGroup, 1, kToolA}, {ToolbarButtonKind::CheckGroup, 2, kToolB},
    {ToolbarButtonKind::CheckGroup, 3, kToolC},
};

class NotingWindow : public MainWindowHandler, public BoardViewHandler {
 public:
  explicit NotingWindow(HeadlessPlatform& desktop) : desktop_(desktop) {}

  std::vector<std::string> events;
  std::vector<int> commands;
  // Overwritten by each command, so a test can compare it with its own thread id.
  std::thread::id commandThread;
  std::function<void(Surface&)> paint;
  std::function<void(int)> onEachCommand;
  std::function<void()> onDestroyed;  // runs inside onDestroy

  void onCreate() override { events.push_back("create"); }
  void onSize() override { events.push_back("size"); }
  void onMove() override { events.push_back("move"); }
  void onCloseRequest() override {
    events.push_back("close");
    desktop_.destroyMainWindow();
  }
  // The hook runs after "destroy" is noted and before the quit is posted with code 7.
  void onDestroy() override {
    events.push_back("destroy");
    if (onDestroyed) onDestroyed();
    desktop_.postQuit(7);
  }
  // Commands are not put into events, so their order among paints and moves is not recorded. The
  // hook comes last and already finds the command in the list.
  void onCommand(int command) override {
    commands.push_back(command);
    commandThread = std::this_thread::get_id();
    if (onEachCommand) onEachCommand(command);
  }
  void onPaint(Surface& surface) override {
    events.push_back("paint");
    if (paint) paint(surface);
  }
  void onMouseMove(int x, int y, MouseState state) override { mouse("move", x, y, state); }
  void onLeftButtonDown(int x, int y, MouseState state) override { mouse("left", x, y, state); }
  void onRightButtonDown(int x, int y, MouseState state) override { mouse("right", x, y, state); }

 private:
  // A left click at 5,7 with the button and shift held is noted as "left 5,7 L S".
  void mouse(const char* what, int x, int y, MouseState state) {
    events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) +
                     (state.left ? " L" : "") + (state.right ? " R" : "") + (state.shift ? " S" : ""));
  }
  HeadlessPlatform& desktop_;
};

// A desktop with the window up: created, with toolbar, status bar and a
// board view of 64 x 48 pixels.
class HeadlessDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends the setup, and GoogleTest then skips the test body.
    ASSERT_TRUE(desktop.registerWindowClass("main"));
    ASSERT_TRUE(desktop.registerWindowClass("view"));
    ASSERT_TRUE(desktop.createMainWindow({"main", "Caption", Rect{100, 50, 500, 450}, kMenu}, window));
    ASSERT_TRUE(desktop.createStatusBar());
    ASSERT_TRUE(desktop.createToolbar(Image{}, 16, kButtons));
    // A client area of 64 x 48 inside the sunken edge.
    constexpr int edges = 2 * HeadlessMetrics::kViewEdge;
    ASSERT_TRUE(desktop.createBoardView("view", Rect{0, 26, 64 + edges, 26 + 48 + edges}, window));
    desktop.setAccelerators(kAccelerators);
    window.events.clear();
  }

  // Declared before window, which keeps a reference to it: members are built in this order and
  // destroyed in reverse.
  HeadlessPlatform desktop;
  NotingWindow window{desktop};
};

}  // namespace kistrel::platform::headless_test
