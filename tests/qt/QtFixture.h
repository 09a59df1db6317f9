// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "support/TempFolder.h"

// The Qt backend under test runs on the offscreen platform plugin: one
// application for the whole test program, made before the first test.
namespace kistrel::qttest {

class OffscreenApplication final : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "kistrel_qt_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Lets Qt work off what is queued, and waits up to `timeoutMs` for `done`.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (done()) return true;
    if (timer.elapsed() > timeoutMs) return false;
  }
}

// Runs `act` on the next modal widget of the given type once it is up (a
// message box, a dialog): the code under test is blocked in exec() then.
template <typename Widget>
void whenModal(std::function<void(Widget&)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* modal = qobject_cast<Widget*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(*modal);
  });
  poll->start();
}

// Presses OK in every message box that comes up, and keeps what it said.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      texts_.push_back(box->text().toStdString());
      titles_.push_back(box->windowTitle().toStdString());
      box->button(QMessageBox::Ok)->click();
    });
    poll_.start(10);
  }
  std::vector<std::string> take() { return std::exchange(texts_, {}); }
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  QTimer poll_;
  std::vector<std::string> texts_;
  std::vector<std::string> titles_;
};

// The main window's widgets, found as a user finds them.
inline QWidget* mainWindowWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "mainWindow" && widget->isVisible()) return widget;
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "mainWindow") return widget;
  }
  return nullptr;
}

template <typename T = QWidget>
T* child(const char* name) {
  QWidget* window = mainWindowWidget();
  return window == nullptr ? nullptr : window->findChild<T*>(name);
}

inline QAction* menuItem(int command) { return child<QAction>(("menuItem" + std::to_string(command)).c_str()); }

inline QAction* toolbarButton(int command) {
  return child<QAction>(("toolbarButton" + std::to_string(command)).c_str());
}

// A folder standing in for the executable's own, with the files that ship
// beside it copied from the build.
class ExecutableFolder {
 public:
  ExecutableFolder() {
    for (const char* name : {"default.bmp", "default_32.bmp", "fail.wav"}) {
      const std::filesystem::path from = std::filesystem::path(KISTREL_BIN_DIR) / name;
      std::error_code ignored;
      std::filesystem::copy_file(from, folder_.path() / name, ignored);
    }
  }
  const test_support::TempFolder& folder() const { return folder_; }
  std::string executable() const { return folder_.file("kistrel"); }

 private:
  test_support::TempFolder folder_;
};

}  // namespace kistrel::qttest
