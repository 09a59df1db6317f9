// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend on its own, driven through Qt's input as a user would drive
// it, with a main window handler that records what reaches it.
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <thread>

#include "QtFixture.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWidgets.h"
#include "platform/qt/WindowPlacement.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Resources.h"

namespace kistrel::qttest {
namespace {

using platform::DialogContext;
using platform::DialogControl;
using platform::DialogProcedure;
using platform::DialogTemplate;
using platform::FileDialogOptions;
using platform::FileFilter;
using platform::Image;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MouseState;
using platform::QtPlatform;
using platform::Rect;

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

struct RecordingWindow final : platform::MainWindowHandler {
  explicit RecordingWindow(QtPlatform& desktop) : desktop(desktop) {}
  void onCreate() override { ++created; }
  // Lays the children out as the program does.
  void onSize() override {
    ++sized;
    desktop.layoutToolbar();
    desktop.layoutStatusBar();
    desktop.moveBoardView(viewArea());
  }
  Rect viewArea() {
    const Rect client = desktop.clientRect();
    return {0, desktop.toolbarHeight(), client.width(), client.height() - desktop.statusBarHeight()};
  }
  void onMove() override { ++moved; }
  void onCloseRequest() override {
    ++closeRequests;
    if (destroyOnClose) desktop.destroyMainWindow();
  }
  void onDestroy() override {
    ++destroyed;
    if (onDestroyed) onDestroyed();
    desktop.postQuit(7);
  }
  void onCommand(int command) override {
    commands.push_back(command);
    if (onEachCommand) onEachCommand(command);
  }

  QtPlatform& desktop;
  bool destroyOnClose = true;
  int created = 0, sized = 0, moved = 0, closeRequests = 0, destroyed = 0;
  std::vector<int> commands;
  std::function<void(int)> onEachCommand;
  std::function<void()> onDestroyed;  // runs inside onDestroy
};

struct RecordingView final : platform::BoardViewHandler {
  void onPaint(platform::Surface& surface) override {
    ++paints;
    if (tile.width > 0) surface.copyImage(tile, 0, 0, tile.width, tile.height, 0, 0);
  }
  void onMouseMove(int x, int y, MouseState state) override { moves.push_back({x, y, state}); }
  void onLeftButtonDown(int x, int y, MouseState state) override { lefts.push_back({x, y, state}); }
  void onRightButtonDown(int x, int y, MouseState state) override { rights.push_back({x, y, state}); }

  struct Event {
    int x, y;
    MouseState state;
  };
  Image tile;
  int paints = 0;
  std::vector<Event> moves, lefts, rights;
};

Image solid(int width, int height, std::uint32_t colour) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
  return image;
}

class QtPlatformTest : public ::testing::Test {
 protected:
  void open(Rect outer = {100, 80, 820, 620}) {
    ASSERT_TRUE(desktop.hasDisplay());
    ASSERT_TRUE(desktop.registerWindowClass("myWindowClass"));
    ASSERT_TRUE(desktop.registerWindowClass("myWindowClass2"));
    const platform::MainWindowSetup description{"myWindowClass", "Kistrel", outer, resources::mainMenu()};
    ASSERT_TRUE(desktop.createMainWindow(description, window));
    desktop.setAccelerators(resources::acceleratorTable());
  }
  void openWithChildren() {
    open();
    ASSERT_TRUE(desktop.createStatusBar());
    const int edges[] = {40, 80, 120, 160, 260, 480, 560, -1};
    desktop.setStatusParts(edges);
    ASSERT_TRUE(desktop.createToolbar(resources::toolbarImages(), resources::kToolbarImageWidth,
                                      resources::toolbarButtons()));
    ASSERT_TRUE(desktop.createBoardView("myWindowClass2", viewArea(), view));
    desktop.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
  }
  Rect viewArea() { return window.viewArea(); }

  int argc = 1;
  char name[8] = "kistrel";
  char* argv[2] = {name, nullptr};
  QtPlatform desktop{argc, argv};
  RecordingWindow window{desktop};
  RecordingView view;
};

// ---- the main window and its menu ------------------------------------------------------

TEST_F(QtPlatformTest, MenuBarFollowsTheMenuTable) {
  open();
  EXPECT_EQ(window.created, 1);
  QMenuBar* bar = child<QMenuBar>("menuBar");
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> popups = bar->actions();
  const auto menu = resources::mainMenu();
  ASSERT_EQ(popups.size(), static_cast<qsizetype>(menu.size()));
  for (std::size_t p = 0; p < menu.size(); ++p) {
    EXPECT_EQ(popups[p]->text().toStdString(), std::string(menu[p].text));
    const QList<QAction*> items = popups[p]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(menu[p].items.size())) << menu[p].text;
    for (std::size_t i = 0; i < menu[p].items.size(); ++i) {
      const platform::MenuItem& item = menu[p].items[i];
      EXPECT_EQ(items[i]->isSeparator(), item.isSeparator());
      // The access key stays marked with "&"; the key label follows the tab.
      if (!item.isSeparator()) {
        EXPECT_EQ(items[i]->text().toStdString(), std::string(item.text));
      }
      EXPECT_TRUE(items[i]->isEnabled());
      EXPECT_FALSE(items[i]->isChecked());
    }
  }
  EXPECT_EQ(menuItem(command::Open)->text(), "&Open...\tCtrl + O");
  EXPECT_EQ(mainWindowWidget()->windowTitle(), "Kistrel");
}

TEST_F(QtPlatformTest, MenuItemsGrayAndCarryOneRadioMark) {
  open();
  desktop.setMenuItemEnabled(command::Restart, false);
  EXPECT_FALSE(menuItem(command::Restart)->isEnabled());
  desktop.setMenuItemEnabled(command::Restart, true);
  EXPECT_TRUE(menuItem(command::Restart)->isEnabled());

  desktop.checkMenuRadioItem(command::EditBox, command::EditWall, command::EditPusher);
  for (int item = command::EditBox; item <= command::EditWall; ++item) {
    EXPECT_EQ(menuItem(item)->isChecked(), item == command::EditPusher) << item;
  }
  desktop.checkMenuRadioItem(command::EditBox, command::EditWall, command::EditWall);
  EXPECT_FALSE(menuItem(command::EditPusher)->isChecked());
  EXPECT_TRUE(menuItem(command::EditWall)->isChecked());
  // Radio looks: the items form an exclusive group.
  ASSERT_NE(menuItem(command::EditWall)->actionGroup(), nullptr);
  EXPECT_TRUE(menuItem(command::EditWall)->actionGroup()->isExclusive());

  // Choosing another item sends its command; the mark stays where the
  // program put it.
  menuItem(command::EditBox)->trigger();
  EXPECT_EQ(window.commands, std::vector<int>{command::EditBox});
  EXPECT_FALSE(menuItem(command::EditBox)->isChecked());
  EXPECT_TRUE(menuItem(command::EditWall)->isChecked());

  // A mark outside the group, or a group across popups, changes nothing.
  desktop.checkMenuRadioItem(command::EditBox, command::EditWall, command::Open);
  desktop.checkMenuRadioItem(command::EditBox, command::Open, command::EditBox);
  EXPECT_TRUE(menuItem(command::EditWall)->isChecked());
}

TEST_F(QtPlatformTest, GrayedMenuItemSendsNothing) {
  open();
  menuItem(command::Restart)->setEnabled(true);
  desktop.setMenuItemEnabled(command::Restart, false);
  menuItem(command::Restart)->trigger();
  EXPECT_TRUE(window.commands.empty());
}

// A cfg.ini with a single line asks for a window of no width and negative
// height: it still opens, with a client area of no negative size.
TEST_F(QtPlatformTest, RectangleOfNoSizeStillOpensAWindow) {
  open(Rect{0, 100, 0, 0});
  desktop.showMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
  const Rect client = desktop.clientRect();
  EXPECT_GE(client.width(), 0);
  EXPECT_GE(client.height(), 0);
  EXPECT_EQ(desktop.mainWindowRect().top, 100);
}

// Far larger than the screen: shown within it, and what was asked for is
// what the window reports until the user moves or sizes it.
TEST_F(QtPlatformTest, RectangleLargerThanTheScreenIsShownWithinIt) {
  open(Rect{10, 20, 2147483647, 2147483647});
  desktop.showMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(mainWindowWidget()->frameGeometry()));
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{10, 20, 2147483647, 2147483647}));
}

// Rows of (asked, least usable size, where it is shown) on two screens side
// by side, the left one with a panel at its bottom.
TEST(WindowPlacement, IsAsAskedWhereUsableAndWithinAScreenOtherwise) {
  using platform::qt::ScreenArea;
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const ScreenArea screens[] = {{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 960)},
                                {QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 1024)}};
  struct Case {
    const char* what;
    Rect asked;
    QRect shown;
  };
  const QSize least(300, 200);
  const Case cases[] = {
      {"usable", {100, 80, 820, 620}, QRect(100, 80, 720, 540)},
      {"too small", {300, 300, 301, 301}, QRect(300, 300, 300, 200)},
      {"partly off its screen", {-100, 900, 620, 1440}, QRect(-100, 900, 720, 540)},
      {"off every screen", {6000, 5000, 6500, 5400}, QRect(2380, 624, 500, 400)},
      {"larger than its screen", {0, 0, 30000, 30000}, QRect(0, 0, 1600, 960)},
      {"larger and partly off", {-100, 200, 5000, 9000}, QRect(0, 0, 1600, 960)},
      {"wider only, on the right screen", {2000, 100, 9000, 400}, QRect(1600, 100, 1280, 300)},
      {"at the largest edges", {kMax - 1, kMax - 1, kMax, kMax}, QRect(2580, 824, 300, 200)},
      {"the widest span", {kMin, kMin, -1, -1}, QRect(0, 0, 1600, 960)},
      {"a negative span", {kMax - 10, kMax - 10, kMin, kMin}, QRect(2580, 824, 300, 200)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::qt::placeOnScreens(c.asked, least, screens), c.shown) << c.what;
  }
  EXPECT_EQ(platform::qt::placeOnScreens({10, 20, kMax, kMax}, least, {}), QRect(0, 0, 4096, 4096));
}

// The user's move is the window's own again: from then on its real
// rectangle is reported, and so remembered.
TEST_F(QtPlatformTest, AWindowPlacedByTheDesktopRulesReportsItsRequestUntilTheUserMovesIt) {
  open(Rect{6000, 5000, 6010, 5010});
  desktop.showMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{6000, 5000, 6010, 5010}));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(mainWindowWidget()->frameGeometry().topLeft()));
  EXPECT_GT(mainWindowWidget()->width(), 10);

  mainWindowWidget()->move(40, 30);
  ASSERT_TRUE(pumpUntil([&] { return desktop.mainWindowRect().left == 40; }));
  EXPECT_EQ(desktop.mainWindowRect().top, 30);
}

// Texts are bytes to the program: UTF-8 where they are, Latin-1 otherwise,
// so no byte is lost either way.
TEST(QtConvert, TextsKeepEveryByte) {
  struct Case {
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {"Plain", "Plain"},
      {"Caf\xC3\xA9", QString::fromUtf8("Caf\xC3\xA9")},
      {"Caf\xE9", QString::fromLatin1("Caf\xE9")},    // not UTF-8: Windows-1252
      {"\xC3", QString::fromLatin1("\xC3")},           // a cut sequence
      {"\x80 5", QString::fromUtf8("\xE2\x82\xAC 5")},  // the euro sign of that set
      {std::string("a\0b", 3), QString::fromLatin1("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::qt::fromProgramText(c.bytes), c.shown) << c.bytes;
  }
  EXPECT_EQ(platform::qt::toProgramText(QString::fromUtf8("Caf\xC3\xA9")), "Caf\xC3\xA9");
  // A picture whose pixels do not match its size is refused, not read past.
  Image broken = solid(4, 4, 0);
  broken.pixels.resize(3);
  EXPECT_TRUE(platform::qt::toQImage(broken).isNull());
  EXPECT_EQ(platform::qt::toQImage(solid(2, 1, 0x00123456)).pixel(1, 0), 0xFF123456u);
}

// ---- the accelerator table ---------------------------------------------------------------

TEST_F(QtPlatformTest, KeysBecomeCommandsUnlessTheirItemIsGrayed) {
  openWithChildren();
  QWidget* main = mainWindowWidget();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {Qt::Key_O, Qt::ControlModifier, {command::Open}},
      {Qt::Key_S, Qt::ControlModifier, {command::Restart}},
      {Qt::Key_N, Qt::ControlModifier, {command::Next}},
      {Qt::Key_L, Qt::ControlModifier, {command::Last}},
      {Qt::Key_M, Qt::ControlModifier, {command::Unassigned40004}},
      {Qt::Key_Backspace, Qt::NoModifier, {command::FastUndo}},
      {Qt::Key_Return, Qt::NoModifier, {command::FastRedo}},
      {Qt::Key_Enter, Qt::KeypadModifier, {command::FastRedo}},
      {Qt::Key_F7, Qt::NoModifier, {command::Undo}},
      {Qt::Key_F8, Qt::NoModifier, {command::Redo}},
      {Qt::Key_Up, Qt::NoModifier, {command::Up}},
      {Qt::Key_Down, Qt::NoModifier, {command::Down}},
      {Qt::Key_Left, Qt::NoModifier, {command::Left}},
      {Qt::Key_Right, Qt::NoModifier, {command::Right}},
      // Other modifiers make another key; plain letters are no accelerators.
      {Qt::Key_Up, Qt::ShiftModifier, {}},
      {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, {}},
      {Qt::Key_O, Qt::NoModifier, {}},
      {Qt::Key_F9, Qt::NoModifier, {}},
  };
  for (const Case& c : cases) {
    window.commands.clear();
    QTest::keyClick(main, c.key, c.modifiers);
    EXPECT_EQ(window.commands, c.expected) << QTest::toString(c.key);
  }

  // Grayed: Ctrl+S finds its menu item grayed and sends nothing. Keys
  // without a menu item (the arrows) always send.
  desktop.setMenuItemEnabled(command::Restart, false);
  window.commands.clear();
  QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(child("boardView"), Qt::Key_Up);
  EXPECT_EQ(window.commands, std::vector<int>{command::Up});
}

// ---- the toolbar -------------------------------------------------------------------------

TEST_F(QtPlatformTest, ToolbarShowsTheButtonStripAndChecksOneToolAtATime) {
  openWithChildren();
  auto* bar = child<QToolBar>("toolbar");
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), resources::kToolbarButtonCount);
  const auto buttons = resources::toolbarButtons();
  for (int i = 0; i < resources::kToolbarButtonCount; ++i) {
    const bool separator = buttons[i].kind == platform::ToolbarButtonKind::Separator;
    EXPECT_EQ(actions[i]->isSeparator(), separator) << i;
    if (separator) continue;
    EXPECT_EQ(actions[i]->data().toInt(), buttons[i].command);
    // Pictures only: no label.
    EXPECT_TRUE(actions[i]->text().isEmpty());
    EXPECT_EQ(actions[i]->isCheckable(), buttons[i].kind == platform::ToolbarButtonKind::CheckGroup);
    // The picture as drawn, but its silver is the button's own face.
    const QImage shown = actions[i]->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    const Image& strip = resources::toolbarImages();
    int silver = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const std::uint32_t drawn = strip.at(buttons[i].image * 16 + x, y) & 0xFFFFFFu;
        if (drawn == 0xC0C0C0u) {
          ++silver;
          EXPECT_EQ(qAlpha(shown.pixel(x, y)), 0) << "image " << buttons[i].image << " at " << x << "," << y;
        } else {
          EXPECT_EQ(shown.pixel(x, y), 0xFF000000u | drawn) << "image " << buttons[i].image << " at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(silver, 0) << "image " << buttons[i].image;
  }
  EXPECT_EQ(bar->iconSize(), QSize(16, 16));
  EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(bar->width(), desktop.clientRect().width());

  // Clicking a tool presses it and releases the others of its group.
  auto* boxButton = child<QToolButton>("toolButton40031");
  auto* wallButton = child<QToolButton>("toolButton40037");
  ASSERT_NE(boxButton, nullptr);
  ASSERT_NE(wallButton, nullptr);
  QTest::mouseClick(boxButton, Qt::LeftButton);
  QTest::mouseClick(wallButton, Qt::LeftButton);
  QTest::mouseClick(wallButton, Qt::LeftButton);
  EXPECT_EQ(window.commands, (std::vector<int>{command::EditBox, command::EditWall, command::EditWall}));
  EXPECT_TRUE(toolbarButton(command::EditWall)->isChecked());
  EXPECT_FALSE(toolbarButton(command::EditBox)->isChecked());
  desktop.setToolbarButtonChecked(command::EditPusher, true);
  EXPECT_TRUE(toolbarButton(command::EditPusher)->isChecked());
  EXPECT_FALSE(toolbarButton(command::EditWall)->isChecked());

  // Disabled and hidden buttons send nothing.
  window.commands.clear();
  desktop.setToolbarButtonEnabled(command::Next, false);
  QTest::mouseClick(child<QToolButton>("toolButton40020"), Qt::LeftButton);
  desktop.setToolbarButtonHidden(command::EditBox, true);
  EXPECT_TRUE(pumpUntil([&] { return !boxButton->isVisible(); }));
  EXPECT_TRUE(window.commands.empty());
  desktop.setToolbarButtonEnabled(command::Next, true);
  desktop.setToolbarButtonHidden(command::EditBox, false);
  QTest::mouseClick(child<QToolButton>("toolButton40020"), Qt::LeftButton);
  EXPECT_TRUE(pumpUntil([&] { return boxButton->isVisible(); }));
  EXPECT_EQ(window.commands, std::vector<int>{command::Next});
}

// ---- status bar and board view ------------------------------------------------------------

TEST_F(QtPlatformTest, ChildrenFillTheClientAreaBetweenToolbarAndStatusBar) {
  openWithChildren();
  QWidget* client = child("clientArea");
  QWidget* status = child("statusBar");
  QWidget* frame = child("boardViewFrame");
  ASSERT_NE(status, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(desktop.clientRect(), (Rect{0, 0, client->width(), client->height()}));
  EXPECT_EQ(status->geometry().bottom(), client->height() - 1);
  EXPECT_EQ(status->width(), client->width());
  EXPECT_GT(desktop.statusBarHeight(), 10);
  EXPECT_EQ(frame->geometry(), QRect(0, desktop.toolbarHeight(), client->width(),
                                     client->height() - desktop.toolbarHeight() - desktop.statusBarHeight()));
  // The window's rectangle is the one asked for, frame included.
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{100, 80, 820, 620}));
  EXPECT_GE(window.sized, 1);

  // The handler lays the children out again after a resize.
  window.sized = 0;
  mainWindowWidget()->resize(600, 400);
  EXPECT_TRUE(pumpUntil([&] { return window.sized > 0; }));
  EXPECT_EQ(status->geometry().bottom(), client->height() - 1);
  EXPECT_EQ(child("toolbar")->width(), client->width());
  EXPECT_EQ(frame->width(), client->width());
}

TEST_F(QtPlatformTest, StatusBarShowsItsPartsAtTheirRightEdges) {
  openWithChildren();
  desktop.setStatusText(0, "12");
  desktop.setStatusText(7, "Best: 3/4");
  desktop.setStatusText(8, "nowhere");  // no such part: nothing
  QWidget* status = child("statusBar");
  const QImage shot = status->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), status->size());
  // Each part ends in a panel edge one pixel or two short of its right edge:
  // the column at the edge differs from the part's inside.
  const int y = shot.height() / 2;
  for (int edge : {40, 80, 120, 160, 260, 480, 560}) {
    bool border = false;
    for (int x = edge - 3; x <= edge; ++x) border = border || shot.pixel(x, y) != shot.pixel(edge - 20, 3);
    EXPECT_TRUE(border) << edge;
  }
  // Text appears in part 0 and part 7, nowhere in an empty part.
  const auto inked = [&](int from, int to) {
    const QRgb paper = shot.pixel(from + 2, y);
    int count = 0;
    for (int x = from + 4; x < to - 4; ++x) {
      for (int row = 4; row < shot.height() - 4; ++row) count += shot.pixel(x, row) != paper;
    }
    return count;
  };
  EXPECT_GT(inked(0, 40), 5);
  EXPECT_GT(inked(560, shot.width() - 20), 5);
  EXPECT_EQ(inked(260, 480), 0);
}

// Counts of four digits, the most a game holds, are read whole in the 40
// pixels of their parts, and the parts keep their edges.
TEST_F(QtPlatformTest, FourDigitCountsAreShownWholeInTheirParts) {
  openWithChildren();
  auto* status = dynamic_cast<platform::qt::StatusBarWidget*>(child("statusBar"));
  ASSERT_NE(status, nullptr);
  std::vector<std::string> cut;
  for (int count = 1000; count <= 9999; ++count) {
    const int part = count % 4;
    const std::string text = std::to_string(count);
    desktop.setStatusText(part, text);
    if (status->shownText(part).toStdString() != text) cut.push_back(text);
  }
  EXPECT_TRUE(cut.empty()) << cut.size() << " cut short, " << cut.front() << " as "
                           << status->shownText(std::stoi(cut.front()) % 4).toStdString();
  EXPECT_EQ(status->rightEdges(), (std::vector<int>{40, 80, 120, 160, 260, 480, 560, -1}));
  // Longer texts are still cut to their parts.
  desktop.setStatusText(0, "123456789");
  EXPECT_NE(status->shownText(0), "123456789");
}

TEST_F(QtPlatformTest, BoardViewPaintsThroughTheHandlerAndReportsTheMouse) {
  view.tile = solid(32, 16, 0x00336699);
  openWithChildren();
  QWidget* canvas = child("boardView");
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return view.paints > 0; }));
  QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.pixel(0, 0), 0xFF336699u);
  EXPECT_EQ(shot.pixel(31, 15), 0xFF336699u);
  // The rest shows the view's background.
  EXPECT_EQ(shot.pixel(40, 40), canvas->palette().color(QPalette::Base).rgb());

  // Drawing outside the paint cycle, from another thread, is shown too.
  std::thread worker([&] {
    desktop.drawOnBoardView([](platform::Surface& surface) {
      const Image red = solid(8, 8, 0x00CC0000);
      surface.copyImage(red, 0, 0, 8, 8, 40, 40);
      surface.copyImage(red, 0, 0, 8, 8, -4, 1000000);  // clipped away
    });
  });
  worker.join();
  // What is on screen, without a new paint cycle.
  const auto onScreen = [&](QPoint at) {
    QWidget* main = mainWindowWidget();
    const QPoint inWindow = canvas->mapTo(main, at);
    return main->screen()->grabWindow(main->winId(), inWindow.x(), inWindow.y(), 1, 1).toImage().pixel(0, 0);
  };
  EXPECT_TRUE(pumpUntil([&] { return onScreen(QPoint(44, 44)) == 0xFFCC0000u; }));
  EXPECT_EQ(onScreen(QPoint(2, 2)), 0xFF336699u);

  QTest::mouseMove(canvas, QPoint(10, 12));
  QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 21));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 21));
  QTest::mousePress(canvas, Qt::RightButton, Qt::ControlModifier, QPoint(30, 31));
  QTest::mouseRelease(canvas, Qt::RightButton, Qt::ControlModifier, QPoint(30, 31));
  ASSERT_FALSE(view.moves.empty());
  EXPECT_EQ(view.moves.back().x, 10);
  EXPECT_EQ(view.moves.back().y, 12);
  ASSERT_EQ(view.lefts.size(), 1u);
  EXPECT_EQ(view.lefts[0].x, 20);
  EXPECT_EQ(view.lefts[0].y, 21);
  EXPECT_TRUE(view.lefts[0].state.left);
  EXPECT_TRUE(view.lefts[0].state.shift);
  EXPECT_FALSE(view.lefts[0].state.ctrl);
  ASSERT_EQ(view.rights.size(), 1u);
  EXPECT_TRUE(view.rights[0].state.right);
  EXPECT_TRUE(view.rights[0].state.ctrl);
  EXPECT_FALSE(view.rights[0].state.left);
}

// ---- commands from other threads, closing and quitting ----------------------------------

TEST_F(QtPlatformTest, CloseBoxAsksTheHandlerWhichEndsTheLoop) {
  openWithChildren();
  window.destroyOnClose = false;
  mainWindowWidget()->close();
  EXPECT_EQ(window.closeRequests, 1);
  EXPECT_TRUE(mainWindowWidget()->isVisible());  // the handler chose to keep it

  window.destroyOnClose = true;
  desktop.postCloseRequest();
  EXPECT_EQ(desktop.runMessageLoop(resources::acceleratorTable()), 7);
  EXPECT_EQ(window.closeRequests, 2);
  EXPECT_EQ(window.destroyed, 1);
}

TEST_F(QtPlatformTest, QuitPostedBeforeTheLoopEndsItAtOnce) {
  open();
  desktop.postQuit(3);
  EXPECT_EQ(desktop.runMessageLoop(resources::acceleratorTable()), 3);
  // With the loop over, a worker's command finds nobody to handle it and is
  // answered at once: the program can join the worker.
  EXPECT_FALSE(std::async(std::launch::async, [&] { return desktop.sendCommand(command::Up); }).get());
  EXPECT_TRUE(window.commands.empty());
}

// ---- message boxes and file dialogs -------------------------------------------------------

TEST_F(QtPlatformTest, MessageBoxShowsTextTitleIconAndAnswers) {
  openWithChildren();
  struct Case {
    MessageIcon icon;
    MessageButtons buttons;
    bool pressOk;
    QMessageBox::Icon shownIcon;
    MessageAnswer expected;
  };
  const Case cases[] = {
      {MessageIcon::None, MessageButtons::Ok, true, QMessageBox::NoIcon, MessageAnswer::Ok},
      {MessageIcon::Information, MessageButtons::Ok, false, QMessageBox::Information, MessageAnswer::Ok},
      {MessageIcon::Exclamation, MessageButtons::OkCancel, true, QMessageBox::Warning, MessageAnswer::Ok},
      {MessageIcon::Stop, MessageButtons::OkCancel, false, QMessageBox::Critical, MessageAnswer::Cancel},
  };
  for (const Case& c : cases) {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QWidget* owner = nullptr;
    whenModal<QMessageBox>([&](QMessageBox& box) {
      text = box.text();
      title = box.windowTitle();
      icon = box.icon();
      buttonCount = static_cast<int>(box.buttons().size());
      owner = box.parentWidget();
      // Without pressing OK: Escape, which is OK in a box with OK alone.
      if (c.pressOk) {
        box.button(QMessageBox::Ok)->click();
      } else {
        QTest::keyClick(&box, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(desktop.messageBox(true, "Could not load default.bmp.", "Error", c.icon, c.buttons), c.expected);
    EXPECT_EQ(text, "Could not load default.bmp.");
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttonCount, c.buttons == MessageButtons::Ok ? 1 : 2);
    EXPECT_EQ(owner, mainWindowWidget());
  }
  // No owner at start-up.
  QWidget* owner = mainWindowWidget();
  whenModal<QMessageBox>([&](QMessageBox& box) {
    owner = box.parentWidget();
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(desktop.messageBox(false, "Window Creation Failed!", "Error!", MessageIcon::Exclamation,
                               MessageButtons::Ok),
            MessageAnswer::Ok);
  EXPECT_EQ(owner, nullptr);
}

// The dialog lists its folder in the background and then shows the name it
// was given again: a choice made before that is overwritten.
void settle(QFileDialog&) { QTest::qWait(200); }

// What the user types into the name field.
void typeName(QFileDialog& dialog, const QString& name) {
  auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  field->setText(name);
}

constexpr FileFilter kFilters[] = {{"Crateon Puzzles (*.xsb)", "*.xsb"}, {"All Files (*.*)", "*.*"}};

TEST_F(QtPlatformTest, OpenDialogOffersTheFiltersAndAnswersTheChosenPath) {
  openWithChildren();
  test_support::TempFolder folder;
  folder.write("one.xsb", "#");
  folder.write("notes", "x");
  FileDialogOptions options;
  options.filters = kFilters;
  options.defaultExtension = "xsb";
  options.mustExist = true;

  QStringList shownFilters, listedUnderAll;
  whenModal<QFileDialog>([&](QFileDialog& dialog) {
    settle(dialog);
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    for (int i = 0; types != nullptr && i < types->count(); ++i) shownFilters << types->itemText(i);
    dialog.selectNameFilter(dialog.nameFilters().value(1));
    listedUnderAll = dialog.directory().entryList(QDir::Files);
    typeName(dialog, "one");  // the default extension completes it
    static_cast<QDialog&>(dialog).accept();
  });
  std::string path = folder.file("");
  ASSERT_TRUE(desktop.openFileDialog(options, path));
  EXPECT_EQ(std::filesystem::path(path), folder.path() / "one.xsb");
  EXPECT_EQ(shownFilters, (QStringList{"Crateon Puzzles (*.xsb)", "All Files (*.*)"}));
  // "*.*" stands for every file, names without a dot too.
  EXPECT_EQ(platform::qt::qtNameFilter(kFilters[1]), "All Files (*.*) (*)");

  whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  std::string kept = "unchanged";
  EXPECT_FALSE(desktop.openFileDialog(options, kept));
  EXPECT_EQ(kept, "unchanged");
}

TEST_F(QtPlatformTest, SaveDialogAsksBeforeReplacingOnlyWhenTold) {
  openWithChildren();
  test_support::TempFolder folder;
  FileDialogOptions options;
  options.filters = kFilters;
  options.defaultExtension = "xsb";
  for (const bool ask : {true, false}) {
    options.askBeforeOverwrite = ask;
    bool confirms = !ask;
    QString directory;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
      settle(dialog);
      confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
      directory = dialog.directory().absolutePath();
      EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
      typeName(dialog, QString::fromStdString(folder.file("made")));
      static_cast<QDialog&>(dialog).accept();
    });
    std::string path = folder.file("start.xsb");
    ASSERT_TRUE(desktop.saveFileDialog(options, path));
    EXPECT_EQ(std::filesystem::path(path), folder.path() / "made.xsb");
    EXPECT_EQ(confirms, ask);
    EXPECT_EQ(std::filesystem::path(directory.toStdString()), folder.path());
  }
}

TEST_F(QtPlatformTest, SaveDialogRefusesANameInAMissingFolder) {
  openWithChildren();
  test_support::TempFolder folder;
  FileDialogOptions options;
  options.filters = kFilters;
  options.defaultExtension = "xsb";
  options.pathMustExist = true;
  QString warning;
  bool stayedOpen = false;
  whenModal<QFileDialog>([&](QFileDialog& dialog) {
    settle(dialog);
    typeName(dialog, QString::fromStdString(folder.file("missing/made")));
    whenModal<QMessageBox>([&](QMessageBox& box) {
      warning = box.text();
      box.button(QMessageBox::Ok)->click();
    });
    static_cast<QDialog&>(dialog).accept();
    stayedOpen = dialog.isVisible();
    static_cast<QDialog&>(dialog).reject();
  });
  std::string path = "kept";
  EXPECT_FALSE(desktop.saveFileDialog(options, path));
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(warning.contains("does not exist")) << warning.toStdString();
  EXPECT_EQ(path, "kept");
}

// ---- modal dialogs from templates ---------------------------------------------------------

struct TitleProcedure final : DialogProcedure {
  void onInit(DialogContext& dialog) override { dialog.setControlText(1001, title); }
  void onCommand(DialogContext& dialog, int control) override {
    commands.push_back(control);
    if (control == 1) {
      title = dialog.controlText(1001);
      dialog.endDialog(1);
    } else if (control == 1002) {
      dialog.endDialog(1);
    }
  }
  void onClose(DialogContext& dialog) override {
    ++closes;
    dialog.endDialog(0);
  }
  std::string title = "Old title";
  std::vector<int> commands;
  int closes = 0;
};

TEST_F(QtPlatformTest, TemplateDialogRunsItsProcedure) {
  openWithChildren();
  TitleProcedure procedure;
  QSize size;
  QString caption, shownTitle;
  bool stillOpenAfterEscape = false;
  QRect edit, frame;
  QSize expectedSize;
  whenModal<QDialog>([&](QDialog& dialog) {
    size = dialog.size();
    const QFontMetrics metrics(dialog.font());
    const int across = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    expectedSize = QSize((187 * across + 2) / 4, (66 * metrics.height() + 4) / 8);
    caption = dialog.windowTitle();
    auto* field = dialog.findChild<QLineEdit*>("control1001");
    ASSERT_NE(field, nullptr);
    shownTitle = field->text();
    edit = field->geometry();
    frame = dialog.findChild<QGroupBox*>()->geometry();
    field->setFocus();
    // Escape reaches the procedure as the cancel command and ends nothing.
    QTest::keyClick(field, Qt::Key_Escape);
    stillOpenAfterEscape = dialog.isVisible();
    field->setText("  Spaced \xC3\xA9");
    QTest::keyClick(field, Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(desktop.runModalDialog(resources::titleDialog(), procedure), 1);
  EXPECT_EQ(caption, "Edit");
  EXPECT_EQ(shownTitle, "Old title");
  EXPECT_TRUE(stillOpenAfterEscape);
  EXPECT_EQ(procedure.commands, (std::vector<int>{DialogProcedure::kCancelCommand, 1}));
  EXPECT_EQ(procedure.title, "  Spaced \xC3\xA9");
  // Dialog units: the field lies inside the group box, the box inside the
  // dialog, all in proportion to the template.
  EXPECT_TRUE(frame.contains(edit));
  EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(frame));
  EXPECT_EQ(size, expectedSize);

  // Cancel, then the close box.
  whenModal<QDialog>([](QDialog& dialog) { dialog.findChild<QPushButton*>("control1002")->click(); });
  EXPECT_EQ(desktop.runModalDialog(resources::titleDialog(), procedure), 1);
  whenModal<QDialog>([](QDialog& dialog) { dialog.close(); });
  EXPECT_EQ(desktop.runModalDialog(resources::titleDialog(), procedure), 0);
  EXPECT_EQ(procedure.closes, 1);
  EXPECT_EQ(procedure.title, "  Spaced \xC3\xA9");
}

// ---- long work ----------------------------------------------------------------------------

// What a progress dialog showed while the user-interface thread went on.
struct ProgressSeen {
  bool shown = false;
  QString caption;
  QString text;
  std::chrono::steady_clock::duration after{};  // from the start of the work
};

// Watches for the progress dialog every 5 ms, which only an event loop that
// keeps running can do; `act` runs on it once, when it shows `waitFor`.
QTimer* watchProgress(ProgressSeen& seen, std::chrono::steady_clock::time_point start, QString waitFor,
                      std::function<void(QWidget&)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [&seen, start, waitFor, act, poll] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != "progressDialog" || !dialog->isVisible()) return;
    if (!seen.shown) seen.after = std::chrono::steady_clock::now() - start;
    seen.shown = true;
    seen.caption = dialog->windowTitle();
    seen.text = dialog->findChild<QLabel*>("progressText")->text();
    if (seen.text != waitFor || !act) return;
    poll->stop();
    act(*dialog);
  });
  poll->start();
  return poll;
}

TEST_F(QtPlatformTest, AProgressDialogComesOnlyAfterItsDelayAndCancelsLongWork) {
  openWithChildren();
  using namespace std::chrono_literals;
  // Short work goes by without a dialog.
  ProgressSeen quick;
  std::unique_ptr<QTimer> poll(watchProgress(quick, std::chrono::steady_clock::now(), "", nullptr));
  // (Its delay lies far beyond a thread's start on a busy machine.)
  EXPECT_FALSE(desktop.runWithProgress({"Convert", "Starting", 10s}, [](platform::ProgressReport& progress) {
    progress.report("1");
  }));
  pumpUntil([] { return false; }, 50);
  EXPECT_FALSE(quick.shown);

  // Long work gets one once the delay is over, with its latest report, and
  // runs on while Cancel waits for it to stop.
  ProgressSeen slow;
  bool stillShownAfterCancel = false;
  std::atomic<bool> lookedAfterCancel{false};
  const auto start = std::chrono::steady_clock::now();
  poll.reset(watchProgress(slow, start, "Puzzle files written: 2 \xC3\xA9", [&](QWidget& dialog) {
    dialog.findChild<QPushButton*>("progressCancel")->click();
    pumpUntil([] { return false; }, 30);
    stillShownAfterCancel = dialog.isVisible();
    lookedAfterCancel = true;
  }));
  bool woundUp = false;
  const bool cancelled = desktop.runWithProgress({"Convert", "Starting", 300ms}, [&](platform::ProgressReport& progress) {
    progress.report("Puzzle files written: 1");
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (progress.report("Puzzle files written: 2 \xC3\xA9") && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(5ms);
    }
    // Winding up takes a while, here until the dialog has been looked at
    // after the Cancel: it stays until the work is done.
    while (!lookedAfterCancel && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
    woundUp = lookedAfterCancel;
  });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(slow.shown);
  EXPECT_GE(slow.after, 300ms);
  EXPECT_EQ(slow.caption, "Convert");
  EXPECT_EQ(slow.text, "Puzzle files written: 2 \xC3\xA9");
  EXPECT_TRUE(stillShownAfterCancel);
  EXPECT_TRUE(woundUp);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // The close box asks the work to stop as Cancel does.
  ProgressSeen closed;
  poll.reset(watchProgress(closed, std::chrono::steady_clock::now(), "waiting", [](QWidget& dialog) { dialog.close(); }));
  EXPECT_TRUE(desktop.runWithProgress({"Work", "", 0ms}, [](platform::ProgressReport& progress) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (progress.report("waiting") && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
  }));
}

// Before the dialog shows, the user-interface thread still serves the
// windows (here a queued call stands for a repaint), and a close request
// that comes meanwhile is refused, as behind the dialog.
TEST_F(QtPlatformTest, WorkShorterThanTheDelayLeavesTheWindowsServed) {
  openWithChildren();
  using namespace std::chrono_literals;
  std::atomic<bool> served{false};
  QWidget* const main = mainWindowWidget();
  const auto start = std::chrono::steady_clock::now();
  ProgressSeen seen;
  std::unique_ptr<QTimer> poll(watchProgress(seen, start, "", nullptr));
  EXPECT_FALSE(desktop.runWithProgress({"Work", "", 10s}, [&](platform::ProgressReport&) {
    QCoreApplication::postEvent(main, new QCloseEvent);
    QMetaObject::invokeMethod(main, [&served] { served = true; }, Qt::QueuedConnection);
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!served && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  }));
  EXPECT_TRUE(served);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_FALSE(seen.shown);
  EXPECT_EQ(window.closeRequests, 0);
  EXPECT_EQ(window.destroyed, 0);
}

// ---- other services -----------------------------------------------------------------------

TEST_F(QtPlatformTest, SoundAndDefaultProgramFailSilently) {
  openWithChildren();
  desktop.playSound("/nonexistent/fail.wav");
  desktop.playSound(std::string(KISTREL_BIN_DIR) + "/fail.wav");
  std::thread([&] { desktop.playSound(std::string(KISTREL_BIN_DIR) + "/fail.wav"); }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(desktop.openWithDefaultProgram("/nonexistent/readme.txt"), platform::OpenOutcome::NotFound);
  EXPECT_TRUE(std::filesystem::exists(desktop.executablePath()));
}

}  // namespace
}  // namespace kistrel::qttest
