// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu on the Qt backend: puzzles and moves through the desktop's
// own clipboard, as another program would paste and copy them.
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "QtFixture.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "support/ReadFile.h"

namespace kistrel::qttest {
namespace {

// Drives the whole program through key presses on an offscreen Qt desktop and checks what reaches
// the clipboard, the status bar and the search's progress dialog. The fixture builds platform,
// program and window, then each test calls start with a puzzle written to a temporary folder
// before it sends keys. Googletest owns the environment registered here, and registering it during
// static initialization puts it in place before the tests run.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

class QtToolsTest : public ::testing::Test {
 protected:
  QtToolsTest() { desktop.setExecutablePath(executable.executable()); }
  // Runs before the members are destroyed, so window and program still exist while the platform
  // takes its main window down.
  ~QtToolsTest() override { desktop.destroyMainWindow(); }

  void start(const std::string& commandLine) {
    ASSERT_EQ(StartProgram(program, window, commandLine), std::nullopt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
    desktop.setAccelerators(resources::windowAccelerators());
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(mainWindowWidget(), key, modifiers); }

  ExecutableFolder executable;
  test_support::TempFolder puzzles;
  int argc = 1;
  char name[8] = "kistrel";
  // The order of these members matters: argc, name and argv must be initialized before desktop
  // reads them, and must outlive it. Program refers to desktop and window to program, so they are
  // destroyed in reverse.
  char* argv[2] = {name, nullptr};
  platform::QtPlatform desktop{argc, argv};
  Program program{desktop};
  MainWindow window{program};
};

TEST_F(QtToolsTest, PuzzlesAndMovesGoThroughTheDesktopsClipboard) {
  start(puzzles.write("walk.xsb", "########\r\n#@  $ .#\r\n########\r\nAuthor:Ann\r\nTitle:Walk\r\n"));
  key(Qt::Key_Right, Qt::NoModifier);
  key(Qt::Key_C, Qt::ControlModifier);
  // The copy holds the starting position, although the player has already stepped right. Line ends
  // become \n and Title comes before Author.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "########\n#@  $ .#\n########\nTitle: Walk\nAuthor: Ann\n");
  key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "r");

  // Run-length rows separated by bars: 5#|#@$.#|5# unpacks to #####, #@$.# and #####. The middle
  // one is read below as row 2.
  QGuiApplication::clipboard()->setText("Level 1\n\n5#|#@$.#|5#\nTitle: Caf\u00e9\n");
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(program.mode, AppMode::Edit);
  EXPECT_EQ(mainWindowWidget()->windowTitle(), QString::fromUtf8("Kistrel - [Caf\u00e9]"));
  EXPECT_EQ(program.game.snapshot().board.rowText(2).view(), "#@$.#");
}

// Notes the region of every paint of a widget.
class PaintRegions final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    // Returning false lets the event go on to the widget, so watching does not stop the painting.
    return false;
  }
  std::vector<QRegion> regions;
};

TEST_F(QtToolsTest, AStepRepaintsOnlyTheStatusPartsWhoseTextChanged) {
  start(puzzles.write("walk.xsb", "########\r\n#@  $ .#\r\n########\r\nTitle:Walk\r\n"));
  QWidget* status = child("statusBar");
  ASSERT_NE(status, nullptr);
  PaintRegions paints;
  status->installEventFilter(&paints);
  key(Qt::Key_Right, Qt::NoModifier);  // a walk: the moves change, pushes, lines and box changes stay 0
  ASSERT_TRUE(pumpUntil([&] { return !paints.regions.empty(); }));
  for (const QRegion& region : paints.regions) EXPECT_LE(region.boundingRect().right(), 40);
  // Drops the first step's regions, so the wait below ends only on a new paint.
  paints.regions.clear();
  QTest::keyClick(mainWindowWidget(), Qt::Key_Right);
  // The player starts in column 1 and the box in column 4: the earlier key led to column 2, these
  // lead to 3 and then push the box to 5.
  QTest::keyClick(mainWindowWidget(), Qt::Key_Right);  // the first push: moves, pushes, lines, box changes
  ASSERT_TRUE(pumpUntil([&] { return !paints.regions.empty(); }));
  // One update may arrive as several paints, so their union is measured.
  QRegion painted;
  for (const QRegion& region : paints.regions) painted += region;
  EXPECT_GT(painted.boundingRect().right(), 120);
  EXPECT_LE(painted.boundingRect().right(), 160);
}

TEST_F(QtToolsTest, TheSearchsProgressDialogCancelsAndTheGameStaysAsItWas) {
  const std::filesystem::path hard = std::filesystem::path(KISTREL_SOURCE_DIR) / "tests/solver/data/endless.xsb";
  start(puzzles.write("hard.xsb", test_support::readWholeFile(hard.string()).value_or("")));
  key(Qt::Key_Up, Qt::NoModifier);
  const GameState before = program.game.snapshot();
  QString shown;
  bool cancelled = false;
  // Set up before F5, because the checks right after that key expect the dialog to have been
  // handled already.
  whenModal<QDialog>([&](QDialog& dialog) {
    ASSERT_EQ(dialog.objectName(), "progressDialog");
    // The seconds and positions searched, then Cancel.
    ASSERT_TRUE(pumpUntil([&] {
      shown = dialog.findChild<QLabel*>("progressText")->text();
      // The leading space matters: "10 positions" passes, while a count of just 0 keeps the wait
      // going.
      return shown.contains("positions") && !shown.contains(" 0 positions");
    }));
    dialog.findChild<QPushButton*>("progressCancel")->click();
    cancelled = true;
  });
  key(Qt::Key_F5, Qt::NoModifier);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(shown.startsWith("Searching: ")) << shown.toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const GameState after = program.game.snapshot();
  EXPECT_EQ(after.board.cells, before.board.cells);
  EXPECT_EQ(after.history.text(), before.history.text());
  EXPECT_EQ(after.history.end, before.history.end);
}

}  // namespace
}  // namespace kistrel::qttest
