// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSizeGrip>
#include <QString>
#include <QWindow>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Platform.h"
#include "platform/ViewPixels.h"

// The widgets of the main window. They hold no program logic: each hands
// what happens to it on through a callback or a handler of the layer.
namespace kistrel::platform::qt {

// The main window: the menu bar, and below it the client area in which the
// program places toolbar, board view and status bar itself.
class MainWindowWidget final : public QMainWindow {
 public:
  explicit MainWindowWidget(Rect requestedOuter);
  QWidget* client() const { return client_; }

  // Before the first show the window is put where it can be used, as window
  // managers do (placeOnScreens): one asked for smaller than `least` (menu
  // bar, toolbar, status bar and a row of tiles) gets that size, one larger
  // than its screen is cut down to it, and that one and one off every screen
  // are moved within a screen. Until the user moves or sizes it, the program
  // is told the rectangle it asked for, so what it remembers does not change
  // by it.
  void placeForShowing(QSize least);
  // Placed other than asked, and not moved or sized by the user since.
  bool standsInForRequest() const { return adjusted_ && !userChanged_; }
  // Maximised, minimised or full screen rather than in the normal state.
  bool outOfNormalState() const;
  // The outer rectangle, frame included, that the window had when last seen
  // in the normal state (null before it was shown so). The desktop may draw
  // another frame, or none, around a maximised or full-screen window, so the
  // rectangle it returns to is kept rather than worked out from that frame.
  QRect lastNormalFrame() const { return normalFrame_; }

  std::function<void()> onCloseBox;  // the close box: the window is not closed by Qt
  std::function<void()> onMoved;
  std::function<void()> onSized;  // the client area changed size
  // The window is shown again after being minimised, covered or hidden. Qt
  // then puts back what it last showed, where the desktop the program was
  // drawn for has the window repaint what comes into view.
  std::function<void()> onExposed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void settleFrame();
  // Geometry changes that are not the window's own placement are the user's.
  void noteGeometryChange();
  void noteNormalFrame();

  QWidget* client_;
  Rect requested_;
  QSize least_{1, 1};
  QRect shownOuter_;         // where it is shown, frame included
  QRect placed_;             // where placeForShowing put it, without the frame
  bool adjusted_ = false;    // placed other than asked
  bool placing_ = false;     // inside its own move or resize
  bool userChanged_ = false;  // moved or sized since it was placed
  bool frameSettled_ = false;
  QPointer<QWindow> exposeWatched_;
  QRect normalFrame_;
};

// Parts at given right edges (-1 reaches to the right border), each with a
// text, and a size grip in the corner. The texts are drawn in the desktop's
// font at a size at which four digits fit in a part of 40 pixels, as they do
// in the platform font the parts were measured for.
class StatusBarWidget final : public QWidget {
 public:
  explicit StatusBarWidget(QWidget* parent);
  void setParts(std::vector<int> rightEdges);
  void setText(int part, const QString& text);
  int partCount() const { return static_cast<int>(edges_.size()); }
  const std::vector<int>& rightEdges() const { return edges_; }
  QString text(int part) const;
  // The text as it is drawn: cut short with an ellipsis where it does not
  // fit its part.
  QString shownText(int part) const;
  int preferredHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The panel of a part, and the room for its text inside it.
  QRect panel(int part) const;
  QRect textRoom(int part) const;

  std::vector<int> edges_;
  std::vector<QString> texts_;
  QSizeGrip* grip_;
};

// The board view's pixels (the layer's own, which guard themselves) and what
// the canvas has still to show of them. The mutex guards `canvas`, `drawn`
// and `showPosted`: a drawing thread that finds `canvas` set under the lock
// may ask it to show the pixels, since the widget goes only after clearing
// it under the same lock.
struct BoardPixels {
  ViewPixels view;
  std::mutex mutex;
  QWidget* canvas = nullptr;
  // Drawn outside the paint cycle and not yet on screen: these parts are
  // only shown at the next paint, not painted again by the handler.
  QRegion drawn;
  bool showPosted = false;  // a request to show `drawn` is on its way
};

// The board view: a sunken frame around the canvas whose pixels the program
// draws; coordinates are the canvas's.
class BoardCanvas final : public QWidget {
 public:
  BoardCanvas(QWidget* parent, std::shared_ptr<BoardPixels> pixels, BoardViewHandler& handler);
  ~BoardCanvas() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool takesInput(const QPoint& at) const;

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

// A modal dialog built from a template. Buttons report their number; Enter
// presses the focused button, else the default one (the desktop's OK number
// when there is none); Escape reports DialogProcedure::kCancelCommand and
// the close box onClose: the procedure alone ends the dialog.
class TemplateDialog final : public QDialog, public DialogContext {
 public:
  TemplateDialog(QWidget* owner, const DialogTemplate& dialog, DialogProcedure& procedure);

  // Runs onInit, then the dialog until the procedure ends it.
  int run();

  std::string controlText(int control) const override;
  void setControlText(int control, std::string_view text) override;
  void endDialog(int result) override;
  MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                           MessageButtons buttons) override;
  bool openFileDialog(const FileDialogOptions& options, std::string& path) override;
  bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) override;

  // The dialog's base units in pixels, from its font.
  QSize baseUnits() const { return base_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QRect toPixels(int x, int y, int width, int height) const;
  QWidget* control(int id) const;
  void command(int id);

  DialogProcedure& procedure_;
  QSize base_;
  std::vector<std::pair<int, QWidget*>> controls_;
  int defaultButton_;
  bool ended_ = false;
  int result_ = 0;
};

// The desktop's boxes and file dialogs, shared by the main window and the
// modal dialogs; `owner` may be null.
MessageAnswer showMessageBox(QWidget* owner, std::string_view text, std::string_view title, MessageIcon icon,
                             MessageButtons buttons);
bool runFileDialog(QWidget* owner, bool save, const FileDialogOptions& options, std::string& path);

// The name filter Qt is given for one of ours: the pattern list in Qt's
// form (spaces between patterns, "*.*" for every file), hidden behind the
// text the user sees.
QString qtNameFilter(const FileFilter& filter);

}  // namespace kistrel::platform::qt
