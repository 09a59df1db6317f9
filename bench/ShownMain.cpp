// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program started as a player starts it, ended the moment its
// main window is on screen: exec to the window shown, timed as a whole
// process by scripts/bench.sh (hyperfine) beside plain_qt_shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/ForwardingPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "shell/Program.h"
#include "shell/Startup.h"

namespace {

// The Qt desktop, watching for the main window to be exposed once shown.
class EndsWhenShown final : public kistrel::platform::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  void showMainWindow() override {
    ForwardingPlatform::showMainWindow();
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "mainWindow" && widget->windowHandle() != nullptr &&
            widget->windowHandle()->isExposed()) {
          std::_Exit(0);  // the window is shown: what follows is not measured
        }
      }
    });
    poll->start();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string line = kistrel::CommandLineFromArguments(argc, argv);
  int qtArgc = 1;
  kistrel::platform::QtPlatform qt(qtArgc, argv);
  qt.setNoDisplayHandler(kistrel::EndStartWithoutDisplay);  // as the program starts
  EndsWhenShown desktop(&qt);
  kistrel::Program program(desktop);
  kistrel::RunProgram(program, line);
  return 1;  // the window never showed
}
