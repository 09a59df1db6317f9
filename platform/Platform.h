// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/UiTypes.h"

// The services the program needs from the desktop, in its own terms, as a few
// roles. The shell and display code talk to the desktop only through these;
// the headless backend (tests) and the Qt backend (the real desktop) serve
// them.
namespace kistrel::platform {

// Where tiles are drawn: the board view's pixels. Copies whole rectangles of a
// picture, plain pixels, no transparency; whatever falls outside the view is
// clipped. During a paint cycle only the part being repainted changes.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void copyImage(const Image& source, int sourceX, int sourceY, int width, int height,
                         int destinationX, int destinationY) = 0;

  // The same copy enlarged: every source pixel becomes a square of `scale`
  // x `scale` pixels, the top-left one at (destinationX, destinationY). The
  // backends' views do it in one pass; this form copies pixel by pixel.
  virtual void copyImageScaled(const Image& source, int sourceX, int sourceY, int width, int height,
                               int destinationX, int destinationY, int scale) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            copyImage(source, sourceX + x, sourceY + y, 1, 1, destinationX + x * scale + dx,
                      destinationY + y * scale + dy);
          }
        }
      }
    }
  }
  // Fills a rectangle with the view's background, clipped as a copy is. A
  // surface without a background of its own leaves its pixels as they are.
  virtual void fillBackground(Rect) {}
  // The whole view, origin (0, 0); empty when the surface does not know it.
  virtual Rect bounds() const { return {}; }
};

// Receives the main window's messages. Every call arrives on the
// user-interface thread.
class MainWindowHandler {
 public:
  virtual ~MainWindowHandler() = default;
  // Inside createMainWindow, before the window is first shown: the place to
  // build the children.
  virtual void onCreate() = 0;
  virtual void onSize() = 0;
  virtual void onMove() = 0;
  virtual void onCloseRequest() = 0;
  // The window is going away; the message loop ends after postQuit.
  virtual void onDestroy() = 0;
  virtual void onCommand(int command) = 0;
};

// Receives the board view's messages, on the user-interface thread.
class BoardViewHandler {
 public:
  virtual ~BoardViewHandler() = default;
  // The platform has filled the area to repaint with the view's background;
  // drawing outside that area has no effect.
  virtual void onPaint(Surface& surface) = 0;
  virtual void onMouseMove(int x, int y, MouseState state) = 0;
  virtual void onLeftButtonDown(int x, int y, MouseState state) = 0;
  virtual void onRightButtonDown(int x, int y, MouseState state) = 0;
};

// ---- long work ---------------------------------------------------------------

// What a piece of work running under a progress dialog tells it, from the
// work's own thread.
class ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  // The dialog shows the text (the latest report replaces the one before).
  // Answers false once the user has pressed Cancel: the work should then
  // stop soon, leaving whole what it has done.
  virtual bool report(std::string_view text) = 0;
};

struct ProgressDialogSetup {
  std::string_view caption;
  std::string_view text;  // shown until the first report
  // The dialog appears only once the work has run this long, so that short
  // work goes by without it.
  std::chrono::milliseconds delay{500};
};

using ProgressWork = std::function<void(ProgressReport&)>;

// A modal dialog's controls, for its procedure.
class DialogContext {
 public:
  virtual ~DialogContext() = default;
  virtual std::string controlText(int control) const = 0;
  virtual void setControlText(int control, std::string_view text) = 0;
  // Closes the dialog; runModalDialog then returns the result.
  virtual void endDialog(int result) = 0;
  // A message box owned by the dialog.
  virtual MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                                   MessageButtons buttons) = 0;
  // The Open dialog owned by the dialog; path is the file-name buffer in and out.
  virtual bool openFileDialog(const FileDialogOptions& options, std::string& path) = 0;
  // A progress dialog owned by the dialog, as Dialogs::runWithProgress.
  virtual bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) = 0;
};

// Drives a modal dialog. Enter presses the default button (its command
// arrives through onCommand); Escape sends the platform's cancel command,
// kCancelCommand, which procedures usually ignore.
class DialogProcedure {
 public:
  static constexpr int kCancelCommand = 2;
  virtual ~DialogProcedure() = default;
  virtual void onInit(DialogContext& dialog) = 0;
  virtual void onCommand(DialogContext& dialog, int control) = 0;
  // The close box.
  virtual void onClose(DialogContext& dialog) = 0;
};

struct MainWindowSetup {
  std::string_view className;  // "myWindowClass"
  std::string_view caption;
  Rect outer;  // screen pixels, frame included
  std::span<const MenuPopup> menu;
  const Image* largeIcon = nullptr;
  const Image* smallIcon = nullptr;
};

// ---- the roles ------------------------------------------------------------
// Each part of the program takes only the roles it uses: the painter and the
// status texts need no more than BoardDrawing and StatusSink.

// Where the status bar's texts and the caption go.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void setStatusText(int part, std::string_view text) = 0;
  virtual void setCaption(std::string_view caption) = 0;
};

// Drawing straight into the board view, outside its paint cycle.
class BoardDrawing {
 public:
  virtual ~BoardDrawing() = default;
  // Safe from any thread; a call made after the view is gone draws nothing.
  virtual void drawOnBoardView(const std::function<void(Surface&)>& draw) = 0;
};

// The program, its main window's life and the message loop.
class ProgramLoop {
 public:
  virtual ~ProgramLoop() = default;
  // Whether a desktop is there to show windows on.
  virtual bool hasDisplay() = 0;
  // The running executable's full path.
  virtual std::string executablePath() = 0;
  // Registers a window class; false when the desktop refuses.
  virtual bool registerWindowClass(std::string_view className) = 0;
  // Runs until postQuit; answers the quit value. Every key reaches the
  // accelerator table first: a matching key sends its command to the main
  // window, unless the menu item of that command is grayed.
  virtual int runMessageLoop(std::span<const Accelerator> accelerators) = 0;
  virtual void postQuit(int exitCode) = 0;

  // Creates the main window (handler.onCreate runs inside); false on failure.
  virtual bool createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) = 0;
  virtual void showMainWindow() = 0;
  // Destroys the main window at once: handler.onDestroy runs inside.
  virtual void destroyMainWindow() = 0;
  // Queues a close request for the main window (handled by the loop).
  virtual void postCloseRequest() = 0;

  // Delivers a command to the main window and returns once it was handled.
  // On the user-interface thread this is a nested call. From another thread
  // it hands the command over and blocks; it answers false, delivering
  // nothing, once the main window's destruction has begun, also to a sender
  // already waiting: onDestroy may wait for that sender's thread. The keys
  // and clicks the desktop received before such a hand-over are handled
  // before it.
  virtual bool sendCommand(int command) = 0;
  // Runs a task on the user-interface thread and returns once it has run,
  // in the same way: a plain call there, a blocking hand-over from another
  // thread, queued behind the input received before it, and refused (false,
  // nothing run) once the main window's destruction has begun.
  virtual bool sendTask(const std::function<void()>& task) = 0;
};

// The main window's frame and bars: rectangles, caption, menu, status bar
// (child 102) and toolbar (child 106).
class WindowChrome : public StatusSink {
 public:
  // The outer rectangle in screen pixels, frame included; while the window
  // is maximised, minimised or full-screen, the normal one it returns to.
  virtual Rect mainWindowRect() = 0;
  virtual Rect clientRect() = 0;      // origin (0, 0)

  virtual void setMenuItemEnabled(int command, bool enabled) = 0;
  // Puts the radio mark on one item of the group first..last (by command).
  virtual void checkMenuRadioItem(int first, int last, int checked) = 0;
  // The check mark of an item that is on or off by itself. Marks are the
  // program's: choosing the item sends its command and leaves the mark as
  // it was.
  virtual void setMenuItemChecked(int command, bool checked) = 0;

  virtual bool createStatusBar() = 0;
  // Right edges in pixels; -1 reaches to the right border.
  virtual void setStatusParts(std::span<const int> rightEdges) = 0;
  virtual int statusBarHeight() = 0;
  // The status bar places itself at the bottom of the main window.
  virtual void layoutStatusBar() = 0;

  virtual bool createToolbar(const Image& buttonImages, int imageWidth, std::span<const ToolbarButton> buttons) = 0;
  virtual void setToolbarButtonEnabled(int command, bool enabled) = 0;
  virtual void setToolbarButtonHidden(int command, bool hidden) = 0;
  virtual void setToolbarButtonChecked(int command, bool checked) = 0;
  virtual int toolbarHeight() = 0;
  // The toolbar sizes itself to the main window's width.
  virtual void layoutToolbar() = 0;
};

// The board view (child 107).
class BoardViewWindow : public BoardDrawing {
 public:
  virtual bool createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) = 0;
  virtual void moveBoardView(Rect area) = 0;
};

// Message boxes, the file dialogs and dialogs built from templates.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // owned: owned by the main window (false: no owner, as at start-up).
  virtual MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                                   MessageButtons buttons) = 0;
  // path is the dialog's file-name buffer, in and out; false when cancelled.
  virtual bool openFileDialog(const FileDialogOptions& options, std::string& path) = 0;
  virtual bool saveFileDialog(const FileDialogOptions& options, std::string& path) = 0;
  // Runs a modal dialog over the main window; answers its end result.
  virtual int runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) = 0;
  // Runs `work` on a thread of its own and returns once it has ended;
  // answers whether the user pressed Cancel meanwhile. Work that ends
  // within setup.delay is waited for without a dialog, the windows drawn
  // meanwhile, the user's input kept for after it and close requests
  // refused. Longer work gets a modal dialog over the main window with the
  // caption, the latest report and a Cancel button, up until the work ends,
  // while the user-interface thread keeps the windows drawn. The close box
  // and Escape count as Cancel.
  virtual bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) = 0;
};

// Services a desktop may lack. Without them the program still runs: no sound,
// no program to open a file with, and a clipboard that stays empty.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Plays a wave file without waiting; a missing file or no sound device is
  // silent.
  virtual void playSound(const std::string&) {}
  // Opens a file with the desktop's default program, without waiting for it.
  virtual OpenOutcome openWithDefaultProgram(const std::string&) { return OpenOutcome::NotOpened; }
  // The text on the desktop's clipboard, as the program's 8-bit text; empty
  // when it holds none.
  virtual std::string clipboardText() { return {}; }
  // Puts a text on the clipboard, in place of what it held, for any program
  // to paste.
  virtual void setClipboardText(std::string_view) {}
};

// A whole desktop: every role.
class Platform : public ProgramLoop,
                 public WindowChrome,
                 public BoardViewWindow,
                 public Dialogs,
                 public DesktopServices {};

}  // namespace kistrel::platform
