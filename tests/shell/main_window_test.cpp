// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the headless desktop: its children and their layout,
// the accelerator keys through the message loop, and what reaches the
// command table.
#include "shell/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "display/StatusBar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/e2e/ProgramHarness.h"

namespace kistrel {
namespace {

using platform::HeadlessMetrics;
using platform::Key;
using platform::KeyCode;
using platform::Rect;

class MainWindowTest : public e2e::ProgramTest {
 protected:
  void SetUp() override {
    copyTiles();
    ASSERT_EQ(start(), std::nullopt);
  }

  // What the user could see, for telling whether a command did anything.
  struct Visible {
    std::size_t shown;
    std::string caption;
    std::vector<std::string> status;
    AppMode mode;
    std::string puzzlePath;
    bool windowAlive;
    int draws;
    bool operator==(const Visible&) const = default;
  };
  Visible visible() {
    Visible v{shownCount(), desktop.caption(), {}, program.mode, program.puzzlePath,
              !desktop.mainWindowDestroyed(), desktop.boardViewDrawCount()};
    for (int part = 0; part < kStatusPartCount; ++part) v.status.push_back(desktop.statusText(part));
    return v;
  }

  // Where the board view belongs: below the toolbar, above the status bar,
  // over the whole client width.
  Rect expectedViewArea() {
    const Rect client = desktop.clientRect();
    return Rect{0, HeadlessMetrics::kToolbarHeight, client.width(),
                client.height() - HeadlessMetrics::kStatusBarHeight};
  }
};

TEST_F(MainWindowTest, BuildsStatusBarToolbarAndBoardViewBetweenThem) {
  EXPECT_TRUE(desktop.statusBarCreated());
  EXPECT_EQ(desktop.statusParts(), (std::vector<int>{40, 80, 120, 160, 260, 480, 560, -1}));

  ASSERT_TRUE(desktop.toolbarCreated());
  const auto& buttons = desktop.toolbarButtons();
  const auto expected = resources::toolbarButtons();
  ASSERT_EQ(buttons.size(), expected.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].command, expected[i].command) << i;
    EXPECT_EQ(buttons[i].kind, expected[i].kind) << i;
  }
  EXPECT_EQ(desktop.toolbarImageWidth(), 16);

  ASSERT_TRUE(desktop.hasBoardView());
  EXPECT_EQ(desktop.boardViewArea(), expectedViewArea());
  EXPECT_EQ(desktop.menu().size(), 7u);  // menu 103 and the Tools menu
}

TEST_F(MainWindowTest, ResizingKeepsTheBoardViewBetweenToolbarAndStatusBar) {
  const Rect sizes[] = {{120, 80, 1320, 980}, {300, 200, 500, 300}, {50, 50, 60, 60}};
  for (const Rect& outer : sizes) {
    desktop.resizeMainWindow(outer);
    const Rect area = desktop.boardViewArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, HeadlessMetrics::kToolbarHeight);
    EXPECT_EQ(area.width(), desktop.clientRect().width());
    // Down to the status bar, or empty in a window too small for both bars.
    EXPECT_EQ(area.bottom, std::max(area.top, desktop.clientRect().height() - HeadlessMetrics::kStatusBarHeight));
    EXPECT_EQ(program.settings, (Settings{outer.top, outer.left, outer.right, outer.bottom}));
  }
}

// Keys travel through the message loop's accelerator table: Ctrl+M sends its
// unassigned number, which does nothing; a key whose item is grayed sends
// nothing at all; an enabled item's key arrives.
TEST_F(MainWindowTest, AcceleratorKeysBecomeCommandsUnlessTheirItemIsGrayed) {
  desktop.setMenuItemEnabled(command::Redo, false);
  desktop.setMenuItemEnabled(command::Open, true);
  window.commands.clear();
  desktop.postKey(Key{KeyCode::Letter, 'M', true});
  desktop.postKey(Key{KeyCode::F8});
  desktop.postKey(Key{KeyCode::Letter, 'O', true});
  desktop.postKey(Key{KeyCode::Up});
  desktop.post([this] { desktop.sendCommand(command::Exit); });
  EXPECT_EQ(runLoop(), 0);
  EXPECT_EQ(window.commands,
            (std::vector<int>{command::Unassigned40004, command::Open, command::Up, command::Exit}));
  // Open showed its file dialog (cancelled: none queued); 40004 showed nothing.
  EXPECT_EQ(desktop.fileDialogs().size(), 1u);
  EXPECT_TRUE(desktop.messageBoxes().empty());
}

// The menu bar the user sees is menu 103 item by item, with the Tools menu
// before Help, all enabled at creation except what the first menu-state
// update (mode None) grays.
TEST_F(MainWindowTest, TheMenuBarIsMenu103) {
  const auto expected = resources::windowMenu();
  const auto& shown = desktop.menu();
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t p = 0; p < shown.size(); ++p) {
    EXPECT_EQ(shown[p].text, expected[p].text);
    ASSERT_EQ(shown[p].items.size(), expected[p].items.size()) << shown[p].text;
    for (std::size_t i = 0; i < shown[p].items.size(); ++i) {
      EXPECT_EQ(shown[p].items[i].command, expected[p].items[i].command) << shown[p].text << " " << i;
      EXPECT_EQ(shown[p].items[i].text, expected[p].items[i].text) << shown[p].text << " " << i;
      EXPECT_FALSE(shown[p].items[i].checked) << shown[p].text << " " << i;
    }
  }
  for (int never : {command::New, command::Open, command::ChangeGraphics, command::Tiles16, command::Tiles32,
                    command::Convert, command::Exit, command::HelpContents, command::About}) {
    ASSERT_NE(desktop.menuItem(never), nullptr) << never;
    EXPECT_TRUE(desktop.menuItem(never)->enabled) << never;
  }
  EXPECT_FALSE(desktop.menuItem(command::ReOpen)->enabled);
}

TEST_F(MainWindowTest, TheToolbarCarriesTheButtonImagesAndSendsItsCommands) {
  EXPECT_EQ(desktop.toolbarImages().width, resources::toolbarImages().width);
  EXPECT_EQ(desktop.toolbarImages().pixels, resources::toolbarImages().pixels);
  window.commands.clear();
  // Without a puzzle Next is disabled and the tools are hidden; Open works.
  EXPECT_FALSE(desktop.clickToolbar(command::Next));
  EXPECT_FALSE(desktop.clickToolbar(command::EditWall));
  EXPECT_TRUE(desktop.clickToolbar(command::Open));
  EXPECT_EQ(window.commands, (std::vector<int>{command::Open}));
  EXPECT_EQ(desktop.fileDialogs().size(), 1u);
}

// Rows of (key, the command it sends, or 0 for none), with the menu state of
// a start without a puzzle: every key whose item is grayed sends nothing;
// the arrows have no menu item and always send, Ctrl+M sends its
// unassigned number.
TEST_F(MainWindowTest, InModeNoneOnlyKeysOfEnabledItemsSendCommands) {
  struct Case {
    Key key;
    int command;
  };
  const Case cases[] = {
      {Key{KeyCode::Letter, 'S', true}, 0},          {Key{KeyCode::Letter, 'N', true}, 0},
      {Key{KeyCode::Letter, 'L', true}, 0},          {Key{KeyCode::Backspace}, 0},
      {Key{KeyCode::Enter}, 0},                      {Key{KeyCode::F7}, 0},
      {Key{KeyCode::F8}, 0},                         {Key{KeyCode::Letter, 'M', true}, command::Unassigned40004},
      {Key{KeyCode::Up}, command::Up},               {Key{KeyCode::Down}, command::Down},
      {Key{KeyCode::Left}, command::Left},           {Key{KeyCode::Right}, command::Right},
      {Key{KeyCode::Letter, 'O', true}, command::Open},
      {Key{KeyCode::Letter, 'O', false}, 0},         {Key{KeyCode::Letter, 'Q', true}, 0},
  };
  desktop.setAccelerators(resources::acceleratorTable());
  const Visible before = visible();
  for (const Case& c : cases) {
    window.commands.clear();
    EXPECT_EQ(desktop.pressKey(c.key), c.command != 0) << c.command;
    EXPECT_EQ(window.commands, c.command != 0 ? std::vector<int>{c.command} : std::vector<int>{}) << c.command;
  }
  // Open's dialog came up once (and was cancelled); nothing else showed.
  EXPECT_EQ(desktop.fileDialogs().size(), 1u);
  EXPECT_EQ(shownCount(), before.shown + 1);
  EXPECT_EQ(program.mode, AppMode::None);
}

TEST_F(MainWindowTest, UnassignedNumbersDoNothing) {
  const Visible before = visible();
  for (int number : {40004, 40015, 40016, 40017, 40018, 40019, 40042, 40000, 40047, 0, -1, 65535}) {
    EXPECT_TRUE(desktop.sendCommand(number)) << number;
  }
  desktop.processEvents();
  EXPECT_EQ(visible(), before);
}

TEST_F(MainWindowTest, IdleCommandsWaitWhileAWorkerRunsButAnyCommandsAct) {
  program.setInputState(InputState::Animating);
  desktop.sendCommand(command::Open);
  desktop.sendCommand(command::New);
  EXPECT_TRUE(desktop.fileDialogs().empty());
  EXPECT_EQ(program.mode, AppMode::None);

  desktop.sendCommand(command::Tiles32);
  EXPECT_EQ(tileGeometry(program.tiles.bitmap()).width, 32);
  desktop.sendCommand(command::Exit);
  desktop.processEvents();
  EXPECT_TRUE(desktop.mainWindowDestroyed());
  program.setInputState(InputState::Idle);
}

TEST_F(MainWindowTest, TheCloseBoxClosesEditModeAtOnceWithoutAsking) {
  desktop.sendCommand(command::New);
  ASSERT_EQ(program.mode, AppMode::Edit);
  desktop.requestClose();
  EXPECT_TRUE(desktop.mainWindowDestroyed());
  EXPECT_TRUE(desktop.messageBoxes().empty());
  EXPECT_EQ(runLoop(), 0);
}

TEST_F(MainWindowTest, DestroyStopsAWorker) {
  desktop.requestClose();
  EXPECT_TRUE(program.stopWorker.load());
  // A worker's last step, sent after the window went, is not delivered.
  bool delivered = true;
  std::thread worker([&] { delivered = desktop.sendCommand(command::Undo); });
  worker.join();
  EXPECT_FALSE(delivered);
}

TEST_F(MainWindowTest, TheBoardViewPaintsTheBoardOnlyWithAPuzzle) {
  // Mode None: the paint leaves the background alone.
  desktop.paintBoardView();
  EXPECT_EQ(desktop.boardViewPixel(0, 0), platform::kHeadlessBackground);

  const std::string path = writeFile("one.xsb", e2e::kLegalPuzzle);
  program.puzzlePath = path;
  desktop.sendCommand(command::ReOpen);
  ASSERT_EQ(program.mode, AppMode::Game);
  desktop.paintBoardView();
  // Cell (1, 1) is a wall: the first pixel now comes from the tiles.
  const auto tiles = program.tiles.bitmap();
  ASSERT_NE(tiles, nullptr);
  const platform::Image view = desktop.boardViewPixels();
  bool drawn = false;
  for (std::uint32_t pixel : view.pixels) drawn = drawn || pixel != platform::kHeadlessBackground;
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace kistrel
