// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/MenuRules.h"
#include "platform/ProgressRun.h"

namespace kistrel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a waiting pump sleeps between looks at its predicate: the
// predicate may wait for a worker that queues nothing.
constexpr std::chrono::milliseconds kPumpSlice{5};

// On Linux /proc/self/exe links to the running program. The error_code form keeps a failed read
// from throwing; the caller then gets an empty string.
std::string ownExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

// A modal dialog run from its template and the test's script.
class HeadlessPlatform::DialogRun final : public DialogContext {
 public:
  // Controls with id 0 get no text entry, so they can be neither read nor changed by id. The run
  // keeps a reference to the template, which must outlive it.
  DialogRun(HeadlessPlatform& platform, const DialogTemplate& dialog) : platform_(platform), dialog_(dialog) {
    for (const DialogControl& control : dialog.controls) {
      if (control.id != 0) texts_[control.id] = std::string(control.text);
    }
  }

  std::string controlText(int control) const override {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }
  // An id the template lacks is ignored instead of added, so the recorded texts hold the
  // template's own controls and no others.
  void setControlText(int control, std::string_view text) override {
    const auto found = texts_.find(control);
    if (found != texts_.end()) found->second = std::string(text);
  }
  // The first result stands; later calls change nothing. Ending only sets a flag: the procedure's
  // current call still runs to its end, and runModalDialog looks at the flag before the next
  // scripted action.
  void endDialog(int result) override {
    if (ended_) return;
    ended_ = true;
    result_ = result;
  }
  MessageAnswer messageBox(std::string_view text, std::string_view title, MessageIcon icon,
                           MessageButtons buttons) override {
    return platform_.recordMessageBox(true, dialog_.id, text, title, icon, buttons);
  }
  bool openFileDialog(const FileDialogOptions& options, std::string& path) override {
    return platform_.runFileDialog(FileDialogKind::Open, dialog_.id, options, path);
  }
  bool runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) override {
    return platform_.runProgress(dialog_.id, setup, work);
  }

  // Enter presses the template's default button and Escape sends the cancel command, both through
  // onCommand, while the close box goes to onClose. A procedure may thus treat Escape and the
  // close box differently.
  void perform(const DialogAction& action, DialogProcedure& procedure) {
    switch (action.kind) {
      case DialogAction::Kind::SetText: setControlText(action.control, action.text); break;
      case DialogAction::Kind::Press: procedure.onCommand(*this, action.control); break;
      case DialogAction::Kind::Enter: procedure.onCommand(*this, dialog_.defaultButton()); break;
      case DialogAction::Kind::Escape: procedure.onCommand(*this, DialogProcedure::kCancelCommand); break;
      case DialogAction::Kind::CloseBox: procedure.onClose(*this); break;
    }
  }

  bool ended() const { return ended_; }
  int result() const { return result_; }
  const std::map<int, std::string>& texts() const { return texts_; }

 private:
  HeadlessPlatform& platform_;
  const DialogTemplate& dialog_;
  std::map<int, std::string> texts_;
  bool ended_ = false;
  int result_ = kHeadlessDialogAbandoned;
};

// The constructing thread is recorded as the user-interface thread, so the platform has to be
// built on the thread that will pump its events.
HeadlessPlatform::HeadlessPlatform() : uiThread_(std::this_thread::get_id()), executablePath_(ownExecutablePath()) {}

HeadlessPlatform::~HeadlessPlatform() {
  // Senders are refused before the queue is cleared; in the reverse order another thread could
  // queue a fresh reminder in between.
  life_.commands().refuseSenders();
  dropPendingCommands();
}

// ---- program ---------------------------------------------------------------------

bool HeadlessPlatform::hasDisplay() { return hasDisplay_; }

std::string HeadlessPlatform::executablePath() { return executablePath_; }

// The names kept here are what createMainWindow and createBoardView look up, so a class made to
// fail here makes the later creation fail as well.
bool HeadlessPlatform::registerWindowClass(std::string_view className) {
  if (failingClasses_.contains(std::string(className))) return false;
  windowClasses_.emplace_back(className);
  return true;
}

void HeadlessPlatform::setAccelerators(std::span<const Accelerator> accelerators) {
  accelerators_.assign(accelerators.begin(), accelerators.end());
}

// Runs queued events until one posts a quit. A stretch of loopIdleLimit_ without any event ends
// the loop with kHeadlessLoopGaveUp, so a test whose quit never comes does not hang.
int HeadlessPlatform::runMessageLoop(std::span<const Accelerator> accelerators) {
  setAccelerators(accelerators);
  Clock::time_point idleSince = Clock::now();
  for (;;) {
    if (processEvents() > 0) idleSince = Clock::now();
    // Looked at only once the queue is empty, so events queued behind the one that posted the quit
    // still run. Clearing the flag lets the loop be run again later.
    if (quitPosted_) {
      quitPosted_ = false;
      return exitCode_.value_or(0);
    }
    if (Clock::now() - idleSince >= loopIdleLimit_) {
      loopGaveUp_ = true;
      return kHeadlessLoopGaveUp;
    }
    std::unique_lock lock(eventMutex_);
    // Wakes early when an event arrives, and after 5 ms at the latest, so that the idle limit is
    // looked at even when nothing is queued.
    eventArrived_.wait_for(lock, kPumpSlice, [this] { return !events_.empty(); });
  }
}

void HeadlessPlatform::postQuit(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
}

// ---- main window -------------------------------------------------------------------

bool HeadlessPlatform::createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) {
  // One main window per desktop, of a registered class.
  if (created_ || failMainWindow_) return false;
  if (std::find(windowClasses_.begin(), windowClasses_.end(), description.className) == windowClasses_.end()) return false;
  // destroyMainWindow leaves this set, so a second window is refused even after the first one is
  // gone.
  created_ = true;
  mainHandler_ = &handler;
  outer_ = description.outer;
  caption_ = std::string(description.caption);
  largeIcon_ = description.largeIcon ? *description.largeIcon : Image{};
  smallIcon_ = description.smallIcon ? *description.smallIcon : Image{};
  for (const MenuPopup& popup : description.menu) {
    HeadlessMenuPopup built{std::string(popup.text), {}};
    for (const MenuItem& item : popup.items) built.items.push_back({item.command, std::string(item.text)});
    menu_.push_back(std::move(built));
  }
  // The life has to begin before onCreate: a handler that creates the status bar, toolbar or board
  // view there would be refused while the window is not alive.
  life_.created();
  handler.onCreate();
  return true;
}

// The first show sizes and places the window, as the desktop does for a
// window created hidden.
void HeadlessPlatform::showMainWindow() {
  if (!windowAlive()) return;
  shown_ = true;
  // Hiding is not undone here, and a repeated show reports neither size nor position again; the
  // handler hears of later changes from moveMainWindow and resizeMainWindow.
  if (sizedOnce_) return;
  sizedOnce_ = true;
  mainHandler_->onSize();
  mainHandler_->onMove();
}

void HeadlessPlatform::destroyMainWindow() {
  if (mainHandler_ == nullptr) return;
  life_.destroy(*mainHandler_, [this] {
    // By now the handler has heard of the destruction and the window is no longer alive. The
    // reminders go because the commands they stood for were dropped when senders were refused.
    dropPendingCommands();
    destroyed_ = true;
    shown_ = false;
    {
      // drawOnBoardView holds this lock for its whole drawing, so a worker's drawing either
      // finishes before the view goes or finds it gone and does nothing.
      std::lock_guard lock(viewMutex_);
      boardView_ = false;
    }
    viewHandler_ = nullptr;
    statusBar_ = false;
    toolbar_ = false;
  });
}

// Goes through the queue, so events posted earlier are handled first; whether the window is still
// alive is decided when the event runs.
void HeadlessPlatform::postCloseRequest() {
  Event event;
  event.closeRequest = true;
  enqueue(std::move(event));
}

Rect HeadlessPlatform::mainWindowRect() { return windowAlive() ? outer_ : Rect{}; }

Rect HeadlessPlatform::clientRect() {
  if (!windowAlive()) return {};
  const int width = outer_.width() - 2 * HeadlessMetrics::kFrameBorder;
  // The frame is taken off twice across the width but once from the height, where the caption and
  // menu bar take up the top. A window smaller than its frame yields 0, not a negative size.
  const int height = outer_.height() - HeadlessMetrics::kCaptionHeight - HeadlessMetrics::kMenuBarHeight -
                     HeadlessMetrics::kFrameBorder;
  return {0, 0, std::max(0, width), std::max(0, height)};
}

void HeadlessPlatform::setCaption(std::string_view caption) {
  if (windowAlive()) caption_ = std::string(caption);
}

bool HeadlessPlatform::windowAlive() const { return life_.alive(); }

bool HeadlessPlatform::deliverCommand(int command) { return life_.deliver(mainHandler_, command); }

// On the user-interface thread the command runs at once, ahead of anything queued. Queuing it
// there would leave the caller waiting for a queue that it pumps itself.
bool HeadlessPlatform::sendCommand(int command) {
  if (onUiThread()) return deliverCommand(command);
  return handOver([this, command] { return deliverCommand(command); });
}

bool HeadlessPlatform::sendTask(const std::function<void()>& task) {
  if (onUiThread()) return life_.run(task);
  // The task is captured by reference, so the delivery may be used only while this call is still
  // in progress.
  return handOver([this, &task] { return life_.run(task); });
}

// Queued behind every event before it, so the input queued before a
// hand-over is handled first.
bool HeadlessPlatform::handOver(const CommandHandOver::Delivery& delivery) {
  // The event carries no command, only the reminder that one is waiting; runEvent answers it by
  // calling deliverNext on the hand-over.
  return life_.commands().send(delivery, [this] { enqueue(Event{true, {}, false}); });
}

// The queue's reminders of commands that were dropped meanwhile, once
// senders are refused.
void HeadlessPlatform::dropPendingCommands() {
  std::lock_guard lock(eventMutex_);
  // Posted actions and close requests stay in the queue and keep their order.
  std::erase_if(events_, [](const Event& event) { return event.command; });
}

// ---- menu ---------------------------------------------------------------------------

HeadlessMenuItem* HeadlessPlatform::findMenuItem(int command) {
  // Command 0 finds no item, so entries that carry no command cannot be enabled, checked or
  // clicked. Where a command occurs twice, the first item in menu order is the one found.
  if (command == 0) return nullptr;
  for (HeadlessMenuPopup& popup : menu_) {
    for (HeadlessMenuItem& item : popup.items) {
      if (item.command == command) return &item;
    }
  }
  return nullptr;
}

const HeadlessMenuItem* HeadlessPlatform::menuItem(int command) const {
  // The cast only shares the lookup, which changes nothing; the result is const again for the
  // caller.
  return const_cast<HeadlessPlatform*>(this)->findMenuItem(command);
}

void HeadlessPlatform::setMenuItemEnabled(int command, bool enabled) {
  if (HeadlessMenuItem* item = findMenuItem(command)) item->enabled = enabled;
}

void HeadlessPlatform::checkMenuRadioItem(int first, int last, int checked) {
  for (HeadlessMenuPopup& popup : menu_) {
    std::vector<int> commands;
    for (const HeadlessMenuItem& item : popup.items) commands.push_back(item.command);
    // Only the first popup holding `first` is considered, and the search ends there even when
    // radioRun finds no run in it.
    if (std::find(commands.begin(), commands.end(), first) == commands.end()) continue;
    if (const auto run = radioRun(commands, first, last, checked)) {
      // Every item of the run is written, which also clears the earlier choice: for a run of
      // commands 10, 11 and 12 with 11 checked, 10 and 12 lose their mark.
      for (std::size_t at : *run) popup.items[at].checked = popup.items[at].command == checked;
    }
    return;
  }
}

void HeadlessPlatform::setMenuItemChecked(int command, bool checked) {
  if (HeadlessMenuItem* item = findMenuItem(command)) item->checked = checked;
}

// ---- status bar ----------------------------------------------------------------------

bool HeadlessPlatform::createStatusBar() {
  if (!windowAlive()) return false;
  statusBar_ = true;
  // A new bar starts with one empty part, so part 0 takes text before setStatusParts is called.
  statusParts_ = {-1};
  statusTexts_ = {""};
  return true;
}

void HeadlessPlatform::setStatusParts(std::span<const int> rightEdges) {
  if (!statusBar_ || rightEdges.empty()) return;
  statusParts_.assign(rightEdges.begin(), rightEdges.end());
  // Parts that remain keep their text and added ones start empty. Going from three parts to two
  // and back to three leaves part 2 empty.
  statusTexts_.resize(statusParts_.size());
}

void HeadlessPlatform::setStatusText(int part, std::string_view text) {
  if (!statusBar_ || part < 0 || part >= static_cast<int>(statusTexts_.size())) return;
  statusTexts_[static_cast<std::size_t>(part)] = std::string(text);
}

// Does not ask whether the bar still exists: the teardown keeps the texts, so a test can read them
// after the window is destroyed.
std::string HeadlessPlatform::statusText(int part) const {
  if (part < 0 || part >= static_cast<int>(statusTexts_.size())) return {};
  return statusTexts_[static_cast<std::size_t>(part)];
}

int HeadlessPlatform::statusBarHeight() { return statusBar_ ? HeadlessMetrics::kStatusBarHeight : 0; }

// The bar has a fixed height and no position of its own, so there is nothing to lay out.
void HeadlessPlatform::layoutStatusBar() {}

// ---- toolbar -------------------------------------------------------------------------

bool HeadlessPlatform::createToolbar(const Image& buttonImages, int imageWidth, std::span<const ToolbarButton> buttons) {
  if (!windowAlive()) return false;
  toolbar_ = true;
  toolbarImages_ = buttonImages;
  toolbarImageWidth_ = imageWidth;
  toolbarButtons_.clear();
  for (const ToolbarButton& button : buttons) toolbarButtons_.push_back({button.kind, button.image, button.command});
  return true;
}

HeadlessToolbarButton* HeadlessPlatform::findToolbarButton(int command) {
  if (command == 0) return nullptr;
  for (HeadlessToolbarButton& button : toolbarButtons_) {
    if (button.command == command) return &button;
  }
  return nullptr;
}

const HeadlessToolbarButton* HeadlessPlatform::toolbarButton(int command) const {
  return const_cast<HeadlessPlatform*>(this)->findToolbarButton(command);
}

// A check group is a run of neighbouring check-group buttons: one of them is
// down at a time.
void HeadlessPlatform::checkToolbarButton(HeadlessToolbarButton& button) {
  if (button.kind != ToolbarButtonKind::CheckGroup) {
    button.checked = true;
    return;
  }
  // Turns the reference into an iterator, which requires the button to be an element of
  // toolbarButtons_ itself and not a copy.
  const auto at = toolbarButtons_.begin() + (&button - toolbarButtons_.data());
  // Walks back to the start of the run, then forward over all of it. With check-group buttons at
  // positions 2 to 4 and position 3 pressed, first stops at 2, the loop clears 2 and 4 and sets 3,
  // and a button of another kind at 5 ends it.
  auto first = at;
  while (first != toolbarButtons_.begin() && (first - 1)->kind == ToolbarButtonKind::CheckGroup) --first;
  for (auto other = first; other != toolbarButtons_.end() && other->kind == ToolbarButtonKind::CheckGroup; ++other) {
    other->checked = other == at;
  }
}

void HeadlessPlatform::setToolbarButtonEnabled(int command, bool enabled) {
  if (HeadlessToolbarButton* button = findToolbarButton(command)) button->enabled = enabled;
}

void HeadlessPlatform::setToolbarButtonHidden(int command, bool hidden) {
  if (HeadlessToolbarButton* button = findToolbarButton(command)) button->hidden = hidden;
}

void HeadlessPlatform::setToolbarButtonChecked(int command, bool checked) {
  HeadlessToolbarButton* button = findToolbarButton(command);
  if (button == nullptr) return;
  if (checked) {
    checkToolbarButton(*button);
  } else {
    // Releasing a button leaves its neighbours alone, so a check group can end up with none down.
    button->checked = false;
  }
}

int HeadlessPlatform::toolbarHeight() { return toolbar_ ? HeadlessMetrics::kToolbarHeight : 0; }

void HeadlessPlatform::layoutToolbar() {}

// ---- board view ----------------------------------------------------------------------

bool HeadlessPlatform::createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) {
  // hasBoardView takes viewMutex_ itself, and that mutex is not recursive, so it must be asked
  // before the lock below is held.
  if (failBoardView_ || !windowAlive() || hasBoardView()) return false;
  if (std::find(windowClasses_.begin(), windowClasses_.end(), className) == windowClasses_.end()) return false;
  viewHandler_ = &handler;
  boardViewArea_ = area;
  const Rect client = viewClient();
  pixels_.resize(client.width(), client.height());
  std::lock_guard lock(viewMutex_);
  // Set last, once the handler, area and pixels are in place: from here on drawOnBoardView lets
  // other threads draw.
  boardView_ = true;
  return true;
}

// The client area inside the view's sunken edge.
Rect HeadlessPlatform::viewClient() const {
  const int edges = 2 * HeadlessMetrics::kViewEdge;
  return {0, 0, std::max(0, boardViewArea_.width() - edges), std::max(0, boardViewArea_.height() - edges)};
}

void HeadlessPlatform::moveBoardView(Rect area) {
  if (!hasBoardView()) return;
  boardViewArea_ = area;
  const Rect client = viewClient();
  // Only the kept pixels are resized. The handler is not asked to paint, so a test that wants the
  // exposed part drawn calls paintBoardView.
  pixels_.resize(client.width(), client.height());
}

void HeadlessPlatform::drawOnBoardView(const std::function<void(Surface&)>& draw) {
  // Held while `draw` runs, so the callback must not call hasBoardView, boardViewDrawCount or
  // drawOnBoardView, which would lock the same mutex again on this thread.
  std::lock_guard lock(viewMutex_);
  if (!boardView_) return;
  // Counts only drawings that met an existing view; paint cycles are not included.
  ++drawCount_;
  pixels_.draw(draw);
}

void HeadlessPlatform::paintBoardView(Rect region) {
  if (!hasBoardView()) return;
  // viewMutex_ is free again by now, so a worker can draw while the handler paints, as a handler
  // waiting for that worker needs.
  pixels_.paint(region, *viewHandler_);
}

void HeadlessPlatform::paintBoardView() { paintBoardView(viewClient()); }

bool HeadlessPlatform::hasBoardView() const {
  std::lock_guard lock(viewMutex_);
  return boardView_;
}

// The teardown does not clear the pixels, so the last picture can still be read after the view is
// gone.
Image HeadlessPlatform::boardViewPixels() const { return pixels_.image(); }

std::uint32_t HeadlessPlatform::boardViewPixel(int x, int y) const { return pixels_.pixel(x, y); }

int HeadlessPlatform::boardViewDrawCount() const {
  std::lock_guard lock(viewMutex_);
  return drawCount_;
}

// ---- dialogs -------------------------------------------------------------------------

MessageAnswer HeadlessPlatform::recordMessageBox(bool owned, int ownerDialog, std::string_view text,
                                                 std::string_view title, MessageIcon icon, MessageButtons buttons) {
  MessageAnswer answer = MessageAnswer::Ok;
  if (!messageAnswers_.empty()) {
    answer = messageAnswers_.front();
    messageAnswers_.pop_front();
  }
  // A box with only an Ok button still uses up a queued answer, so a script needs an entry for it
  // whenever answers for later boxes follow.
  if (buttons == MessageButtons::Ok) answer = MessageAnswer::Ok;
  messageBoxes_.push_back({owned, ownerDialog, std::string(text), std::string(title), icon, buttons, answer});
  if (whileMessageBox_) {
    // A copy, because the hook may open another box and so append to messageBoxes_ while it still
    // reads this one. The answer was settled before the hook runs, so answers queued by the hook
    // serve later boxes.
    const RecordedMessageBox shown = messageBoxes_.back();
    ++modalDepth_;
    whileMessageBox_(shown);
    --modalDepth_;
  }
  return answer;
}

MessageAnswer HeadlessPlatform::messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                                           MessageButtons buttons) {
  return recordMessageBox(owned, 0, text, title, icon, buttons);
}

bool HeadlessPlatform::runFileDialog(FileDialogKind kind, int ownerDialog, const FileDialogOptions& options,
                                     std::string& path) {
  RecordedFileDialog record;
  record.kind = kind;
  record.ownerDialog = ownerDialog;
  for (const FileFilter& filter : options.filters) record.filters.emplace_back(filter.text, filter.pattern);
  record.defaultExtension = std::string(options.defaultExtension);
  record.mustExist = options.mustExist;
  record.pathMustExist = options.pathMustExist;
  record.askBeforeOverwrite = options.askBeforeOverwrite;
  record.initialPath = path;

  std::optional<std::string> answer;
  // With no answer queued, `answer` stays empty: the dialog is recorded as not accepted and the
  // caller's path is left alone.
  if (!fileAnswers_.empty()) {
    answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
  }
  if (answer) {
    std::string chosen = std::move(*answer);
    // Done before the checks below, so they see the completed name. With the default extension
    // "txt", "game" becomes "game.txt" while "game.old" stays as it is.
    if (!options.defaultExtension.empty() && std::filesystem::path(chosen).extension().empty()) {
      chosen += '.';
      chosen += options.defaultExtension;
    }
    std::error_code error;
    // A folder of that name does not count as existing, and a failed query reads as false instead
    // of throwing.
    const bool exists = std::filesystem::is_regular_file(chosen, error);
    // A name without a folder goes in the working folder, which exists.
    const std::filesystem::path folder = std::filesystem::path(chosen).parent_path();
    const bool folderExists = folder.empty() || std::filesystem::is_directory(folder, error);
    // mustExist matters only when opening, while pathMustExist holds for both kinds. A refused
    // name ends the dialog; there is no second try with the next queued answer.
    if ((kind == FileDialogKind::Open && options.mustExist && !exists) ||
        (options.pathMustExist && !folderExists)) {
      record.refusedMissing = true;
    } else {
      // No question is asked: accepting an existing file when saving is recorded as a confirmed
      // overwrite.
      record.confirmedOverwrite = kind == FileDialogKind::Save && options.askBeforeOverwrite && exists;
      record.accepted = true;
      record.chosenPath = chosen;
      path = std::move(chosen);
    }
  }
  fileDialogs_.push_back(std::move(record));
  return fileDialogs_.back().accepted;
}

bool HeadlessPlatform::openFileDialog(const FileDialogOptions& options, std::string& path) {
  return runFileDialog(FileDialogKind::Open, 0, options, path);
}

bool HeadlessPlatform::saveFileDialog(const FileDialogOptions& options, std::string& path) {
  return runFileDialog(FileDialogKind::Save, 0, options, path);
}

int HeadlessPlatform::runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) {
  std::vector<DialogAction> script;
  if (!dialogScripts_.empty()) {
    // Taken before the procedure runs, so a dialog opened from inside this one gets the next
    // script in the queue.
    script = std::move(dialogScripts_.front());
    dialogScripts_.pop_front();
  }
  RecordedDialog record;
  record.id = dialog.id;
  record.caption = std::string(dialog.caption);

  ++modalDepth_;
  DialogRun run(*this, dialog);
  procedure.onInit(run);
  record.textsAfterInit = run.texts();
  std::size_t next = 0;
  while (!run.ended() && next < script.size()) run.perform(script[next++], procedure);
  // An action that ends the dialog leaves the rest unplayed: a script of four ended by its second
  // action reports 2.
  record.unusedActions = static_cast<int>(script.size() - next);
  // Without actions left the dialog would wait forever, so it is closed as by its close box. If
  // onClose does not end it either, the result is kHeadlessDialogAbandoned.
  if (!run.ended()) {
    record.scriptRanOut = true;
    procedure.onClose(run);
  }
  record.textsAtEnd = run.texts();
  record.result = run.ended() ? run.result() : kHeadlessDialogAbandoned;
  --modalDepth_;
  // Stored only at the end, so a dialog opened from inside this one comes before it in dialogs_.
  dialogs_.push_back(std::move(record));
  return dialogs_.back().result;
}

bool HeadlessPlatform::runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) {
  return runProgress(0, setup, work);
}

bool HeadlessPlatform::runProgress(int ownerDialog, const ProgressDialogSetup& setup, const ProgressWork& work) {
  RecordedProgress record{ownerDialog, std::string(setup.caption), std::string(setup.text), {}, false};
  // With no cancel queued, the run is compared with 0. A queued 3 makes the callback ask for
  // cancellation when the report count it is given equals 3.
  int cancelAt = 0;
  if (!progressCancels_.empty()) {
    cancelAt = progressCancels_.front();
    progressCancels_.pop_front();
  }
  ++modalDepth_;
  {
    // The work's thread fills the record's reports, under the run's lock;
    // this thread reads them only once the run has ended.
    ProgressRun run(setup.text, work, [&record, cancelAt](int reports, std::string_view text) {
      record.reports.emplace_back(text);
      return reports == cancelAt;
    });
    run.waitUntilDone();
    record.cancelled = run.cancelled();
  }
  --modalDepth_;
  // The inner block has destroyed the run, and with it the callback that refers to `record`,
  // before the record is moved away.
  progressDialogs_.push_back(std::move(record));
  // True means cancelled, not completed.
  return progressDialogs_.back().cancelled;
}

// ---- other services ------------------------------------------------------------------

void HeadlessPlatform::playSound(const std::string& path) { sounds_.push_back(path); }

OpenOutcome HeadlessPlatform::openWithDefaultProgram(const std::string& path) {
  // Recorded before the file is looked for, so an attempt on a missing file shows up too. No
  // program is started; defaultProgram_ decides the outcome for an existing file.
  openedFiles_.push_back(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return OpenOutcome::NotFound;
  return defaultProgram_ ? OpenOutcome::Opened : OpenOutcome::NotOpened;
}

void HeadlessPlatform::setClipboardText(std::string_view text) {
  clipboard_ = text;
  // Each write is kept, even one that repeats the text before it.
  clipboardWrites_.push_back(clipboard_);
}

// ---- scripted input ------------------------------------------------------------------

bool HeadlessPlatform::pressKey(Key key) {
  if (!windowAlive()) return false;
  // A command counts as disabled only if its menu item exists and is disabled; one without a menu
  // item still goes through. The toolbar's state plays no part.
  const AcceleratorMatch match = matchAccelerator(accelerators_, key, [this](int command) {
    const HeadlessMenuItem* item = menuItem(command);
    return item != nullptr && !item->enabled;
  });
  return match.kind == AcceleratorMatch::Kind::Command && deliverCommand(match.command);
}

bool HeadlessPlatform::clickMenu(int command) {
  const HeadlessMenuItem* item = menuItem(command);
  if (item == nullptr || !item->enabled) return false;
  return deliverCommand(command);
}

bool HeadlessPlatform::clickToolbar(int command) {
  HeadlessToolbarButton* button = findToolbarButton(command);
  if (!toolbar_ || button == nullptr || !button->enabled || button->hidden) return false;
  // Pressed before the command is delivered, so the handler already sees the new state. Buttons of
  // other kinds change only through setToolbarButtonChecked.
  if (button->kind == ToolbarButtonKind::CheckGroup) checkToolbarButton(*button);
  return deliverCommand(command);
}

bool HeadlessPlatform::insideBoardView(int x, int y) const {
  const Rect client = viewClient();
  // The right and bottom edges lie outside: a client width of 100 takes x from 0 to 99.
  return hasBoardView() && viewHandler_ != nullptr && x >= 0 && y >= 0 && x < client.width() && y < client.height();
}

bool HeadlessPlatform::boardViewTakesInput(int x, int y) const {
  // modalDepth_ is a count because modal runs nest: a message box hook inside a dialog raises it
  // to 2, and the view takes input again only when it is back at 0.
  return insideBoardView(x, y) && modalDepth_ == 0 && !life_.destroying();
}

bool HeadlessPlatform::mouseMove(int x, int y, MouseState state) {
  if (!boardViewTakesInput(x, y)) return false;
  viewHandler_->onMouseMove(x, y, state);
  return true;
}

bool HeadlessPlatform::leftButtonDown(int x, int y, MouseState state) {
  if (!boardViewTakesInput(x, y)) return false;
  // The pressed button is set here on the local copy, so a test need not fill it in and its own
  // state is unchanged.
  state.left = true;
  viewHandler_->onLeftButtonDown(x, y, state);
  return true;
}

bool HeadlessPlatform::rightButtonDown(int x, int y, MouseState state) {
  if (!boardViewTakesInput(x, y)) return false;
  state.right = true;
  viewHandler_->onRightButtonDown(x, y, state);
  return true;
}

void HeadlessPlatform::requestClose() {
  // The handler only hears the request; the window stays until destroyMainWindow is called.
  if (windowAlive()) mainHandler_->onCloseRequest();
}

void HeadlessPlatform::moveMainWindow(Rect outer) {
  if (!windowAlive()) return;
  // Stored before the handler is called, so mainWindowRect and clientRect already answer the new
  // place. Only onMove is reported, even if the size differs too.
  outer_ = outer;
  mainHandler_->onMove();
}

void HeadlessPlatform::resizeMainWindow(Rect outer) {
  if (!windowAlive()) return;
  outer_ = outer;
  mainHandler_->onSize();
}

// ---- the event queue -----------------------------------------------------------------

void HeadlessPlatform::enqueue(Event event) {
  {
    std::lock_guard lock(eventMutex_);
    events_.push_back(std::move(event));
  }
  // Notified after the lock is released, so a woken pump does not at once block on it.
  eventArrived_.notify_all();
}

void HeadlessPlatform::post(std::function<void()> action) { enqueue(Event{false, std::move(action), false}); }

void HeadlessPlatform::postKey(Key key) {
  post([this, key] { pressKey(key); });
}

// An event with no flag and no action does nothing, yet processEvents still counts it.
void HeadlessPlatform::runEvent(Event& event) {
  if (event.command) {
    life_.commands().deliverNext();
  } else if (event.closeRequest) {
    requestClose();
  } else if (event.action) {
    event.action();
  }
}

int HeadlessPlatform::processEvents() {
  int count = 0;
  for (;;) {
    Event event;
    {
      std::lock_guard lock(eventMutex_);
      if (events_.empty()) return count;
      event = std::move(events_.front());
      events_.pop_front();
    }
    // Runs without the lock, so the event may queue others or pump the queue itself. Events added
    // meanwhile are handled in this same call and counted.
    runEvent(event);
    ++count;
  }
}

int HeadlessPlatform::queuedEvents() const {
  std::lock_guard lock(eventMutex_);
  return static_cast<int>(events_.size());
}

bool HeadlessPlatform::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    processEvents();
    // Asked after the queue is emptied and before the deadline is checked, so a timeout of 0 still
    // handles what is queued and looks at the predicate once.
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::unique_lock lock(eventMutex_);
    eventArrived_.wait_for(lock, kPumpSlice, [this] { return !events_.empty(); });
  }
}

}  // namespace kistrel::platform
