// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "platform/ViewPixels.h"
#include "platform/WindowLife.h"

// A desktop in memory, for tests. It serves every service of the layer and
// records what a user would see; tests script the user's side (keys, menu
// and toolbar clicks, mouse, answers to boxes and dialogs) and inspect the
// result. The thread that constructs it is its user-interface thread: every
// call belongs there except sendCommand, sendTask and drawOnBoardView, which
// any thread may make. Commands and tasks of other threads are refused from
// the moment the main window's destruction begins, so that onDestroy may
// wait for a worker.
namespace kistrel::platform {

// The simulated desktop's fixed measures, in pixels.
struct HeadlessMetrics {
  static constexpr int kFrameBorder = 8;     // the frame at the left, right and bottom
  static constexpr int kCaptionHeight = 31;  // the top frame and the caption bar
  static constexpr int kMenuBarHeight = 20;
  static constexpr int kToolbarHeight = 26;
  static constexpr int kStatusBarHeight = 22;
  // The board view's sunken edge: its client area, where the board is drawn
  // and the mouse is reported, lies this far inside its rectangle.
  static constexpr int kViewEdge = 2;
};

// The board view's background, the desktop's window colour.
inline constexpr std::uint32_t kHeadlessBackground = 0x00FFFFFF;

// What runMessageLoop answers when nothing arrived for the idle limit and no
// quit was posted: a test that forgot to end the program fails instead of
// hanging.
inline constexpr int kHeadlessLoopGaveUp = -1;
// What runModalDialog answers when the script ran out and the close box did
// not end the dialog either.
inline constexpr int kHeadlessDialogAbandoned = -1;

struct RecordedMessageBox {
  bool owned = false;   // owned by the main window, or by a dialog (ownerDialog)
  int ownerDialog = 0;  // the dialog template's id, 0 when not owned by a dialog
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer answer = MessageAnswer::Ok;
};

enum class FileDialogKind { Open, Save };

struct RecordedFileDialog {
  FileDialogKind kind = FileDialogKind::Open;
  int ownerDialog = 0;
  std::vector<std::pair<std::string, std::string>> filters;  // text, pattern
  std::string defaultExtension;
  bool mustExist = false;
  bool askBeforeOverwrite = false;
  bool pathMustExist = false;
  std::string initialPath;  // the path buffer as the dialog opened
  bool accepted = false;
  std::string chosenPath;      // what the buffer holds afterwards when accepted
  // The queued file, or the folder it would go in, is missing and the
  // dialog asks for an existing one: it cannot be confirmed, so the dialog
  // ends as cancelled.
  bool refusedMissing = false;
  // The queued file exists and the dialog asks before replacing one: the
  // queued path counts as the user's yes.
  bool confirmedOverwrite = false;
};

struct HeadlessMenuItem {
  int command = 0;
  std::string text;
  bool enabled = true;
  bool checked = false;  // the radio mark, or the check mark of an item on or off by itself
  bool isSeparator() const { return command == 0; }
};

struct HeadlessMenuPopup {
  std::string text;
  std::vector<HeadlessMenuItem> items;
};

struct HeadlessToolbarButton {
  ToolbarButtonKind kind = ToolbarButtonKind::Separator;
  int image = 0;
  int command = 0;
  bool enabled = true;
  bool hidden = false;
  bool checked = false;
};

// One step of the user's work in a modal dialog.
struct DialogAction {
  enum class Kind { SetText, Press, Enter, Escape, CloseBox };
  Kind kind = Kind::CloseBox;
  int control = 0;
  std::string text;

  static DialogAction setText(int control, std::string text) { return {Kind::SetText, control, std::move(text)}; }
  static DialogAction press(int control) { return {Kind::Press, control, {}}; }
  static DialogAction enter() { return {Kind::Enter, 0, {}}; }
  static DialogAction escape() { return {Kind::Escape, 0, {}}; }
  static DialogAction closeBox() { return {Kind::CloseBox, 0, {}}; }
};

// A progress dialog, as the work left it.
struct RecordedProgress {
  int ownerDialog = 0;  // the dialog template's id, 0 when owned by the main window
  std::string caption;
  std::string firstText;
  std::vector<std::string> reports;  // every report, in order
  bool cancelled = false;
};

struct RecordedDialog {
  int id = 0;
  std::string caption;
  std::map<int, std::string> textsAfterInit;  // by control id, after the procedure's onInit
  std::map<int, std::string> textsAtEnd;
  int result = kHeadlessDialogAbandoned;
  bool scriptRanOut = false;  // the dialog outlived its script; the close box was pressed
  int unusedActions = 0;      // actions left when the dialog ended
};

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // ---- Platform ---------------------------------------------------------------
  bool hasDisplay() override;
  std::string executablePath() override;
  bool registerWindowClass(std::string_view className) override;
  int runMessageLoop(std::span<const Accelerator> accelerators) override;
  void postQuit(int exitCode) override;
  bool createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) override;
  void showMainWindow() override;
  void destroyMainWindow() override;
  void postCloseRequest() override;
  Rect mainWindowRect() override;
  Rect clientRect() override;
  void setCaption(std::string_view caption) override;
  bool sendCommand(int command) override;
  bool sendTask(const std::function<void()>& task) override;
  void setMenuItemEnabled(int command, bool enabled) override;
  void checkMenuRadioItem(int first, int last, int checked) override;
  void setMenuItemChecked(int command, bool checked) override;
  bool createStatusBar() override;
  void setStatusParts(std::span<const int> rightEdges) override;
  void setStatusText(int part, std::string_view text) override;
  int statusBarHeight() override;
  void layoutStatusBar() override;
  bool createToolbar(const Image& buttonImages, int imageWidth, std::span<const ToolbarButton> buttons) override;
  void setToolbarButtonEnabled(int command, bool enabled) override;
  void setToolbarButtonHidden(int command, bool hidden) override;
  void setToolbarButtonChecked(int command, bool checked) override;
  int toolbarHeight() override;
  void layoutToolbar() override;
  bool createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) override;
  void moveBoardView(Rect area) override;
  void drawOnBoardView(const std::function<void(Surface&)>& draw) override;
  MessageAnswer messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                           MessageButtons buttons) override;
  bool openFileDialog(const FileDialogOptions& options, std::string& path) override;
  bool saveFileDialog(const FileDialogOptions& options, std::string& path) override;
  int runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) override;
  bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) override;
  void playSound(const std::string& path) override;
  OpenOutcome openWithDefaultProgram(const std::string& path) override;
  std::string clipboardText() override { return clipboard_; }
  void setClipboardText(std::string_view text) override;

  // ---- set-up and failure switches ----------------------------------------------
  // Default: this test executable's own path.
  void setExecutablePath(std::string path) { executablePath_ = std::move(path); }
  void setHasDisplay(bool present) { hasDisplay_ = present; }
  void failWindowClass(std::string className) { failingClasses_.insert(std::move(className)); }
  void failMainWindowCreation(bool fail = true) { failMainWindow_ = fail; }
  void failBoardViewCreation(bool fail = true) { failBoardView_ = fail; }
  // Whether a program is there for openWithDefaultProgram; a file that is not
  // there is not found either way.
  void setDefaultProgramAvailable(bool available) { defaultProgram_ = available; }
  // The table pressKey goes through; runMessageLoop replaces it with its own.
  void setAccelerators(std::span<const Accelerator> accelerators);
  void setLoopIdleLimit(std::chrono::milliseconds limit) { loopIdleLimit_ = limit; }

  // ---- queued answers, taken in order -------------------------------------------
  // Every message box takes the next answer (OK when none is queued); a box
  // with only OK answers OK whatever was queued.
  void queueMessageAnswer(MessageAnswer answer) { messageAnswers_.push_back(answer); }
  // Open and Save dialogs share one queue; with nothing queued they are
  // cancelled. A name without an extension gets the default one, as typed
  // into the real dialog.
  void queueFileDialogPath(std::string path) { fileAnswers_.push_back(std::move(path)); }
  void queueFileDialogCancel() { fileAnswers_.push_back(std::nullopt); }
  // The next modal dialog runs these actions after its onInit. When they are
  // used up with the dialog still open, its close box is pressed. A dialog
  // with no script queued gets just the close box.
  void queueDialogScript(std::vector<DialogAction> actions) { dialogScripts_.push_back(std::move(actions)); }
  // The next progress dialog has Cancel pressed while it shows its report
  // number `report` (1 for the first), so that report already answers false.
  // Without one queued, nobody cancels. The dialog is shown from the start,
  // whatever its delay: every report is recorded.
  void cancelProgressAt(int report) { progressCancels_.push_back(report); }
  // Runs while each message box is up, before it is answered: the user
  // acting on the window behind it. Empty: nothing.
  void whileMessageBoxShown(std::function<void(const RecordedMessageBox&)> action) {
    whileMessageBox_ = std::move(action);
  }

  // ---- the user's input, at once --------------------------------------------------
  // Through the accelerator table: a matching key sends its command unless the
  // command's menu item is grayed; a key without a menu item always sends.
  // Answers whether a command was delivered.
  bool pressKey(Key key);
  // Nothing for a grayed or missing item.
  bool clickMenu(int command);
  // Nothing for a disabled, hidden or missing button. A check-group button
  // goes down and the others of its group come up.
  bool clickToolbar(int command);
  // Mouse input over the board view, in its pixels; outside the view (or
  // without one), while a message box or dialog is up, and once the main
  // window's destruction has begun nothing arrives. A button going down is reported as held in
  // its own state, as the desktop does.
  bool mouseMove(int x, int y, MouseState state);
  bool leftButtonDown(int x, int y, MouseState state);
  bool rightButtonDown(int x, int y, MouseState state);
  // The user copies a text in another program.
  void copyToClipboard(std::string text) { clipboard_ = std::move(text); }
  // The close box: onCloseRequest at once.
  void requestClose();
  // The user drags or resizes the main window (outer rectangle).
  void moveMainWindow(Rect outer);
  void resizeMainWindow(Rect outer);
  // A paint cycle of the board view: the region (clipped to the view) is
  // filled with the background, then onPaint draws, clipped to the region.
  void paintBoardView(Rect region);
  void paintBoardView();

  // ---- the event queue -------------------------------------------------------------
  // Queued work runs on the user-interface thread when the queue is worked
  // off (processEvents, pumpUntil, runMessageLoop), after the posted close
  // requests and the commands of other threads queued before it.
  void post(std::function<void()> action);
  void postKey(Key key);
  // Works off everything queued, including what arrives meanwhile; answers
  // how many events ran.
  int processEvents();
  // Works off the queue, waiting for more, until the predicate holds or the
  // time is up; answers the predicate's last value.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Events waiting in the queue; safe from any thread.
  int queuedEvents() const;

  // ---- what the user sees ------------------------------------------------------------
  const std::vector<RecordedMessageBox>& messageBoxes() const { return messageBoxes_; }
  const std::vector<RecordedFileDialog>& fileDialogs() const { return fileDialogs_; }
  const std::vector<RecordedDialog>& dialogs() const { return dialogs_; }
  const std::vector<RecordedProgress>& progressDialogs() const { return progressDialogs_; }
  const std::string& caption() const { return caption_; }
  // The window's icons as created; an icon not given is empty (0 x 0).
  const Image& largeIcon() const { return largeIcon_; }
  const Image& smallIcon() const { return smallIcon_; }
  bool mainWindowCreated() const { return created_; }
  bool mainWindowShown() const { return shown_; }
  bool mainWindowDestroyed() const { return destroyed_; }
  const std::vector<HeadlessMenuPopup>& menu() const { return menu_; }
  const HeadlessMenuItem* menuItem(int command) const;  // nullptr when there is none
  bool statusBarCreated() const { return statusBar_; }
  const std::vector<int>& statusParts() const { return statusParts_; }
  std::string statusText(int part) const;  // empty for a part that does not exist
  bool toolbarCreated() const { return toolbar_; }
  const std::vector<HeadlessToolbarButton>& toolbarButtons() const { return toolbarButtons_; }
  const HeadlessToolbarButton* toolbarButton(int command) const;
  const Image& toolbarImages() const { return toolbarImages_; }
  int toolbarImageWidth() const { return toolbarImageWidth_; }
  bool hasBoardView() const;
  Rect boardViewArea() const { return boardViewArea_; }
  // The board view's pixels, its client area (at most ViewPixels::kMaxSide
  // a side), copied under the drawing lock.
  Image boardViewPixels() const;
  std::uint32_t boardViewPixel(int x, int y) const;  // 0 outside the view
  int boardViewDrawCount() const;  // drawOnBoardView calls that found a view
  const std::vector<std::string>& soundsPlayed() const { return sounds_; }
  const std::vector<std::string>& openedFiles() const { return openedFiles_; }
  // What the clipboard holds, and every text the program put there, in order.
  const std::string& clipboard() const { return clipboard_; }
  const std::vector<std::string>& clipboardWrites() const { return clipboardWrites_; }
  const std::vector<std::string>& windowClasses() const { return windowClasses_; }
  std::optional<int> exitCode() const { return exitCode_; }
  bool loopGaveUp() const { return loopGaveUp_; }

 private:
  struct Event {
    bool command = false;  // another thread's command waits: the next one is delivered
    std::function<void()> action;
    bool closeRequest = false;
  };
  class DialogRun;

  bool onUiThread() const { return std::this_thread::get_id() == uiThread_; }
  bool windowAlive() const;
  bool deliverCommand(int command);
  bool handOver(const CommandHandOver::Delivery& delivery);
  void enqueue(Event event);
  void runEvent(Event& event);
  HeadlessMenuItem* findMenuItem(int command);
  HeadlessToolbarButton* findToolbarButton(int command);
  void checkToolbarButton(HeadlessToolbarButton& button);
  MessageAnswer recordMessageBox(bool owned, int ownerDialog, std::string_view text, std::string_view title,
                                 MessageIcon icon, MessageButtons buttons);
  bool runFileDialog(FileDialogKind kind, int ownerDialog, const FileDialogOptions& options, std::string& path);
  bool runProgress(int ownerDialog, const ProgressDialogSetup& setup, const ProgressWork& work);
  bool insideBoardView(int x, int y) const;
  bool boardViewTakesInput(int x, int y) const;
  Rect viewClient() const;
  void dropPendingCommands();

  const std::thread::id uiThread_;

  // set-up
  std::string executablePath_;
  bool hasDisplay_ = true;
  std::set<std::string> failingClasses_;
  bool failMainWindow_ = false;
  bool failBoardView_ = false;
  bool defaultProgram_ = true;
  std::vector<Accelerator> accelerators_;
  std::chrono::milliseconds loopIdleLimit_{30000};

  // answers
  std::deque<MessageAnswer> messageAnswers_;
  std::deque<std::optional<std::string>> fileAnswers_;
  std::deque<std::vector<DialogAction>> dialogScripts_;
  std::deque<int> progressCancels_;
  std::function<void(const RecordedMessageBox&)> whileMessageBox_;
  // Message boxes and dialogs open right now: the window behind them takes
  // no mouse input.
  int modalDepth_ = 0;

  // the main window and its children
  MainWindowHandler* mainHandler_ = nullptr;
  BoardViewHandler* viewHandler_ = nullptr;
  bool created_ = false;
  bool shown_ = false;
  bool sizedOnce_ = false;
  bool destroyed_ = false;
  Rect outer_;
  std::string caption_;
  Image largeIcon_;
  Image smallIcon_;
  std::vector<HeadlessMenuPopup> menu_;
  bool statusBar_ = false;
  std::vector<int> statusParts_;
  std::vector<std::string> statusTexts_;
  bool toolbar_ = false;
  std::vector<HeadlessToolbarButton> toolbarButtons_;
  Image toolbarImages_;
  int toolbarImageWidth_ = 0;
  Rect boardViewArea_;

  // the board view's pixels, drawn on from any thread; the lock guards the
  // view's existence and the count, the pixels guard themselves
  mutable std::mutex viewMutex_;
  bool boardView_ = false;
  int drawCount_ = 0;
  ViewPixels pixels_{kHeadlessBackground};

  // records
  std::vector<RecordedMessageBox> messageBoxes_;
  std::vector<RecordedFileDialog> fileDialogs_;
  std::vector<RecordedDialog> dialogs_;
  std::vector<RecordedProgress> progressDialogs_;
  std::vector<std::string> sounds_;
  std::vector<std::string> openedFiles_;
  std::string clipboard_;
  std::vector<std::string> clipboardWrites_;
  std::vector<std::string> windowClasses_;
  std::optional<int> exitCode_;
  bool quitPosted_ = false;
  bool loopGaveUp_ = false;

  // the window's life, and the queue shared with other threads
  WindowLife life_;
  mutable std::mutex eventMutex_;
  std::condition_variable eventArrived_;
  std::deque<Event> events_;
};

}  // namespace kistrel::platform
