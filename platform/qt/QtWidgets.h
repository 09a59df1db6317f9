#pragma once

#include <QFrame>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QSizeGrip>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Platform.h"

// The widgets of the main window. They hold no program logic: each hands
// what happens to it on through a callback or a handler of the layer.
namespace kistrel::platform::qt {

// The main window: the menu bar, and below it the client area in which the
// program places toolbar, board view and status bar itself.
class MainWindowWidget final : public QMainWindow {
 public:
  explicit MainWindowWidget(QRect requestedOuter);
  QWidget* client() const { return client_; }

  std::function<void()> onCloseBox;  // the close box: the window is not closed by Qt
  std::function<void()> onMoved;
  std::function<void()> onSized;  // the client area changed size

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void settleFrame();

  QWidget* client_;
  QRect requested_;
  bool frameSettled_ = false;
};

// Parts at given right edges (-1 reaches to the right border), each with a
// text, and a size grip in the corner.
class StatusBarWidget final : public QWidget {
 public:
  explicit StatusBarWidget(QWidget* parent);
  void setParts(std::vector<int> rightEdges);
  void setText(int part, const QString& text);
  int partCount() const { return static_cast<int>(edges_.size()); }
  QString text(int part) const;
  int preferredHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<int> edges_;
  std::vector<QString> texts_;
  QSizeGrip* grip_;
};

// The board view's pixels, kept between paints so that drawing outside the
// paint cycle (from any thread) stays on screen. The mutex guards the image
// and `exists`.
struct BoardPixels {
  std::mutex mutex;
  QImage image;
  bool exists = true;
  QRgb background = 0xFFFFFFFF;
};

// A drawing surface on the board view's pixels, clipped to `clip` (inside
// the image) and to the source picture. With a lock given, each copy takes it.
class ImageSurface final : public Surface {
 public:
  ImageSurface(QImage& target, QRect clip, std::mutex* lock) : target_(target), clip_(clip), lock_(lock) {}
  void copyImage(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                 int destinationY) override;

 private:
  QImage& target_;
  QRect clip_;
  std::mutex* lock_;
};

// The board view: a sunken frame around the canvas whose pixels the program
// draws; coordinates are the canvas's.
class BoardCanvas final : public QWidget {
 public:
  BoardCanvas(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::shared_ptr<BoardPixels> pixels_;
  BoardViewHandler& handler_;
};

class BoardViewFrame final : public QFrame {
 public:
  BoardViewFrame(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler);
  BoardCanvas* canvas() const { return canvas_; }

 private:
  BoardCanvas* canvas_;
};

}  // namespace kistrel::platform::qt
