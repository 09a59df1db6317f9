#include "platform/qt/QtWidgets.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <qdrawutil.h>

#include "platform/qt/QtInput.h"

namespace kistrel::platform::qt {

// ---- main window ------------------------------------------------------------------

MainWindowWidget::MainWindowWidget(QRect requestedOuter) : client_(new QWidget(this)), requested_(requestedOuter) {
  setObjectName("mainWindow");
  setCentralWidget(client_);
  client_->setObjectName("clientArea");
  // The toolbar lives in the client area, so the window offers no menu to
  // hide it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  client_->installEventFilter(this);
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseBox) onCloseBox();
}

// The remembered rectangle includes the frame, which the desktop adds only
// once the window is up: the first time it is known the window is sized
// again so that frame and all match what was asked for.
void MainWindowWidget::settleFrame() {
  if (frameSettled_ || !isVisible() || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  frameSettled_ = true;
  resize(std::max(1, requested_.width() - frame.left() - frame.right()),
         std::max(1, requested_.height() - frame.top() - frame.bottom()));
}

void MainWindowWidget::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  settleFrame();
  if (onMoved) onMoved();
}

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  settleFrame();
}

// ---- status bar -------------------------------------------------------------------

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent), edges_{-1}, texts_(1), grip_(new QSizeGrip(this)) {
  setObjectName("statusBar");
}

void StatusBarWidget::setParts(std::vector<int> rightEdges) {
  if (rightEdges.empty()) return;
  edges_ = std::move(rightEdges);
  texts_.resize(edges_.size());
  update();
}

void StatusBarWidget::setText(int part, const QString& text) {
  if (part < 0 || part >= partCount()) return;
  texts_[static_cast<std::size_t>(part)] = text;
  update();
}

QString StatusBarWidget::text(int part) const {
  if (part < 0 || part >= partCount()) return {};
  return texts_[static_cast<std::size_t>(part)];
}

int StatusBarWidget::preferredHeight() const { return std::max(fontMetrics().height() + 8, grip_->sizeHint().height()); }

void StatusBarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int left = 0;
  for (std::size_t part = 0; part < edges_.size(); ++part) {
    const int edge = edges_[part];
    const int right = (edge < 0 || edge > width()) ? width() : edge;
    if (right > left) {
      const QRect cell(left, 2, right - left - 2, height() - 2);
      qDrawShadePanel(&painter, cell, palette(), true, 1);
      const QRect inside = cell.adjusted(4, 0, -4, 0);
      painter.drawText(inside, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       fontMetrics().elidedText(texts_[part], Qt::ElideRight, inside.width()));
    }
    left = std::max(left, right);
  }
}

void StatusBarWidget::resizeEvent(QResizeEvent*) {
  const QSize grip = grip_->sizeHint();
  grip_->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
}

// ---- board view ---------------------------------------------------------------------

void ImageSurface::copyImage(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                             int destinationY) {
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
      source.pixels.size() != static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height)) {
    return;
  }
  using Wide = long long;
  const Wide left = std::max({Wide{clip_.left()}, Wide{destinationX}, Wide{destinationX} - sourceX});
  const Wide top = std::max({Wide{clip_.top()}, Wide{destinationY}, Wide{destinationY} - sourceY});
  const Wide right = std::min({Wide{clip_.left()} + clip_.width(), Wide{destinationX} + width,
                               Wide{destinationX} + (Wide{source.width} - sourceX)});
  const Wide bottom = std::min({Wide{clip_.top()} + clip_.height(), Wide{destinationY} + height,
                                Wide{destinationY} + (Wide{source.height} - sourceY)});
  if (left >= right || top >= bottom) return;
  std::unique_lock<std::mutex> guard;
  if (lock_ != nullptr) guard = std::unique_lock(*lock_);
  if (target_.isNull()) return;
  for (Wide y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target_.scanLine(static_cast<int>(y)));
    const std::uint32_t* from = source.pixels.data() + (y - destinationY + sourceY) * source.width;
    for (Wide x = left; x < right; ++x) row[x] = 0xFF000000u | from[x - destinationX + sourceX];
  }
}

BoardCanvas::BoardCanvas(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler)
    : QWidget(parent), pixels_(std::move(pixels)), handler_(handler) {
  setObjectName("boardView");
  // Every move is reported, pressed buttons or not, and the pixels are all
  // painted here: Qt need not clear anything first.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The exposed part is filled with the background, the handler draws into it,
// then it is put on screen.
void BoardCanvas::paintEvent(QPaintEvent* event) {
  const QRect area = event->rect() & rect();
  {
    std::lock_guard lock(pixels_->mutex);
    area.isEmpty() ? void() : QPainter(&pixels_->image).fillRect(area & pixels_->image.rect(), QColor::fromRgb(pixels_->background));
  }
  // The handler may wait for the game state while a worker holds it and
  // draws: each copy takes the lock on its own.
  ImageSurface surface(pixels_->image, area & pixels_->image.rect(), &pixels_->mutex);
  handler_.onPaint(surface);
  QPainter painter(this);
  std::lock_guard lock(pixels_->mutex);
  painter.drawImage(area, pixels_->image, area);
}

// What stays in view keeps its pixels; what comes into view is painted.
void BoardCanvas::resizeEvent(QResizeEvent*) {
  std::lock_guard lock(pixels_->mutex);
  QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  resized.fill(pixels_->background);
  if (!pixels_->image.isNull()) QPainter(&resized).drawImage(0, 0, pixels_->image);
  pixels_->image = std::move(resized);
}

// Input is reported only inside the view, as the desktop does for a window
// that does not hold the mouse.
void BoardCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!rect().contains(at)) return;
  const MouseState state = translateMouse(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton) {
    handler_.onLeftButtonDown(at.x(), at.y(), state);
  } else if (event->button() == Qt::RightButton) {
    handler_.onRightButtonDown(at.x(), at.y(), state);
  }
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!rect().contains(at)) return;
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

}  // namespace kistrel::platform::qt
