// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on the Qt backend: the shell's start-up, main window and
// command table, seen and driven through Qt's widgets as a user would.
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "QtFixture.h"
#include "platform/Bmp.h"
#include "platform/qt/QtWidgets.h"
#include "display/TileSet.h"
#include "e2e/Puzzles.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "shell/Startup.h"

namespace kistrel::qttest {
namespace {

using platform::QtPlatform;
using platform::Rect;

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

constexpr std::string_view kCreated =
    "Congratulations,you have solved this puzzle for the first time,a solution file was create.";
constexpr std::string_view kNoMorePuzzles = "No more puzzles in current directory.";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Qt::Key keyFor(char letter) {
  switch (letter) {
    case 'u': case 'U': return Qt::Key_Up;
    case 'd': case 'D': return Qt::Key_Down;
    case 'l': case 'L': return Qt::Key_Left;
    default: return Qt::Key_Right;
  }
}

class QtProgramTest : public ::testing::Test {
 protected:
  QtProgramTest() { desktop.setExecutablePath(executable.executable()); }
  ~QtProgramTest() override {
    // The window goes as on Exit, before the program's state.
    desktop.destroyMainWindow();
  }

  void start(const std::string& commandLine = {}) {
    ASSERT_EQ(StartProgram(program, window, commandLine), std::nullopt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
    desktop.setAccelerators(resources::acceleratorTable());
  }

  platform::qt::StatusBarWidget& statusBar() {
    auto* status = dynamic_cast<platform::qt::StatusBarWidget*>(child("statusBar"));
    EXPECT_NE(status, nullptr);
    return *status;
  }
  std::string status(int part) { return statusBar().text(part).toStdString(); }

  void press(char letter) { QTest::keyClick(mainWindowWidget(), keyFor(letter)); }

  // The user drags the window to (200, 150); it is remembered there, 720 x
  // 540 frame included, as cfg.ini then says.
  static constexpr std::string_view kDraggedCfg = "Top:150\r\nLeft:200\r\nBottom:690\r\nRight:920";
  void dragTo200And150() {
    mainWindowWidget()->move(200, 150);
    ASSERT_TRUE(pumpUntil([&] { return program.settings.left == 200; }));
  }

  ExecutableFolder executable;
  test_support::TempFolder puzzles;
  int argc = 1;
  char name[8] = "kistrel";
  char* argv[2] = {name, nullptr};
  QtPlatform desktop{argc, argv};
  Program program{desktop};
  MainWindow window{program};
};

TEST_F(QtProgramTest, OpensWithMenuToolbarBoardViewAndStatusBar) {
  start();
  QWidget* main = mainWindowWidget();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->windowTitle(), "Kistrel");
  // No cfg.ini: 720 x 540 at (120, 80), frame included.
  EXPECT_EQ(desktop.mainWindowRect(), (Rect{120, 80, 840, 620}));

  const QList<QAction*> popups = child<QMenuBar>("menuBar")->actions();
  QStringList titles;
  for (QAction* popup : popups) titles << popup->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Mode", "&Game", "&Replay", "&Edit", "&Tools", "&Help"}));
  EXPECT_EQ(popups[0]->menu()->actions().size(), 16);  // separators included
  // Mode None: nothing to play, replay or edit.
  EXPECT_TRUE(menuItem(command::Open)->isEnabled());
  EXPECT_FALSE(menuItem(command::Restart)->isEnabled());
  EXPECT_FALSE(menuItem(command::ReOpen)->isEnabled());

  ASSERT_EQ(child<QToolBar>("toolbar")->actions().size(), 15);
  EXPECT_TRUE(child("toolButton40001")->isVisible());
  EXPECT_FALSE(child("toolButton40031")->isVisible());  // the edit tools show in Edit mode only

  EXPECT_EQ(statusBar().rightEdges(), (std::vector<int>{40, 80, 120, 160, 260, 480, 560, -1}));

  // Toolbar on top, status bar at the bottom, the board view between them
  // over the full width.
  QWidget* client = child("clientArea");
  const QRect toolbar = child("toolbar")->geometry();
  const QRect statusArea = child("statusBar")->geometry();
  const QRect view = child("boardViewFrame")->geometry();
  EXPECT_EQ(toolbar.top(), 0);
  EXPECT_EQ(statusArea.bottom(), client->height() - 1);
  EXPECT_EQ(view, QRect(0, toolbar.height(), client->width(), client->height() - toolbar.height() - statusArea.height()));

  // Bigger, the children follow.
  main->resize(900, 700);
  ASSERT_TRUE(pumpUntil([&] { return child("boardViewFrame")->width() == client->width() && client->width() > 800; }));
  EXPECT_EQ(child("statusBar")->geometry().bottom(), client->height() - 1);
  EXPECT_EQ(child("boardViewFrame")->geometry().bottom() + 1, child("statusBar")->geometry().top());
  EXPECT_EQ(child("toolbar")->width(), client->width());
}

TEST_F(QtProgramTest, KeysPlayAPuzzleToItsSolutionFile) {
  const std::string puzzle =
      puzzles.write("two.xsb", "#######\r\n# @$ .#\r\n#######\r\nAuthor:Ann\r\nTitle:Two pushes\r\n");
  start(puzzle);
  EXPECT_EQ(mainWindowWidget()->windowTitle(), "Kistrel - [Two pushes]");
  EXPECT_EQ(status(4), "Game Mode");
  EXPECT_EQ(status(5), "Ann");
  EXPECT_TRUE(child("toolButton40020")->isEnabled());

  BoxAnswerer boxes;
  press('R');
  EXPECT_EQ(status(0), "1");
  EXPECT_EQ(status(1), "1");
  QTest::keyClick(mainWindowWidget(), Qt::Key_F7);  // Undo
  EXPECT_EQ(status(0), "0");
  QTest::keyClick(mainWindowWidget(), Qt::Key_F8);  // Redo
  press('R');
  ASSERT_TRUE(pumpUntil([&] { return program.mode == AppMode::None; }));
  EXPECT_EQ(boxes.take(), (std::vector<std::string>{std::string(kCreated), std::string(kNoMorePuzzles)}));
  EXPECT_EQ(readFile(puzzles.file("two.slt")), "RR\r\nRR\r\nRR\r\nRR");
  EXPECT_EQ(mainWindowWidget()->windowTitle(), "Kistrel");
}

// The menu state of each mode reaches Qt's widgets: grayed items, the radio
// mark on the mode, the edit tools shown and one of them pressed.
TEST_F(QtProgramTest, ModesSetMenuMarksAndToolbar) {
  start(puzzles.write("modes.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:Modes\r\n"));
  EXPECT_TRUE(menuItem(command::ModeGame)->isChecked());
  EXPECT_TRUE(menuItem(command::Restart)->isEnabled());
  EXPECT_FALSE(menuItem(command::SaveAs)->isEnabled());
  EXPECT_FALSE(child("toolButton40031")->isVisible());

  menuItem(command::ModeEdit)->trigger();
  ASSERT_EQ(program.mode, AppMode::Edit);
  EXPECT_TRUE(menuItem(command::ModeEdit)->isChecked());
  EXPECT_FALSE(menuItem(command::ModeGame)->isChecked());
  EXPECT_FALSE(menuItem(command::Restart)->isEnabled());
  EXPECT_TRUE(menuItem(command::SaveAs)->isEnabled());
  EXPECT_FALSE(child("toolButton40020")->isEnabled());  // Next
  ASSERT_TRUE(pumpUntil([] { return child("toolButton40031")->isVisible() && child("toolButton40037")->isVisible(); }));

  // A tool chosen on the toolbar stays pressed alone; the arrows no longer
  // step (Game mode only).
  QTest::mouseClick(child<QToolButton>("toolButton40037"), Qt::LeftButton);
  EXPECT_TRUE(toolbarButton(command::EditWall)->isChecked());
  EXPECT_FALSE(toolbarButton(command::EditBox)->isChecked());
  press('R');
  EXPECT_EQ(program.game.snapshot().history.moveCount(), 0);
}

// A bundled puzzle, played by its kept solution one arrow key a letter in a
// copy of the folder: the solution file lands beside it and Next opens the
// puzzle after it.
TEST_F(QtProgramTest, KeysPlayABundledPuzzleAndNextOpensTheFollowingOne) {
  const std::filesystem::path bundled = std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles";
  const std::string first = "03_behind_the_box.xsb";
  const std::string second = "04_round_the_bend.xsb";
  const std::string letters = e2e::bundledSolution(first);
  ASSERT_FALSE(letters.empty()) << "no kept solution for " << first;
  for (const std::string& name : {first, second}) {
    std::filesystem::copy_file(bundled / name, puzzles.path() / name);
  }
  start(puzzles.file(first));
  EXPECT_EQ(status(4), "Game Mode");

  BoxAnswerer boxes;
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) press(letters[i]);
  EXPECT_EQ(status(0), std::to_string(letters.size() - 1));
  EXPECT_TRUE(boxes.take().empty());
  press(letters.back());
  ASSERT_TRUE(pumpUntil([&] { return program.puzzlePath == puzzles.file(second); }));
  EXPECT_EQ(boxes.take(), std::vector<std::string>{std::string(kCreated)});
  EXPECT_EQ(boxes.titles().front(), "Kistrel");

  const std::string kept = letters + "\r\n" + letters + "\r\n" + letters + "\r\n" + letters;
  EXPECT_EQ(readFile(puzzles.file(first.substr(0, first.size() - 3) + "slt")), kept);
  const std::string secondText = readFile(puzzles.file(second));
  const std::string title = secondText.substr(secondText.find("Title:") + 6);
  EXPECT_EQ(mainWindowWidget()->windowTitle().toStdString(),
            "Kistrel - [" + title.substr(0, title.find_first_of("\r\n")) + "]");
  EXPECT_EQ(status(0), "0");
}

// The same with the mouse alone: each box clicked, then the cell it goes
// to; the program finds the walks and pushes.
TEST_F(QtProgramTest, ClicksSolveABundledPuzzle) {
  const std::filesystem::path bundled = std::filesystem::path(KISTREL_SOURCE_DIR) / "puzzles";
  const std::string first = "05_a_pair.xsb";
  const std::string second = "06_crossroads.xsb";
  for (const std::string& name : {first, second}) {
    std::filesystem::copy_file(bundled / name, puzzles.path() / name);
  }
  start(puzzles.file(first));
  const std::vector<e2e::BoxMove> moves = e2e::boxMovesOf(program.game.snapshot(), e2e::bundledSolution(first));
  ASSERT_GE(moves.size(), 2u);
  QWidget* canvas = child("boardView");
  const int size = program.tiles.bitmap()->height;
  const auto click = [&](Position cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(canvas, button, {}, QPoint((cell.col - 1) * size + size / 2, (cell.row - 1) * size + size / 2));
  };

  BoxAnswerer boxes;
  for (const e2e::BoxMove& move : moves) {
    click(move.from);
    ASSERT_EQ(program.game.snapshot().selectedRow, move.from.row);
    click(move.to);
  }
  ASSERT_TRUE(pumpUntil([&] { return program.puzzlePath == puzzles.file(second); }));
  EXPECT_EQ(boxes.take(), std::vector<std::string>{std::string(kCreated)});
  EXPECT_TRUE(std::filesystem::exists(puzzles.file("05_a_pair.slt")));
  EXPECT_EQ(status(0), "0");

  // On the next puzzle, the right button is Fast Undo: one box segment back.
  const e2e::BoxMove next = e2e::boxMovesOf(program.game.snapshot(), e2e::bundledSolution(second)).front();
  click(next.from);
  click(next.to);
  ASSERT_NE(status(1), "0");
  click(next.to, Qt::RightButton);
  EXPECT_EQ(status(1), "0");
}

// A stored solution replayed: the menu's marks, the keys, and the mouse
// buttons as Fast Redo and Fast Undo.
TEST_F(QtProgramTest, ReplayShowsAStoredSolution) {
  const std::string puzzle = puzzles.write("replay.xsb", e2e::twoPushPuzzle("Replayed"));
  puzzles.write("replay.slt", "RR\r\nlrRR\r\nRR\r\nRR");
  start(puzzle);
  menuItem(command::ModeReplay)->trigger();
  ASSERT_EQ(program.mode, AppMode::Replay);
  EXPECT_TRUE(menuItem(command::ModeReplay)->isChecked());
  EXPECT_TRUE(menuItem(command::ReplayByMove)->isChecked());
  EXPECT_TRUE(menuItem(command::ReplayByPush)->isEnabled());
  EXPECT_EQ(status(4), "Replay Mode");
  EXPECT_EQ(status(7), "2-2-1-1");

  menuItem(command::ReplayByPush)->trigger();
  EXPECT_TRUE(menuItem(command::ReplayByPush)->isChecked());
  EXPECT_FALSE(menuItem(command::ReplayByMove)->isChecked());
  QTest::keyClick(mainWindowWidget(), Qt::Key_F8);
  EXPECT_EQ(status(0), "1");
  QWidget* canvas = child("boardView");
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(5, 5));  // Fast Redo: on through the pushes
  EXPECT_EQ(status(0), "4");
  QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(5, 5));  // Fast Undo: back to the start
  EXPECT_EQ(status(0), "0");
  EXPECT_EQ(program.mode, AppMode::Replay);
}

// Where a template puts a control, in pixels of the dialog's font: a
// horizontal unit is a quarter of the average character width, a vertical
// one an eighth of the font's height, as the desktop measures dialogs.
QRect templatePixels(const QFont& font, int x, int y, int width, int height) {
  const QFontMetrics metrics(font);
  const int average = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  const auto across = [&](int units) { return (units * average + 2) / 4; };
  const auto down = [&](int units) { return (units * metrics.height() + 4) / 8; };
  return {across(x), down(y), across(width), down(height)};
}

// Every control of the template is there, with its text, where the template
// puts it; the dialog has the template's size and caption.
void expectLaidOutAsTemplate(QDialog& dialog, const platform::DialogTemplate& layout) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), std::string(layout.caption));
  EXPECT_EQ(dialog.size(), templatePixels(dialog.font(), 0, 0, layout.width, layout.height).size());
  EXPECT_TRUE(dialog.isModal());
  for (const platform::DialogControl& control : layout.controls) {
    const QString text = QString::fromStdString(std::string(control.text));
    QWidget* widget = nullptr;
    if (control.id != 0) {
      widget = dialog.findChild<QWidget*>(QStringLiteral("control%1").arg(control.id));
    } else {
      for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) widget = label;
      }
      for (auto* frame : dialog.findChildren<QGroupBox*>()) {
        if (frame->title() == text) widget = frame;
      }
    }
    ASSERT_NE(widget, nullptr) << layout.id << ": " << control.text;
    EXPECT_EQ(widget->geometry(),
              templatePixels(dialog.font(), control.x, control.y, control.width, control.height))
        << layout.id << ": " << control.text;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), text);
      EXPECT_EQ(button->isDefault(), control.kind == platform::ControlKind::DefaultButton) << control.text;
    }
  }
}

// The five dialogs as the program opens them, laid out from their templates
// and answering the keyboard and the mouse as their procedures say.
TEST_F(QtProgramTest, DialogsFollowTheirTemplatesAndTheirProcedures) {
  start(puzzles.write("edit.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:Old\r\nAuthor:Ann\r\n"));
  menuItem(command::ModeEdit)->trigger();
  ASSERT_EQ(program.mode, AppMode::Edit);

  bool stayedOpen = false;
  whenModal<QDialog>([&](QDialog& dialog) {
    expectLaidOutAsTemplate(dialog, resources::titleDialog());
    auto* field = dialog.findChild<QLineEdit*>("control1001");
    EXPECT_EQ(field->text(), "Old");
    QTest::keyClick(field, Qt::Key_Escape);
    stayedOpen = dialog.isVisible();
    field->clear();
    QTest::keyClicks(field, "Typed title");
    QTest::keyClick(field, Qt::Key_Return);
  });
  menuItem(command::EditTitle)->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(mainWindowWidget()->windowTitle(), "Kistrel - [Typed title]");

  whenModal<QDialog>([&](QDialog& dialog) {
    expectLaidOutAsTemplate(dialog, resources::authorDialog());
    dialog.findChild<QLineEdit*>("control1001")->setText("Bob");
    dialog.findChild<QPushButton*>("control1002")->click();  // Cancel
  });
  menuItem(command::EditAuthor)->trigger();
  EXPECT_EQ(program.game.snapshot().authorText(), "Ann");
  EXPECT_EQ(status(5), "Ann");

  std::vector<std::string> said;
  whenModal<QDialog>([&](QDialog& dialog) {
    expectLaidOutAsTemplate(dialog, resources::convertDialog());
    whenModal<QMessageBox>([&](QMessageBox& box) {
      said.push_back(box.text().toStdString());
      box.button(QMessageBox::Ok)->click();
    });
    dialog.findChild<QPushButton*>("control1")->click();  // no file given
    stayedOpen = dialog.isVisible();
    dialog.close();  // the close box
  });
  menuItem(command::Convert)->trigger();
  EXPECT_EQ(said, std::vector<std::string>{"No file was selected."});
  EXPECT_TRUE(stayedOpen);

  const std::string large = executable.folder().file("default_32.bmp");
  whenModal<QDialog>([&](QDialog& dialog) {
    expectLaidOutAsTemplate(dialog, resources::graphicsDialog());
    auto* field = dialog.findChild<QLineEdit*>("control1001");
    field->setText(QString::fromStdString(large));
    QTest::keyClick(field, Qt::Key_Return);
  });
  menuItem(command::ChangeGraphics)->trigger();
  EXPECT_EQ(program.tiles.bitmap()->height, 32);

  whenModal<QDialog>([&](QDialog& dialog) {
    expectLaidOutAsTemplate(dialog, resources::aboutDialog());
    EXPECT_NE(dialog.findChild<QGroupBox*>(), nullptr);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    stayedOpen = dialog.isVisible();
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  menuItem(command::About)->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A collection too long to split in a moment: the Convert dialog gives way
// to a progress dialog that counts the puzzle files, and its Cancel stops
// the split with every file written whole.
TEST_F(QtProgramTest, ALongConversionShowsItsProgressAndCancels) {
  start();
  std::string text;
  for (int n = 0; n < 200'000; ++n) text += ";\n#@$.#\n";
  const std::string collection = puzzles.write("big.txt", text);
  QString progressShown;
  whenModal<QDialog>([&](QDialog& convert) {
    convert.findChild<QLineEdit*>("control1001")->setText(QString::fromStdString(collection));
    auto* poll = new QTimer(&convert);
    QObject::connect(poll, &QTimer::timeout, [&progressShown, poll] {
      QWidget* progress = QApplication::activeModalWidget();
      if (progress == nullptr || progress->objectName() != "progressDialog" || !progress->isVisible()) return;
      progressShown = progress->findChild<QLabel*>("progressText")->text();
      if (progressShown == "Puzzle files written: 0") return;
      poll->stop();
      progress->findChild<QPushButton*>("progressCancel")->click();
    });
    poll->start(10);
    convert.findChild<QPushButton*>("control1")->click();
  });
  BoxAnswerer boxes;
  menuItem(command::Convert)->trigger();
  ASSERT_TRUE(progressShown.startsWith("Puzzle files written: ")) << progressShown.toStdString();
  const std::vector<std::string> said = boxes.take();
  ASSERT_EQ(said.size(), 1u);
  ASSERT_TRUE(said[0].starts_with("Convert cancelled. Puzzle files written: ")) << said[0];
  const int written = std::stoi(said[0].substr(said[0].rfind(' ') + 1));
  EXPECT_GT(written, 0);
  EXPECT_LT(written, 200'000);
  EXPECT_EQ(readFile(puzzles.file("big_" + std::to_string(written) + ".xsb")),
            "#@$.#\r\nTitle: " + std::to_string(written) + "\r\nAuthor:\r\n");
  EXPECT_FALSE(std::filesystem::exists(puzzles.file("big_" + std::to_string(written + 1) + ".xsb")));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// File, Open through Qt's own file dialog: the chosen puzzle opens in Game
// mode.
TEST_F(QtProgramTest, OpenChoosesAPuzzleInTheFileDialog) {
  puzzles.write("chosen.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:Chosen\r\n");
  start();
  QStringList filters;
  whenModal<QFileDialog>([&](QFileDialog& dialog) {
    QTest::qWait(200);  // the folder is listed, the name field settled
    filters = dialog.nameFilters();
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(puzzles.file("chosen")));
    static_cast<QDialog&>(dialog).accept();
  });
  QTest::keyClick(mainWindowWidget(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(filters.size(), 2);
  EXPECT_EQ(program.mode, AppMode::Game);
  EXPECT_EQ(program.puzzlePath, puzzles.file("chosen.xsb"));  // the default extension added
  EXPECT_EQ(mainWindowWidget()->windowTitle(), "Kistrel - [Chosen]");
  EXPECT_EQ(status(6), "Box: 1");
}

// A fast undo of more than 100 steps runs on a worker thread that draws on
// the view and hands its last step to the window: the desktop shows the
// start again and the game is Idle.
TEST_F(QtProgramTest, FastUndoOfALongWalkRunsOnAWorker) {
  const e2e::Corridor corridor = e2e::corridorPuzzle(150, 1);
  start(puzzles.write("corridor.xsb", corridor.text));
  QWidget* canvas = child("boardView");
  const QImage atStart = canvas->grab().toImage();
  for (std::size_t i = 0; i < 150; ++i) press(corridor.letters[i]);
  ASSERT_EQ(status(0), "150");
  EXPECT_NE(canvas->grab().toImage(), atStart);

  QTest::keyClick(mainWindowWidget(), Qt::Key_Backspace);
  EXPECT_TRUE(program.worker.joinable()) << "the undo ran in place";
  ASSERT_TRUE(pumpUntil([&] { return status(0) == "0" && program.isIdle(); }, 30000));
  if (program.worker.joinable()) program.worker.join();
  EXPECT_EQ(program.game.snapshot().history.moveCount(), 0);
  EXPECT_EQ(canvas->grab().toImage(), atStart);
  // Redo is there again, by the keyboard, in one segment.
  QTest::keyClick(mainWindowWidget(), Qt::Key_Return);
  ASSERT_TRUE(pumpUntil([&] { return status(0) == "150" && program.isIdle(); }, 30000));
}

// Keys that arrive faster than the screen shows them (held down, or queued
// while the program was busy) are each handled at once: the repaint they ask
// for waits behind them and is done once, so no key waits for painting.
TEST_F(QtProgramTest, QueuedKeysAreHandledBeforeTheRepaintTheyAskFor) {
  const e2e::Corridor corridor = e2e::corridorPuzzle(150, 1);
  start(puzzles.write("corridor.xsb", corridor.text));
  QWidget* canvas = child("boardView");
  QCoreApplication::processEvents();
  struct PaintCounter final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
    int paints = 0;
  } counter;
  canvas->installEventFilter(&counter);
  constexpr int kKeys = 100;
  for (int i = 0; i < kKeys; ++i) {
    const Qt::Key key = keyFor(corridor.letters[static_cast<std::size_t>(i)]);
    QCoreApplication::postEvent(mainWindowWidget(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(mainWindowWidget(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
  }
  ASSERT_TRUE(pumpUntil([&] { return status(0) == std::to_string(kKeys) && counter.paints > 0; }));
  QCoreApplication::processEvents();
  EXPECT_LE(counter.paints, 2);
  canvas->removeEventFilter(&counter);
}

// What a user sees, as a picture: the tiles of default.bmp on the board view,
// between toolbar and status bar.
TEST_F(QtProgramTest, ScreenshotShowsTheBoardInItsTiles) {
  const std::string puzzle = puzzles.write("shot.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:Shot\r\n");
  start(puzzle);
  QWidget* main = mainWindowWidget();
  const QImage shot = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.size(), main->size());
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3) {
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 8u) << "a blank window";

  const std::optional<platform::Image> tiles = platform::loadBmpFile(executable.folder().file("default.bmp"));
  ASSERT_TRUE(tiles.has_value());
  const int size = tiles->height;
  QWidget* canvas = child("boardView");
  const QImage board = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Cell (row, col) of the playable area sits at ((col - 1) size, (row - 1) size).
  const auto tileAt = [&](int row, int col, int tile) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb shown = board.pixel((col - 1) * size + x, (row - 1) * size + y) & 0xFFFFFFu;
        if (shown != (tiles->at(tile * size + x, y) & 0xFFFFFFu)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(tileAt(2, 2, tile::Pusher));
  EXPECT_TRUE(tileAt(2, 3, tile::Box));
  EXPECT_TRUE(tileAt(2, 4, tile::Destination));
  // The view in the window's picture is the one of the view itself.
  const QPoint origin = canvas->mapTo(main, QPoint(0, 0));
  EXPECT_EQ(shot.copy(QRect(origin, board.size())), board);
  if (const char* save = std::getenv("KISTREL_SHOT")) shot.save(save);
}

// A repaint shows what there is to show: the board while a puzzle is open,
// and once it is closed the view's background, never the last board. The
// window minimised and restored repaints the view as the desktop asks.
TEST_F(QtProgramTest, ARestoredWindowShowsTheBoardOrWithNoPuzzleTheEmptyView) {
  start(puzzles.write("shown.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:Shown\r\n"));
  QWidget* main = mainWindowWidget();
  QWidget* canvas = child("boardView");
  // What the screen shows of the view, not a fresh paint of it.
  const auto shown = [&] {
    QCoreApplication::processEvents();
    const QPoint at = canvas->mapTo(main, QPoint(0, 0));
    return main->screen()->grabWindow(main->winId(), at.x(), at.y(), canvas->width(), canvas->height()).toImage();
  };
  const auto minimiseAndRestore = [&] {
    main->showMinimized();
    ASSERT_TRUE(pumpUntil([&] { return main->isMinimized(); }));
    main->showNormal();
    ASSERT_TRUE(pumpUntil([&] { return main->windowHandle()->isExposed(); }));
    QTest::qWait(100);
  };
  const QImage board = shown();
  minimiseAndRestore();
  EXPECT_EQ(shown(), board);

  menuItem(command::Close)->trigger();
  ASSERT_EQ(program.mode, AppMode::None);
  const QRgb background = canvas->palette().color(QPalette::Base).rgb();
  EXPECT_NE(shown().pixel(2, 2), background);  // the emptied board, floor until the next repaint
  minimiseAndRestore();
  const QImage empty = shown().convertToFormat(QImage::Format_RGB32);
  int others = 0;
  for (int y = 0; y < empty.height(); ++y) {
    for (int x = 0; x < empty.width(); ++x) others += empty.pixel(x, y) != background;
  }
  EXPECT_EQ(others, 0) << "pixels of the view not showing its background";
}

// cfg.ini keeps the values it gives; the window asked for is shown where it
// can be used, and what the program asked for and remembers is not changed
// by that.
struct UnusableWindowCase {
  const char* name;
  const char* cfg;
  Rect asked;
};

class QtUnusableWindow : public QtProgramTest, public ::testing::WithParamInterface<UnusableWindowCase> {};

TEST_P(QtUnusableWindow, IsShownUsableAndRememberedAsRead) {
  const UnusableWindowCase& c = GetParam();
  const std::string cfg = executable.folder().write("cfg.ini", c.cfg);
  start();
  QCoreApplication::processEvents();
  QWidget* shown = mainWindowWidget();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(shown->frameGeometry())) << "the whole window on the screen, status bar and all";
  EXPECT_GE(child("clientArea")->height(), child("toolbar")->height() + child("statusBar")->height() + 32);
  EXPECT_GE(shown->width(), child("toolbar")->sizeHint().width());
  EXPECT_GE(shown->width(), child<QMenuBar>("menuBar")->sizeHint().width());
  EXPECT_EQ(desktop.mainWindowRect(), c.asked);
  EXPECT_EQ(RequestedWindowRect(program.settings), c.asked);

  menuItem(command::Exit)->trigger();
  EXPECT_EQ(RunMessageLoop(program), 0);
  Settings asRead{};
  ParseSettings(asRead, c.cfg);
  Settings back{};
  ReadSettings(back, cfg);
  EXPECT_EQ(back, asRead);
}

INSTANTIATE_TEST_SUITE_P(
    CfgIni, QtUnusableWindow,
    ::testing::Values(UnusableWindowCase{"EmptyFile", "", Rect{0, 0, 0, 0}},
                      UnusableWindowCase{"OnlyTop", "Top:100", Rect{0, 100, 0, 0}},
                      UnusableWindowCase{"OnePixel", "Top:300\r\nLeft:300\r\nBottom:301\r\nRight:301",
                                         Rect{300, 300, 301, 301}},
                      UnusableWindowCase{"OffEveryScreen", "Top:5000\r\nLeft:6000\r\nBottom:5400\r\nRight:6500",
                                         Rect{6000, 5000, 6500, 5400}},
                      UnusableWindowCase{"LargerThanTheScreen", "Bottom:30000\r\nRight:30000", Rect{0, 0, 30000, 30000}},
                      UnusableWindowCase{"LargerThanTheScreenAndOffIt",
                                         "Top:200\r\nLeft:-100\r\nBottom:9000\r\nRight:5000",
                                         Rect{-100, 200, 5000, 9000}},
                      UnusableWindowCase{"AtTheLargestEdges",
                                         "Top:2147483646\r\nLeft:2147483646\r\nBottom:2147483647\r\nRight:2147483647",
                                         Rect{2147483646, 2147483646, 2147483647, 2147483647}},
                      // Sizes past 32 bits: asked for cut to fit, remembered as read.
                      UnusableWindowCase{"TheWidestSpan",
                                         "Top:-2147483648\r\nLeft:-2147483648\r\nBottom:2147483647\r\nRight:2147483647",
                                         Rect{-2147483647 - 1, -2147483647 - 1, -1, -1}},
                      UnusableWindowCase{"TheWidestSpanBackwards",
                                         "Top:2000000000\r\nLeft:2000000000\r\nBottom:-2000000000\r\nRight:-2000000000",
                                         Rect{2000000000, 2000000000, -147483648, -147483648}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rectangle remembered is the normal one, frame and all, whatever frame
// the desktop draws around the window maximised or full screen (offscreen:
// the same as in the normal state maximised, none in full screen). Round
// after round it comes back exactly, and exit in either state keeps it.
TEST_F(QtProgramTest, TheNormalRectangleRoundTripsThroughMaximisedAndFullScreen) {
  start();
  QWidget* main = mainWindowWidget();
  dragTo200And150();
  const Settings normal = program.settings;
  const Rect normalRect{normal.left, normal.top, normal.right, normal.bottom};
  const auto shows = {&QWidget::showMaximized, &QWidget::showFullScreen};
  for (int round = 0; round < 3; ++round) {
    for (const auto show : shows) {
      (main->*show)();
      ASSERT_TRUE(pumpUntil([&] { return main->frameGeometry().topLeft() != QPoint(200, 150); }));
      QTest::qWait(20);
      EXPECT_EQ(desktop.mainWindowRect(), normalRect) << round;
      EXPECT_EQ(program.settings, normal) << round;
      main->showNormal();
      ASSERT_TRUE(pumpUntil([&] { return main->frameGeometry().topLeft() == QPoint(200, 150); }));
      QTest::qWait(20);
      EXPECT_EQ(desktop.mainWindowRect(), normalRect) << round;
      EXPECT_EQ(program.settings, normal) << round;
    }
  }
  main->showFullScreen();
  ASSERT_TRUE(pumpUntil([&] { return main->isFullScreen(); }));
  menuItem(command::Exit)->trigger();
  EXPECT_EQ(RunMessageLoop(program), 0);
  EXPECT_EQ(readFile(executable.folder().file("cfg.ini")), kDraggedCfg);
}

// Maximised, the window remembers the rectangle it returns to, not a mix of
// the new size and the old place.
TEST_F(QtProgramTest, AMaximisedWindowRemembersItsNormalRectangle) {
  start();
  QWidget* main = mainWindowWidget();
  dragTo200And150();
  const Settings normal = program.settings;
  main->showMaximized();
  ASSERT_TRUE(pumpUntil([&] { return main->isMaximized(); }));
  QTest::qWait(50);
  EXPECT_EQ(program.settings, normal);
  menuItem(command::Exit)->trigger();
  EXPECT_EQ(RunMessageLoop(program), 0);
  EXPECT_EQ(readFile(executable.folder().file("cfg.ini")), kDraggedCfg);
}

// The caption as the window system shows it: every byte of the title, "[*]"
// included, and 8-bit bytes that are not UTF-8 as Windows-1252.
TEST_F(QtProgramTest, TheCaptionShowsTheTitleExactly) {
  start(puzzles.write("caption.xsb", "#####\r\n#@$.#\r\n#####\r\nTitle:A [*] title \x80 \x93q\x94\r\n"));
  EXPECT_EQ(mainWindowWidget()->windowHandle()->title(),
            QString::fromUtf8("Kistrel - [A [*] title \u20AC \u201Cq\u201D]"));
}

// Ctrl and a letter work by the key's place, as the desktop's virtual keys
// do, whatever the layout's script: Ctrl and the key of O on a Cyrillic
// layout is Ctrl+O.
TEST_F(QtProgramTest, AcceleratorsWorkOnALayoutOfAnotherScript) {
  start(puzzles.write("keys.xsb", "######\r\n#@ $.#\r\n######\r\n"));  // Right walks
  QTest::keyClick(mainWindowWidget(), Qt::Key_Right);
  ASSERT_EQ(program.game.snapshot().history.moveCount(), 1);
  // Ctrl and the key of S (Cyrillic "ы", Qt key U+042B, keycode 39): Restart.
  QKeyEvent press(QEvent::KeyPress, 0x042B, Qt::ControlModifier, 39, 0x6d9, 0x4,
                  QString::fromUtf8("\u044B"));
  QApplication::sendEvent(mainWindowWidget(), &press);
  EXPECT_EQ(program.game.snapshot().history.moveCount(), 0);
}

// Each toolbar button tells what it does, in its menu item's words.
TEST_F(QtProgramTest, ToolbarButtonsHaveTheirMenuItemsAsTips) {
  start();
  EXPECT_EQ(toolbarButton(command::Open)->toolTip(), "Open... (Ctrl + O)");
  EXPECT_EQ(toolbarButton(command::FastUndo)->toolTip(), "Fast Undo (BackSpace)");
  EXPECT_EQ(toolbarButton(command::EditBoxOnDestination)->toolTip(), "Box on destination");
}

TEST_F(QtProgramTest, ExitEndsTheLoopAndRemembersTheWindow) {
  start();
  dragTo200And150();
  menuItem(command::Exit)->trigger();
  EXPECT_EQ(RunMessageLoop(program), 0);
  EXPECT_EQ(mainWindowWidget(), nullptr);
  EXPECT_EQ(readFile(executable.folder().file("cfg.ini")), kDraggedCfg);
}

// Without a desktop, or with one that cannot be reached, the program says so
// and fails, instead of Qt ending it.
TEST(QtProgramStart, WithoutADisplayTheStartFails) {
  for (const std::string environment : {"env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb",
                                         "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97",
                                         "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=unreachable.invalid:0"}) {
    const std::string command = environment + " '" KISTREL_EXECUTABLE "' 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    std::array<char, 256> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), run) != nullptr) output += chunk.data();
    const int status = pclose(run);
    ASSERT_TRUE(WIFEXITED(status)) << environment;
    EXPECT_EQ(WEXITSTATUS(status), kStartFailureExitCode) << environment;
    EXPECT_EQ(output, "kistrel: No display to show the window on.\n") << environment;
  }
}

}  // namespace
}  // namespace kistrel::qttest
