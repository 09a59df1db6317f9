// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtProgress.h"

#include <QDialog>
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

// Shows what the run reports until its work ends; only the end of the work
// closes it. Cancel, Escape and the close box ask the work to stop.
class ProgressDialog final : public QDialog {
 public:
  ProgressDialog(QWidget* owner, const ProgressDialogSpec& spec, ProgressRun& run)
      : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
        run_(run),
        text_(new QLabel(this)),
        cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(windowTitleText(spec.caption));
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

}  // namespace

bool runProgressDialog(QWidget* owner, const ProgressDialogSpec& spec, const ProgressWork& work) {
  ProgressRun run(spec.text, work);
  // Short work is waited for without a dialog; the window system keeps what
  // the user does meanwhile for the windows it was meant for.
  if (run.waitUntilDone(spec.delay)) return run.cancelled();
  ProgressDialog dialog(owner, spec, run);
  dialog.exec();
  return run.cancelled();
}

}  // namespace kistrel::platform::qt
