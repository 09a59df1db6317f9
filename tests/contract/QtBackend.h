// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "Backend.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtWidgets.h"
#include "qt/QtFixture.h"

namespace kistrel::contract {

// Plays the user against real Qt widgets: it finds them by object name or command, sends them key
// and mouse events and reads back their state. open has to come first, as the widgets exist only
// from then on. Modal dialogs block the code that opens them, so their answers are set up
// beforehand and run while the dialog is up; what a message box showed is kept in shown_ for
// lastBox.
class QtBackend final : public Backend {
 public:
  ~QtBackend() override { desktop_.destroyMainWindow(); }

  platform::Platform& desktop() override { return desktop_; }

  void open(NotingWindow& window, Rect view) override {
    ASSERT_TRUE(desktop_.hasDisplay());
    openContractWindow(desktop_, window, view);
    // Showing a window only asks for it; viewPixel reads the screen, so the window has to be
    // really there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qttest::mainWindowWidget()));
  }

  void pressKey(const Key& key) override { QTest::keyClick(qttest::mainWindowWidget(), qtKey(key), modifiers(key)); }
  void queueKey(const Key& key) override {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      // Qt's queue takes ownership of a posted event and deletes it after delivery, so it has to
      // come from new.
      QCoreApplication::postEvent(qttest::mainWindowWidget(), new QKeyEvent(type, qtKey(key), modifiers(key)));
    }
  }
  bool clickToolbar(int command) override {
    auto* button = qttest::child<QToolButton>(("toolButton" + std::to_string(command)).c_str());
    // mouseClick does not tell whether it did anything, so the false for a hidden or disabled
    // button is decided here.
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
  // As the menu does: a grayed action does nothing when triggered.
  void clickMenu(int command) override { qttest::menuItem(command)->trigger(); }
  bool menuEnabled(int command) override { return qttest::menuItem(command)->isEnabled(); }
  bool menuChecked(int command) override { return qttest::menuItem(command)->isChecked(); }
  bool toolbarChecked(int command) override { return qttest::toolbarButton(command)->isChecked(); }
  std::vector<int> statusEdges() override { return statusBar().rightEdges(); }
  std::string statusText(int part) override { return statusBar().text(part).toStdString(); }
  std::string shownCaption() override {
    // The QWindow holds the title given to the window system; the handle is there only once the
    // window has been created.
    return qttest::mainWindowWidget()->windowHandle()->title().toUtf8().toStdString();
  }
  void answerNextBox(MessageAnswer answer) override {
    // The lambda runs after this function has returned, so it holds the answer by value, and the
    // backend has to outlive the box.
    qttest::whenModal<QMessageBox>([this, answer](QMessageBox& box) {
      shown_.text = box.text().toStdString();
      shown_.title = box.windowTitle().toStdString();
      switch (box.icon()) {
        case QMessageBox::Information: shown_.icon = MessageIcon::Information; break;
        case QMessageBox::Warning: shown_.icon = MessageIcon::Exclamation; break;
        case QMessageBox::Critical: shown_.icon = MessageIcon::Stop; break;
        default: shown_.icon = MessageIcon::None; break;
      }
      shown_.buttons = box.button(QMessageBox::Cancel) != nullptr ? MessageButtons::OkCancel : MessageButtons::Ok;
      QAbstractButton* press = box.button(answer == MessageAnswer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
      // A box with only OK has no Cancel button; pressing OK instead keeps it from staying open
      // and blocking the test.
      if (press == nullptr) press = box.button(QMessageBox::Ok);
      press->click();
    });
  }
  ShownBox lastBox() override { return shown_; }
  void keysForNextDialog(std::vector<DialogKey> keys) override {
    qttest::whenModal<QDialog>([keys](QDialog& dialog) {
      // A key may close or even delete the dialog. The QPointer turns null on deletion, and the
      // check before each key drops the rest: after an Escape that closes it, a following Enter is
      // not sent.
      QPointer<QDialog> open(&dialog);
      for (DialogKey key : keys) {
        if (open.isNull() || !open->isVisible()) return;
        QWidget* focused = open->focusWidget() != nullptr ? open->focusWidget() : open.data();
        switch (key) {
          case DialogKey::Enter: QTest::keyClick(focused, Qt::Key_Return); break;
          case DialogKey::Escape: QTest::keyClick(focused, Qt::Key_Escape); break;
          case DialogKey::CloseBox: open->close(); break;
        }
      }
      // With the keys used up, a dialog still open is closed so that the code waiting on it can go
      // on.
      if (!open.isNull() && open->isVisible()) open->close();
    });
  }
  void cancelProgressWhenItShows(int report) override {
    // Polls from inside the dialog's own event loop. The timer is on the heap because it has to
    // outlive this call.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, report] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || dialog->objectName() != "progressDialog" || !dialog->isVisible()) return;
      auto* text = dialog->findChild<QLabel*>("progressText");
      if (text == nullptr || text->text() != QString::number(report)) return;
      // Stopped before the click, so that no further tick can click again. deleteLater is needed
      // because the timer is still emitting the signal that runs this lambda.
      poll->stop();
      poll->deleteLater();
      dialog->findChild<QPushButton*>("progressCancel")->click();
    });
    poll->start();
  }
  Rect viewClient() override {
    const QWidget* canvas = qttest::child("boardView");
    return {0, 0, canvas->width(), canvas->height()};
  }
  // What the screen shows, not a fresh paint of the widget.
  std::uint32_t viewPixel(int x, int y) override {
    QWidget* main = qttest::mainWindowWidget();
    // The grab counts from the main window's corner, so the view's coordinates are moved there
    // first.
    const QPoint at = qttest::child("boardView")->mapTo(main, QPoint(x, y));
    // Lets waiting paints reach the screen before it is read.
    QCoreApplication::processEvents();
    // The mask drops the alpha byte: an opaque red 0xFFFF0000 becomes 0xFF0000.
    return main->screen()->grabWindow(main->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0) & 0xFFFFFFu;
  }
  std::uint32_t viewBackground() override {
    return qttest::child("boardView")->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
  }
  void exposeView(Rect region) override {
    // repaint paints before it returns, where update would only queue a paint.
    qttest::child("boardView")->repaint(QRect(region.left, region.top, region.width(), region.height()));
  }
  void copyElsewhere(const std::string& text) override {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  std::string pasteElsewhere() override { return QGuiApplication::clipboard()->text().toUtf8().toStdString(); }
  bool pumpUntil(const std::function<bool()>& done) override { return qttest::pumpUntil(done, 10000); }

 private:
  static Qt::KeyboardModifiers modifiers(const Key& key) {
    Qt::KeyboardModifiers held;
    if (key.ctrl) held |= Qt::ControlModifier;
    if (key.shift) held |= Qt::ShiftModifier;
    if (key.alt) held |= Qt::AltModifier;
    return held;
  }
  static Qt::Key qtKey(const Key& key) {
    switch (key.code) {
      // Counts on a capital letter: 'O' is 14 past 'A', and Key_A + 14 is Key_O.
      case platform::KeyCode::Letter: return static_cast<Qt::Key>(Qt::Key_A + (key.letter - 'A'));
      case platform::KeyCode::Up: return Qt::Key_Up;
      case platform::KeyCode::Down: return Qt::Key_Down;
      case platform::KeyCode::Left: return Qt::Key_Left;
      case platform::KeyCode::Right: return Qt::Key_Right;
      case platform::KeyCode::Backspace: return Qt::Key_Backspace;
      case platform::KeyCode::Enter: return Qt::Key_Return;
      case platform::KeyCode::Escape: return Qt::Key_Escape;
      case platform::KeyCode::F4: return Qt::Key_F4;
      case platform::KeyCode::F5: return Qt::Key_F5;
      case platform::KeyCode::F6: return Qt::Key_F6;
      case platform::KeyCode::F7: return Qt::Key_F7;
      case platform::KeyCode::F8: return Qt::Key_F8;
      case platform::KeyCode::Other: break;
    }
    return Qt::Key_unknown;
  }
  platform::qt::StatusBarWidget& statusBar() {
    // The cast to a reference needs the status bar to exist, so open has to have run.
    return *dynamic_cast<platform::qt::StatusBarWidget*>(qttest::child("statusBar"));
  }

  // QApplication needs argc and argv for as long as it lives. Members are built in order and
  // destroyed in reverse, so these three have to stay above desktop_.
  int argc_ = 1;
  char name_[9] = "contract";
  char* argv_[2] = {name_, nullptr};
  platform::QtPlatform desktop_{argc_, argv_};
  // Holds its defaults until a box set up by answerNextBox has appeared.
  ShownBox shown_;
};

}  // namespace kistrel::contract
