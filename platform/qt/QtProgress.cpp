// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtProgress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ProgressRun.h"
#include "platform/qt/QtConvert.h"

namespace kistrel::platform::qt {

namespace {

// How often the dialog takes the latest report and looks whether the work
// has ended.
constexpr int kRefreshMilliseconds = 50;
// Before the dialog shows: how long the work is waited for outright, and
// then how often the waiting loop looks whether it has ended.
constexpr int kFirstWaitMilliseconds = 5;
constexpr int kWaitPollMilliseconds = 5;

// Shows what the run reports until its work ends; only the end of the work
// closes it. Cancel, Escape and the close box ask the work to stop.
class ProgressDialog final : public QDialog {
 public:
  ProgressDialog(QWidget* owner, const ProgressDialogSetup& setup, ProgressRun& run)
      : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
        run_(run),
        text_(new QLabel(this)),
        cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(windowTitleText(setup.caption));
    setModal(true);
    text_->setObjectName(QStringLiteral("progressText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setMinimumWidth(text_->fontMetrics().averageCharWidth() * 40);
    cancel_->setObjectName(QStringLiteral("progressCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { refresh(); });
    timer->start(kRefreshMilliseconds);
    refresh();
  }

  void reject() override {
    run_.cancel();
    cancel_->setEnabled(false);
  }

 private:
  void refresh() {
    text_->setText(fromProgramText(run_.text()));
    if (run_.done()) accept();
  }

  ProgressRun& run_;
  QLabel* text_;
  QPushButton* cancel_;
};

// Close requests are refused while short work is waited for, as the modal
// dialog refuses them for the windows behind it once it shows.
class CloseRefusal final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

// Waits up to `delay` for the work to end, the windows repainting meanwhile;
// what the user types or clicks stays with the window system for after the
// work, as it would behind the dialog. Answers whether the work has ended.
bool waitWithoutDialog(ProgressRun& run, std::chrono::milliseconds delay) {
  // Work that is done at once does not start a loop of its own.
  if (run.waitUntilDone(std::chrono::milliseconds(kFirstWaitMilliseconds))) return true;
  QElapsedTimer elapsed;
  elapsed.start();
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (run.done() || elapsed.elapsed() >= delay.count()) loop.quit();
  });
  poll.start(kWaitPollMilliseconds);
  CloseRefusal refusal;
  QCoreApplication::instance()->installEventFilter(&refusal);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QCoreApplication::instance()->removeEventFilter(&refusal);
  return run.done();
}

}  // namespace

bool runProgressDialog(QWidget* owner, const ProgressDialogSetup& setup, const ProgressWork& work) {
  ProgressRun run(setup.text, work);
  if (waitWithoutDialog(run, setup.delay)) return run.cancelled();
  ProgressDialog dialog(owner, setup, run);
  dialog.exec();
  return run.cancelled();
}

}  // namespace kistrel::platform::qt
