// SPDX-License-Identifier: GPL-3.0-or-later
// 1000 arrow keys on the real desktop (Qt, offscreen platform) at a game of
// 8999 letters, which the keys take to a full history, beside the same keys
// for a plain Qt main window that only moves a square over a grid.
//
// Keys arrive as the window system delivers them, through the event queue:
// "Paced" sends the next key once the one before it is painted, so every key
// is handled, painted and put on screen before the next one: its time per
// key is the whole key (the command, the painting, the status texts and the
// toolkit's flush), what a player waits for; "Burst" queues all 1000 at once
// (keys held down faster than the screen): keys then never wait for
// painting, since the repaint is queued behind them and done once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/BenchGames.h"
#include "platform/qt/QtPlatform.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "shell/View.h"

namespace kistrel {
namespace {

constexpr int kKeys = 1000;
constexpr int kGameLength = kHistoryCapacity - kKeys;

// Counts the paints of one widget.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// A window that takes arrow keys: the keys go to `target`, and `reset`
// puts everything back as it was before the keys.
struct KeyWindow {
  virtual ~KeyWindow() = default;
  virtual QWidget* target() = 0;
  virtual void reset() = 0;
};

bool waitUntilExposed(QWidget* widget) {
  QElapsedTimer timer;
  timer.start();
  while (widget->windowHandle() == nullptr || !widget->windowHandle()->isExposed()) {
    if (timer.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::processEvents();
  return true;
}

// Lets the event loop work off everything queued.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

Qt::Key arrow(int index) { return index % 2 == 0 ? Qt::Key_Right : Qt::Key_Left; }

void postKey(QWidget* to, Qt::Key key) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// Each key waits for the paint of the key before it. (A zero timer fires as
// soon as the loop is idle, which may be before the repaint a key asked
// for: half the keys then went unpainted.) A key that asks for no paint
// would wait for the guard's second.
void sendPaced(QWidget* to, const PaintCounter& paints) {
  QTimer guard;  // wakes the loop if a paint never comes
  guard.start(1000);
  for (int i = 0; i < kKeys; ++i) {
    const int before = paints.paints;
    postKey(to, arrow(i));
    QElapsedTimer waited;
    waited.start();
    while (paints.paints == before && waited.elapsed() < 1000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  settle();
}

void sendBurst(QWidget* to, const PaintCounter&) {
  for (int i = 0; i < kKeys; ++i) postKey(to, arrow(i));
  settle();
}

using Sender = void (*)(QWidget*, const PaintCounter&);

template <Sender Send>
void measure(benchmark::State& state, KeyWindow& window, PaintCounter& paints) {
  int paintsPerRun = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();
    settle();
    const int before = paints.paints;
    state.ResumeTiming();
    Send(window.target(), paints);
    paintsPerRun = paints.paints - before;
  }
  state.counters["paints"] = paintsPerRun;
  state.counters["perKey"] = benchmark::Counter(static_cast<double>(state.iterations()) * kKeys,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- the program --------------------------------------------------------------------

class KistrelWindow final : public KeyWindow {
 public:
  KistrelWindow() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kistrel_qt_bench";
    std::filesystem::create_directories(folder);
    puzzle_ = (folder / "room.xsb").string();
    std::ofstream(puzzle_, std::ios::binary) << bench::roomPuzzle();
    desktop_.setExecutablePath((std::filesystem::path(KISTREL_BIN_DIR) / "kistrel").string());
    ok_ = !StartProgram(program_, window_, puzzle_).has_value() && findWidgets() && waitUntilExposed(main_);
    if (!ok_) return;
    desktop_.setAccelerators(resources::acceleratorTable());
    start_ = program_.game.snapshot();
    bench::playRandomly(start_, kGameLength);
    program_.game.replace(start_);
    view_->installEventFilter(&paints);
  }
  ~KistrelWindow() override { desktop_.destroyMainWindow(); }

  bool ok() const { return ok_; }
  QWidget* target() override { return main_; }
  void reset() override {
    program_.game.replace(start_);
    view::RedrawAfterMove(program_);
  }
  GameState game() const { return program_.game.snapshot(); }
  // Zoom to window on a large window (the room four times its size) or off
  // on the window it started with.
  void zoom(bool on) {
    if (on) {
      normalSize_ = main_->size();
      main_->resize(2400, 2200);
    } else {
      main_->resize(normalSize_);
    }
    settle();
    program_.tools.zoomToWindow = on;
    view::RedrawBoard(program_);
    settle();
  }
  int zoomScale() const { return program_.picture.shownLayout({16, 16}).scale; }
  void showDeadSquares(bool on) {
    program_.tools.deadSquares = on;
    view::RedrawBoard(program_);
    settle();
  }

  PaintCounter paints;

 private:
  bool findWidgets() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "mainWindow") main_ = widget;
    }
    if (main_ != nullptr) view_ = main_->findChild<QWidget*>("boardView");
    return view_ != nullptr;
  }

  int argc_ = 1;
  char name_[8] = "kistrel";
  char* argv_[2] = {name_, nullptr};
  platform::QtPlatform desktop_{argc_, argv_};
  Program program_{desktop_};
  MainWindow window_{program_};
  std::string puzzle_;
  GameState start_{};
  QWidget* main_ = nullptr;
  QWidget* view_ = nullptr;
  QSize normalSize_;
  bool ok_ = false;
};

// ---- a plain Qt main window -----------------------------------------------------

// A 48 x 48 grid of 16-pixel cells with one square on it, moved by the
// arrow keys; each key repaints the two cells it changed and rewrites a
// status text, as a move of the game does.
class Grid final : public QWidget {
 public:
  Grid() {
    setFixedSize(48 * kCell, 48 * kCell);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  std::function<void(int)> moved;
  int column = 24;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || column + step < 0 || column + step >= 48) return;
    update(cell(column));
    column += step;
    update(cell(column));
    if (moved) moved(column);
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0xE0, 0xE0, 0xD0));
    painter.fillRect(cell(column), QColor(0x20, 0x40, 0xA0));
  }

 private:
  static constexpr int kCell = 16;
  static QRect cell(int col) { return QRect(col * kCell, 24 * kCell, kCell, kCell); }
};

class PlainWindow final : public KeyWindow {
 public:
  PlainWindow() {
    window_.resize(800, 860);
    window_.setCentralWidget(grid_);
    grid_->moved = [this](int column) { window_.statusBar()->showMessage(QString::number(column)); };
    window_.show();
    grid_->setFocus();
    waitUntilExposed(&window_);
    grid_->installEventFilter(&paints);
  }
  QWidget* target() override { return grid_; }
  void reset() override { grid_->column = 24; }

  PaintCounter paints;

 private:
  QMainWindow window_;
  Grid* grid_ = new Grid;
};

std::unique_ptr<KistrelWindow> theProgram;
std::unique_ptr<PlainWindow> thePlainWindow;

template <Sender Send>
void Kistrel(benchmark::State& state) {
  if (!theProgram->ok()) {
    state.SkipWithError("the program did not start");
    return;
  }
  measure<Send>(state, *theProgram, theProgram->paints);
  state.counters["letters"] = theProgram->game().history.cursor;
}

// The paced keys with a Tools option on: `on(true)` before them, `on(false)`
// after.
void KistrelWith(benchmark::State& state, void (KistrelWindow::*on)(bool)) {
  if (!theProgram->ok()) {
    state.SkipWithError("the program did not start");
    return;
  }
  ((*theProgram).*on)(true);
  measure<sendPaced>(state, *theProgram, theProgram->paints);
  state.counters["scale"] = theProgram->zoomScale();
  ((*theProgram).*on)(false);
}

// With the board zoomed to a large window, and with dead squares shown.
void KistrelZoomed(benchmark::State& state) { KistrelWith(state, &KistrelWindow::zoom); }
void KistrelDeadSquares(benchmark::State& state) { KistrelWith(state, &KistrelWindow::showDeadSquares); }

template <Sender Send>
void PlainQt(benchmark::State& state) {
  measure<Send>(state, *thePlainWindow, thePlainWindow->paints);
}

BENCHMARK(Kistrel<sendPaced>)->Name("QtKeys/Kistrel/Paced")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(KistrelZoomed)->Name("QtKeys/Kistrel/PacedZoomed")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(KistrelDeadSquares)->Name("QtKeys/Kistrel/PacedDeadSquares")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQt<sendPaced>)->Name("QtKeys/PlainQtWindow/Paced")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Kistrel<sendBurst>)->Name("QtKeys/Kistrel/Burst")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQt<sendBurst>)->Name("QtKeys/PlainQtWindow/Burst")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kistrel

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  kistrel::theProgram = std::make_unique<kistrel::KistrelWindow>();
  kistrel::thePlainWindow = std::make_unique<kistrel::PlainWindow>();
  benchmark::RunSpecifiedBenchmarks();
  kistrel::thePlainWindow.reset();
  kistrel::theProgram.reset();
  benchmark::Shutdown();
  return 0;
}
