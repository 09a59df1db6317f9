// SPDX-License-Identifier: GPL-3.0-or-later
// Takes a screenshot of the game for the software centre, drawn by the game's
// own painter in its own window on the Qt desktop (offscreen unless another
// platform is asked for):
//
//   kistrel_screenshot PUZZLE MOVES OUTPUT.png
//
// opens PUZZLE with the 32 x 32 tiles, plays MOVES (the letters u d l r,
// each an arrow key), and saves the main window as a PNG picture.
// tools/make_screenshots.sh makes the ones the package installs.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/QtPlatform.h"
#include "resources/CommandIds.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"

namespace {

// Lets the window lay itself out and paint.
void settle() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::optional<int> arrowFor(char letter) {
  switch (letter) {
    case 'u': return kistrel::command::Up;
    case 'd': return kistrel::command::Down;
    case 'l': return kistrel::command::Left;
    case 'r': return kistrel::command::Right;
    default: return std::nullopt;
  }
}

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "mainWindow" && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: kistrel_screenshot PUZZLE MOVES OUTPUT.png\n", stderr);
    return 2;
  }
  const std::string moves = argv[2];
  for (const char letter : moves) {
    if (!arrowFor(letter)) {
      std::fprintf(stderr, "kistrel_screenshot: %c is not a move (u, d, l or r)\n", letter);
      return 2;
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  kistrel::platform::QtPlatform desktop(qtArgc, argv);
  kistrel::Program program(desktop);
  kistrel::MainWindow window(program);
  if (kistrel::StartProgram(program, window, argv[1])) return 1;
  desktop.sendCommand(kistrel::command::Tiles32);
  settle();
  for (const char letter : moves) desktop.sendCommand(*arrowFor(letter));
  settle();
  QWidget* shown = mainWindow();
  if (shown == nullptr) return 1;
  const QImage picture = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return picture.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
