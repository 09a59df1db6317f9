// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <qdrawutil.h>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtInput.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/WindowPlacement.h"

namespace kistrel::platform::qt {

// ---- main window ------------------------------------------------------------------

MainWindowWidget::MainWindowWidget(Rect requestedOuter) : client_(new QWidget(this)), requested_(requestedOuter) {
  setObjectName("mainWindow");
  setCentralWidget(client_);
  client_->setObjectName("clientArea");
  // The toolbar lives in the client area, so the window offers no menu to
  // hide it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Keys belong to the accelerator table, not to focus moves between the
  // children.
  setFocusPolicy(Qt::StrongFocus);
  client_->installEventFilter(this);
  // Until the desktop reports its frame the whole rectangle is the window;
  // settleFrame corrects it. A rectangle of no size still opens a window.
  shownOuter_ = placeOnScreens(requested_, least_, currentScreens());
  move(shownOuter_.topLeft());
  resize(shownOuter_.size());
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize && onSized) onSized();
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && onExposed) {
    onExposed();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseBox) onCloseBox();
}

void MainWindowWidget::placeForShowing(QSize least) {
  least_ = least.expandedTo(QSize(1, 1));
  shownOuter_ = placeOnScreens(requested_, least_, currentScreens());
  adjusted_ = toRect(shownOuter_) != requested_;
  placing_ = true;
  move(shownOuter_.topLeft());
  resize(shownOuter_.size());
  placing_ = false;
  placed_ = geometry();
}

bool MainWindowWidget::outOfNormalState() const {
  return (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0;
}

void MainWindowWidget::noteNormalFrame() {
  if (isVisible() && !outOfNormalState()) normalFrame_ = frameGeometry();
}

void MainWindowWidget::noteGeometryChange() {
  // The frame the desktop adds around the window is not a change of it.
  if (!placing_ && !placed_.isNull() && geometry() != placed_) userChanged_ = true;
}

// The remembered rectangle includes the frame, which the desktop adds only
// once the window is up: the first time it is known the window is placed
// again, the least usable size now grown by the frame, and sized so that
// frame and all match what was asked for (or where it can be used).
void MainWindowWidget::settleFrame() {
  if (frameSettled_ || !isVisible() || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  frameSettled_ = true;
  shownOuter_ = placeOnScreens(requested_, least_.grownBy(frame), currentScreens());
  adjusted_ = adjusted_ || toRect(shownOuter_) != requested_;
  placing_ = true;
  if (adjusted_) move(shownOuter_.topLeft());
  resize(shownOuter_.size().shrunkBy(frame));
  placing_ = false;
  if (!placed_.isNull()) placed_ = geometry();
}

void MainWindowWidget::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  settleFrame();
  noteGeometryChange();
  noteNormalFrame();
  if (onMoved) onMoved();
}

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  settleFrame();
  noteGeometryChange();
  noteNormalFrame();
}

void MainWindowWidget::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Exposure is the platform window's, which Qt makes for the first show.
  if (windowHandle() != nullptr && windowHandle() != exposeWatched_) {
    exposeWatched_ = windowHandle();
    exposeWatched_->installEventFilter(this);
  }
  settleFrame();
  noteNormalFrame();
}

// ---- status bar -------------------------------------------------------------------

namespace {

constexpr int kPartGap = 2;    // between a part's panel and the next part
constexpr int kTextInset = 4;  // between a panel's sides and its text
constexpr int kCountPartWidth = 40;  // the parts of the game's counts, the narrowest
constexpr qreal kLeastPoints = 5;
constexpr int kLeastPixels = 7;

// Four of the widest digit: no count of four digits is wider.
int fourDigitsWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit) widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
  return 4 * widest;
}

// The font made smaller, in half points (or pixels), until four digits fit
// the room of a count's part.
QFont countsFitting(QFont font) {
  constexpr int kRoom = kCountPartWidth - kPartGap - 2 * kTextInset;
  while (fourDigitsWidth(font) > kRoom) {
    if (font.pointSizeF() > 0) {
      if (font.pointSizeF() <= kLeastPoints) break;
      font.setPointSizeF(font.pointSizeF() - 0.5);
    } else {
      if (font.pixelSize() <= kLeastPixels) break;
      font.setPixelSize(font.pixelSize() - 1);
    }
  }
  return font;
}

}  // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent), edges_{-1}, texts_(1), grip_(new QSizeGrip(this)) {
  setObjectName("statusBar");
  setFont(countsFitting(font()));
}

void StatusBarWidget::setParts(std::vector<int> rightEdges) {
  if (rightEdges.empty()) return;
  edges_ = std::move(rightEdges);
  texts_.resize(edges_.size());
  update();
}

// Only a part whose text changed is painted again: a step rewrites four
// counts, of which one or two change.
void StatusBarWidget::setText(int part, const QString& text) {
  if (part < 0 || part >= partCount()) return;
  QString& shown = texts_[static_cast<std::size_t>(part)];
  if (shown == text) return;
  shown = text;
  update(panel(part));
}

QString StatusBarWidget::text(int part) const {
  if (part < 0 || part >= partCount()) return {};
  return texts_[static_cast<std::size_t>(part)];
}

// A part reaches from the right edge of the one before it to its own; the
// last one (edge -1), like one whose edge lies past the border, to the
// border.
QRect StatusBarWidget::panel(int part) const {
  const auto rightOf = [this](int index) {
    const int edge = edges_[static_cast<std::size_t>(index)];
    return (edge < 0 || edge > width()) ? width() : edge;
  };
  int left = 0;
  for (int before = 0; before < part; ++before) left = std::max(left, rightOf(before));
  const int right = rightOf(part);
  if (right <= left) return {};
  return {left, 2, right - left - kPartGap, height() - 2};
}

QRect StatusBarWidget::textRoom(int part) const { return panel(part).adjusted(kTextInset, 0, -kTextInset, 0); }

QString StatusBarWidget::shownText(int part) const {
  if (part < 0 || part >= partCount()) return {};
  return fontMetrics().elidedText(texts_[static_cast<std::size_t>(part)], Qt::ElideRight, textRoom(part).width());
}

int StatusBarWidget::preferredHeight() const { return std::max(fontMetrics().height() + 8, grip_->sizeHint().height()); }

void StatusBarWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (int part = 0; part < partCount(); ++part) {
    const QRect cell = panel(part);
    if (cell.isNull() || !event->region().intersects(cell)) continue;
    qDrawShadePanel(&painter, cell, palette(), true, 1);
    painter.drawText(textRoom(part), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText(part));
  }
}

void StatusBarWidget::resizeEvent(QResizeEvent*) {
  const QSize grip = grip_->sizeHint();
  grip_->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
}

// ---- board view ---------------------------------------------------------------------

BoardCanvas::BoardCanvas(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler)
    : QWidget(parent), pixels_(std::move(pixels)), handler_(handler) {
  setObjectName("boardView");
  // Every move is reported, pressed buttons or not, and the pixels are all
  // painted here: Qt need not clear anything first.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Growing, only the part that comes into view is painted: what was there
  // keeps its pixels, as on the desktop the program was drawn for.
  setAttribute(Qt::WA_StaticContents);
  std::lock_guard lock(pixels_->mutex);
  pixels_->canvas = this;
  pixels_->drawn = QRegion();
  pixels_->showPosted = false;
}

// From here on a drawing thread leaves the widget alone.
BoardCanvas::~BoardCanvas() {
  std::lock_guard lock(pixels_->mutex);
  if (pixels_->canvas == this) pixels_->canvas = nullptr;
  pixels_->drawn = QRegion();
}

// What was drawn outside the paint cycle is only shown. Everything else of
// the exposed part goes through the paint cycle (the background, then the
// handler's drawing), then it is all put on screen.
void BoardCanvas::paintEvent(QPaintEvent* event) {
  QRect area;
  {
    std::lock_guard lock(pixels_->mutex);
    const QRegion exposed = event->region() & rect();
    area = (exposed - pixels_->drawn).boundingRect();
    pixels_->drawn -= exposed;
  }
  if (!area.isEmpty()) {
    pixels_->view.paint(toRect(area), handler_);
  }
  QPainter painter(this);
  pixels_->view.show([&](const std::uint32_t* pixels, int width, int height) {
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    for (const QRect& part : event->region()) painter.drawImage(part, image, part);
  });
}

// What stays in view keeps its pixels; what comes into view is painted.
void BoardCanvas::resizeEvent(QResizeEvent*) {
  pixels_->view.resize(width(), height());
  std::lock_guard lock(pixels_->mutex);
  pixels_->drawn &= rect();
}

// Input is reported only inside the view, as the desktop does for a window
// that does not hold the mouse, and not while a modal box or dialog is up or
// after the window has gone, even for events sent to the widget directly.
bool BoardCanvas::takesInput(const QPoint& at) const {
  return rect().contains(at) && isVisible() && QApplication::activeModalWidget() == nullptr;
}

void BoardCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!takesInput(at)) return;
  const MouseState state = translateMouse(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    handler_.onLeftButtonDown(at.x(), at.y(), state);
  } else if (event->button() == Qt::RightButton) {
    handler_.onRightButtonDown(at.x(), at.y(), state);
  }
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!takesInput(at)) return;
  handler_.onMouseMove(at.x(), at.y(), translateMouse(event->buttons(), event->modifiers()));
}

BoardViewFrame::BoardViewFrame(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler)
    : QFrame(parent) {
  setObjectName("boardViewFrame");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  canvas_ = new BoardCanvas(this, std::move(pixels), handler);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(canvas_);
}

// ---- message boxes and file dialogs ------------------------------------------------

MessageAnswer showMessageBox(QWidget* owner, std::string_view text, std::string_view title, MessageIcon icon,
                             MessageButtons buttons) {
  QMessageBox::Icon shown = QMessageBox::NoIcon;
  switch (icon) {
    case MessageIcon::None: shown = QMessageBox::NoIcon; break;
    case MessageIcon::Information: shown = QMessageBox::Information; break;
    case MessageIcon::Exclamation: shown = QMessageBox::Warning; break;
    case MessageIcon::Stop: shown = QMessageBox::Critical; break;
  }
  const QMessageBox::StandardButtons offered =
      buttons == MessageButtons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok;
  // The box may outlive neither its owner nor a quit of the program: it is
  // watched, and anything but OK is Cancel.
  QPointer<QMessageBox> box = new QMessageBox(shown, fromProgramText(title), fromProgramText(text), offered, owner);
  box->setObjectName("messageBox");
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(buttons == MessageButtons::OkCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  box->exec();
  if (box.isNull()) return MessageAnswer::Cancel;
  const bool ok = box->clickedButton() == box->button(QMessageBox::Ok);
  delete box.data();
  return (ok || buttons == MessageButtons::Ok) ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

QString qtNameFilter(const FileFilter& filter) {
  QStringList patterns;
  for (const QString& pattern : fromProgramText(filter.pattern).split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    // "*.*" is every file on the desktop these filters were written for,
    // names without a dot included.
    patterns << (trimmed == "*.*" ? QStringLiteral("*") : trimmed);
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return fromProgramText(filter.text) + " (" + patterns.join(' ') + ")";
}

namespace {

// Qt's own file dialog, which also refuses a name in a folder that does not
// exist when asked to: the user is told and the dialog stays open.
class CheckedFileDialog final : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* owner, bool folderMustExist) : QFileDialog(owner), folderMustExist_(folderMustExist) {}

 protected:
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (folderMustExist_ && !chosen.isEmpty()) {
      const QFileInfo file(chosen.front());
      if (!file.isDir() && !file.absoluteDir().exists()) {
        QMessageBox::warning(this, windowTitle(),
                             file.absolutePath() + "\nThe folder does not exist. Check the path and try again.");
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool folderMustExist_;
};

}  // namespace

bool runFileDialog(QWidget* owner, bool save, const FileDialogOptions& options, std::string& path) {
  QPointer<QFileDialog> dialog = new CheckedFileDialog(owner, save && options.pathMustExist);
  // The same dialog on every desktop, so filters and checks behave alike.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setObjectName(save ? "saveFileDialog" : "openFileDialog");
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(!save && options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The user sees each filter's own text; Qt reads the patterns from the
  // hidden part.
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !(save && options.askBeforeOverwrite));
  QStringList filters;
  for (const FileFilter& filter : options.filters) filters << qtNameFilter(filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
  }
  if (!options.defaultExtension.empty()) dialog->setDefaultSuffix(fromProgramText(options.defaultExtension));
  if (!path.empty()) {
    const QFileInfo start(fromPath(path));
    if (start.isDir()) {
      dialog->setDirectory(start.absoluteFilePath());
    } else {
      if (start.absoluteDir().exists()) dialog->setDirectory(start.absolutePath());
      dialog->selectFile(start.fileName());
    }
  }
  const int result = dialog->exec();
  if (dialog.isNull()) return false;
  const QStringList chosen = dialog->selectedFiles();
  delete dialog.data();
  if (result != QDialog::Accepted || chosen.isEmpty()) return false;
  path = toPath(chosen.front());
  return true;
}

// ---- modal dialogs from templates ----------------------------------------------------

namespace {

// The font of a template: its own face where the desktop has it, otherwise
// the desktop's sans-serif one, at the template's size.
QFont dialogFont(const DialogTemplate& dialog) {
  QFont font(fromProgramText(dialog.fontName));
  font.setStyleHint(QFont::SansSerif);
  if (dialog.fontPoints > 0) font.setPointSize(dialog.fontPoints);
  return font;
}

// Base units as the desktop measures them for dialogs: the average width of
// the 52 Latin letters, rounded, and the font's height.
QSize measureBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

}  // namespace

TemplateDialog::TemplateDialog(QWidget* owner, const DialogTemplate& dialog, DialogProcedure& procedure)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      procedure_(procedure),
      defaultButton_(dialog.defaultButton()) {
  setObjectName(QStringLiteral("dialog%1").arg(dialog.id));
  setWindowTitle(windowTitleText(dialog.caption));
  setModal(true);
  setFont(dialogFont(dialog));
  base_ = measureBaseUnits(font());
  setFixedSize(toPixels(0, 0, dialog.width, dialog.height).size());

  QList<QGroupBox*> frames;
  QWidget* previous = nullptr;
  QLabel* waitingForBuddy = nullptr;
  for (const DialogControl& control : dialog.controls) {
    const QString text = fromProgramText(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Label: {
        if (waitingForBuddy != nullptr) waitingForBuddy->setText(withoutAccessMarks(waitingForBuddy->text()));
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        waitingForBuddy = text.contains('&') ? label : nullptr;
        widget = label;
        break;
      }
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, this);
        if (waitingForBuddy != nullptr) waitingForBuddy->setBuddy(edit);
        waitingForBuddy = nullptr;
        widget = edit;
        break;
      }
      case ControlKind::GroupBox: {
        auto* frame = new QGroupBox(text, this);
        frame->setFocusPolicy(Qt::NoFocus);
        frames << frame;
        widget = frame;
        break;
      }
      case ControlKind::Button:
      case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, this);
        // As on the desktop the dialogs were drawn for, the focused button is
        // the one Enter presses; otherwise the default button.
        button->setAutoDefault(true);
        if (control.id == defaultButton_ && control.kind == ControlKind::DefaultButton) button->setDefault(true);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
        widget = button;
        break;
      }
    }
    if (control.kind != ControlKind::Label && waitingForBuddy != nullptr && control.kind != ControlKind::GroupBox) {
      waitingForBuddy->setText(withoutAccessMarks(waitingForBuddy->text()));
      waitingForBuddy = nullptr;
    }
    widget->setGeometry(toPixels(control.x, control.y, control.width, control.height));
    if (control.id != 0) widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    controls_.emplace_back(control.id, widget);
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previous != nullptr) setTabOrder(previous, widget);
      previous = widget;
    }
  }
  if (waitingForBuddy != nullptr) waitingForBuddy->setText(withoutAccessMarks(waitingForBuddy->text()));
  // A frame drawn around fields must not lie over them.
  for (QGroupBox* frame : frames) frame->lower();
}

QRect TemplateDialog::toPixels(int x, int y, int width, int height) const {
  const auto across = [this](int units) { return (units * base_.width() + 2) / 4; };
  const auto down = [this](int units) { return (units * base_.height() + 4) / 8; };
  return {across(x), down(y), std::max(0, across(width)), std::max(0, down(height))};
}

int TemplateDialog::run() {
  procedure_.onInit(*this);
  if (ended_) return result_;
  // The owner may go while the dialog runs, and the dialog with it.
  QPointer<TemplateDialog> guard(this);
  const int code = exec();
  return guard.isNull() ? code : result_;
}

QWidget* TemplateDialog::control(int id) const {
  for (const auto& [controlId, widget] : controls_) {
    if (controlId == id && id != 0) return widget;
  }
  return nullptr;
}

std::string TemplateDialog::controlText(int id) const {
  QWidget* widget = control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return toProgramText(edit->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return toProgramText(label->text());
  if (auto* button = qobject_cast<QPushButton*>(widget)) return toProgramText(button->text());
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) return toProgramText(frame->title());
  return {};
}

void TemplateDialog::setControlText(int id, std::string_view text) {
  QWidget* widget = control(id);
  const QString shown = fromProgramText(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    button->setText(shown);
  } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
    frame->setTitle(shown);
  }
}

void TemplateDialog::endDialog(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  // Before exec (from onInit) this only marks the end; run() then returns.
  done(result);
}

MessageAnswer TemplateDialog::messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                                         MessageButtons buttons) {
  return showMessageBox(this, text, title, icon, buttons);
}

bool TemplateDialog::openFileDialog(const FileDialogOptions& options, std::string& path) {
  return runFileDialog(this, false, options, path);
}

bool TemplateDialog::runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) {
  return runProgressDialog(this, setup, work);
}

void TemplateDialog::command(int id) {
  if (!ended_) procedure_.onCommand(*this, id);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  const Key key = translateKey(*event);
  if (key.code == KeyCode::Escape && !key.ctrl && !key.alt) {
    command(DialogProcedure::kCancelCommand);
    return;
  }
  if (key.code == KeyCode::Enter && !key.ctrl && !key.alt) {
    // A focused button has already taken its own Enter; here the default
    // button answers for every other control.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused != nullptr && focused->isEnabled()) {
      focused->click();
    } else {
      command(defaultButton_);
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  event->ignore();
  procedure_.onClose(*this);
}

}  // namespace kistrel::platform::qt
