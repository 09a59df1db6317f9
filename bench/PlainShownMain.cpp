// SPDX-License-Identifier: GPL-3.0-or-later
// A plain Qt main window of the program's size, ended the moment it is on
// screen: the floor that kistrel_shown is measured against.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Plain");
  window.menuBar()->addMenu("&File");
  window.statusBar()->showMessage("Ready");
  window.setGeometry(120, 80, 720, 540);
  window.show();
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window.windowHandle() != nullptr && window.windowHandle()->isExposed()) std::_Exit(0);
  });
  poll.start();
  application.exec();
  return 1;
}
