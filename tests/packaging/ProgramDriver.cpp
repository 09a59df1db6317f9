// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into an installed Kistrel with LD_PRELOAD, this plays the user:
// it waits for the main window, answers every message box with OK, notes
// what it saw, chooses Help, Contents, then File, Exit, so that the program
// ends as a user ends it (writing cfg.ini). What it saw goes into the folder
// named by KISTREL_DRIVER_REPORT:
//   report.txt  lines "box: TEXT", "caption: TEXT", "identity: APPLICATION
//               DESKTOP-FILE" (the names the desktop matches the window by
//               with its menu entry), "window: LEFT TOP RIGHT
//               BOTTOM" (the outer rectangle), "opened: PATH" (a file handed
//               to the desktop's default program), "sound: PATH" (a sound
//               file looked for, SoundLookups.cpp), "timeout" when no main
//               window came up
//   board.bmp   the board view's picture, taken before the click
// With KISTREL_DRIVER_CLICK set to "X Y" (or several, "X Y;X Y"), the driver
// left-clicks the board view there once its picture is taken.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

// Plain C file calls: lines are noted from inside the C library's file
// calls too (SoundLookups.cpp), from any thread.
void noteLine(const std::string& line) {
  const char* folder = std::getenv("KISTREL_DRIVER_REPORT");
  if (folder == nullptr || *folder == '\0') return;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (std::FILE* report = std::fopen((std::string(folder) + "/report.txt").c_str(), "a")) {
    std::fputs((line + "\n").c_str(), report);
    std::fclose(report);
  }
}

namespace {

QString reportFolder() { return QString::fromLocal8Bit(qgetenv("KISTREL_DRIVER_REPORT")); }

void note(const QString& line) { noteLine(line.toStdString()); }

// The sound plugin and Qt Multimedia, as far as the process has loaded them.
QString soundLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  QStringList loaded;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    for (const char* name : {"kistrel-sound", "Qt6Multimedia"}) {
      if (line.contains(name) && !loaded.contains(QLatin1String(name))) loaded << QLatin1String(name);
    }
  }
  loaded.sort();
  return loaded.isEmpty() ? QStringLiteral("none") : loaded.join(' ');
}

// The left clicks KISTREL_DRIVER_CLICK asks for, sent as the desktop sends
// them, one after the other.
void click(QWidget* board) {
  for (const QString& each : QString::fromLocal8Bit(qgetenv("KISTREL_DRIVER_CLICK")).split(';')) {
    const QStringList at = each.split(' ', Qt::SkipEmptyParts);
    if (at.size() != 2) continue;
    const QPointF point(at[0].toInt(), at[1].toInt());
    const QPointF global = board->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);
  }
}

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "mainWindow" && widget->isVisible()) return widget;
  }
  return nullptr;
}

// Receives what the program asks the desktop to open.
class Opener final : public QObject {
  Q_OBJECT
 public slots:
  void open(const QUrl& url) { note("opened: " + url.toLocalFile()); }
};

class Driver final : public QObject {
 public:
  Driver() {
    QDesktopServices::setUrlHandler("file", &opener_, "open");
    // Boxes are answered all along, also while a command waits in one.
    connect(&boxes_, &QTimer::timeout, this, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      note("box: " + box->text());
      box->button(QMessageBox::Ok)->click();
    });
    boxes_.start(20);
    connect(&poll_, &QTimer::timeout, this, [this] { waitForWindow(); });
    poll_.start(20);
  }
  ~Driver() override { QDesktopServices::unsetUrlHandler("file"); }

 private:
  void waitForWindow() {
    QWidget* window = mainWindow();
    if (window == nullptr || QApplication::activeModalWidget() != nullptr) {
      if (++ticks_ > 1000) {  // 20 seconds
        note("timeout");
        std::_Exit(3);
      }
      return;
    }
    // A few rounds for the first paint of the board.
    if (++shownTicks_ < 10) return;
    poll_.stop();
    note("caption: " + window->windowTitle());
    note("identity: " + QCoreApplication::applicationName() + " " + QGuiApplication::desktopFileName());
    note("sound libraries: " + soundLibraries());
    const QRect outer = window->frameGeometry();
    note(QStringLiteral("window: %1 %2 %3 %4")
             .arg(outer.left()).arg(outer.top()).arg(outer.right() + 1).arg(outer.bottom() + 1));
    if (QWidget* board = window->findChild<QWidget*>("boardView")) {
      board->grab().toImage().convertToFormat(QImage::Format_RGB888).save(reportFolder() + "/board.bmp", "BMP");
      click(board);
    }
    QTimer::singleShot(0, window, [window] { trigger(window, 40006); });  // Help, Contents
    // File, Exit once no box is up any more.
    poll_.disconnect();
    connect(&poll_, &QTimer::timeout, this, [this, window] {
      if (QApplication::activeModalWidget() != nullptr) return;
      poll_.stop();
      note("sound libraries: " + soundLibraries());
      trigger(window, 40005);
    });
    poll_.start(50);
  }

  static void trigger(QWidget* window, int command) {
    if (auto* item = window->findChild<QAction*>(QStringLiteral("menuItem%1").arg(command))) item->trigger();
  }

  QTimer boxes_;
  QTimer poll_;
  Opener opener_;
  int ticks_ = 0;
  int shownTicks_ = 0;
};

void startDriver() {
  if (reportFolder().isEmpty()) return;
  auto* driver = new Driver;
  driver->setParent(QCoreApplication::instance());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

#include "ProgramDriver.moc"
