// SPDX-License-Identifier: GPL-3.0-or-later
// A walk on the worker on the Qt backend: the clicks and keys the user gives
// while it runs wait in Qt's queue and have no effect at all, and the walk
// ends with its own last step.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "QtFixture.h"
#include "e2e/Puzzles.h"
#include "platform/qt/QtWidgets.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "support/GatedDesktop.h"

namespace kistrel::qttest {
namespace {

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

class QtWorkerTest : public ::testing::Test {
 protected:
  QtWorkerTest() {
    desktop.setExecutablePath(executable.executable());
    gate.attach(desktop);
  }
  ~QtWorkerTest() override {
    // A worker held at the gate would keep the program from joining it.
    gate.openGate();
    desktop.destroyMainWindow();
  }

  void start(const std::string& commandLine) {
    ASSERT_EQ(StartProgram(program, window, commandLine), std::nullopt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowWidget()));
    desktop.setAccelerators(resources::acceleratorTable());
  }
  std::string status(int part) {
    auto* bar = dynamic_cast<platform::qt::StatusBarWidget*>(child("statusBar"));
    return bar == nullptr ? std::string() : bar->text(part).toStdString();
  }

  // The middle of a cell of the board view.
  QPoint cellPoint(Position cell) {
    const int size = program.tiles.bitmap()->height;
    return {(cell.col - 1) * size + size / 2, (cell.row - 1) * size + size / 2};
  }
  // A click there as the window system queues it (twice, as a double-click).
  void queueClick(Position cell, Qt::MouseButton button, bool doubleClick = false) {
    QWidget* canvas = child("boardView");
    const QPointF at = cellPoint(cell);
    const QPointF global = canvas->mapToGlobal(at);
    std::vector<QEvent::Type> presses{QEvent::MouseButtonPress};
    if (doubleClick) presses.push_back(QEvent::MouseButtonDblClick);
    for (QEvent::Type press : presses) {
      QCoreApplication::postEvent(canvas, new QMouseEvent(press, at, global, button, button, Qt::NoModifier));
      QCoreApplication::postEvent(
          canvas, new QMouseEvent(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier));
    }
  }
  void queueKey(Qt::Key key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::postEvent(mainWindowWidget(), new QKeyEvent(type, key, Qt::NoModifier));
    }
  }

  ExecutableFolder executable;
  test_support::TempFolder puzzles;
  int argc = 1;
  char name[8] = "kistrel";
  char* argv[2] = {name, nullptr};
  platform::QtPlatform desktop{argc, argv};
  test_support::GatedDesktop gate;
  Program program{gate};
  MainWindow window{program};
};

TEST_F(QtWorkerTest, ClicksAndKeysQueuedDuringAWalkAreDroppedAndTheLastStepIsTheWalks) {
  constexpr int kWalk = 150;
  const e2e::Corridor corridor = e2e::corridorPuzzle(kWalk, 1);
  start(puzzles.write("corridor.xsb", corridor.text));
  const std::string walk = corridor.letters.substr(0, kWalk);
  GameState walked = program.game.snapshot();
  for (char letter : walk) walked.moveToward(letter);
  const Position target = *walked.board.findPusher();
  walked.moveToward(corridor.letters[kWalk]);  // the box lies one cell on, its destination one further
  const Position box = *walked.board.findPusher();
  const Position destination{2 * box.row - target.row, 2 * box.col - target.col};

  gate.closeGate();
  QTest::mouseClick(child("boardView"), Qt::LeftButton, {}, cellPoint(target));
  ASSERT_TRUE(gate.waitForWorkerAtGate()) << "the walk did not go to the worker";
  queueClick(target, Qt::LeftButton, true);  // the click was the first of a double-click
  queueClick(box, Qt::LeftButton);           // select the box,
  queueClick(destination, Qt::LeftButton);   // and push it home
  queueClick({2, 3}, Qt::RightButton);       // Fast Undo
  queueClick({2, 2}, Qt::LeftButton);        // a walk back to the start
  for (Qt::Key key : {Qt::Key_F7, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down}) queueKey(key);
  gate.openGate();
  // Everything queued is still waiting when the worker hands its end over.
  ASSERT_TRUE(gate.waitForHandOver());

  BoxAnswerer boxes;
  ASSERT_TRUE(pumpUntil([&] { return program.isIdle(); }));
  QTest::qWait(100);  // and whatever might still follow
  EXPECT_EQ(std::string(program.game.snapshot().history.text()), walk);
  EXPECT_EQ(status(0), std::to_string(kWalk));
  EXPECT_EQ(status(1), "0");  // no push
  EXPECT_FALSE(program.game.snapshot().hasSelection());
  EXPECT_TRUE(program.isIdle());
  EXPECT_TRUE(boxes.take().empty());
}

}  // namespace
}  // namespace kistrel::qttest
