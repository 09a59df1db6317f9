// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtStart.h"

#include <QString>
#include <cstdlib>
#include <vector>

namespace kistrel::platform::qt {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

// Qt's message handler is the process's one: these are what it sees while
// an application object is being made.
struct Starting {
  const std::function<void()>* noDisplay = nullptr;
  std::vector<HeldMessage> held;
};
Starting* starting = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (starting == nullptr) return;
  if (type == QtFatalMsg) {
    (*starting->noDisplay)();
    std::_Exit(EXIT_FAILURE);  // should the handler not end the process
  }
  starting->held.push_back({type, text});
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const std::function<void()>& noDisplay) {
  Starting now{&noDisplay, {}};
  starting = &now;
  const QtMessageHandler before = qInstallMessageHandler(holdMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(before);
  starting = nullptr;
  // Given on as Qt would have given them; the place they came from is lost.
  for (const HeldMessage& message : now.held) {
    const QMessageLogContext context;
    if (before != nullptr) {
      before(message.type, context, message.text);
    } else {
      qt_message_output(message.type, context, message.text);
    }
  }
  return application;
}

}  // namespace kistrel::platform::qt
