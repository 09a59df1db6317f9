#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/CopyArea.h"

namespace kistrel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a waiting pump sleeps between looks at its predicate: the
// predicate may wait for a worker that queues nothing.
constexpr std::chrono::milliseconds kPumpSlice{5};

Rect intersect(Rect a, Rect b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

bool isEmpty(Rect r) { return r.left >= r.right || r.top >= r.bottom; }

// The view's pixels as a drawing surface: copies are clipped to the view, to
// the area being drawn and to the source picture, so no copy reads or writes
// outside a buffer whatever its arguments. With a lock given, each copy takes
// it (a paint cycle, while a worker may draw too).
class PixelSurface final : public Surface {
 public:
  PixelSurface(Image& target, Rect clip, std::mutex* lock) : target_(target), clip_(clip), lock_(lock) {}

  void copyImage(const Image& source, int sourceX, int sourceY, int width, int height, int destinationX,
                 int destinationY) override {
    const Rect area = copyArea(source, sourceX, sourceY, width, height, destinationX, destinationY, clip_);
    if (area == Rect{}) return;
    using Wide = long long;
    std::unique_lock<std::mutex> guard;
    if (lock_ != nullptr) guard = std::unique_lock(*lock_);
    for (Wide y = area.top; y < area.bottom; ++y) {
      const Wide fromY = y - destinationY + sourceY;
      for (Wide x = area.left; x < area.right; ++x) {
        const Wide fromX = x - destinationX + sourceX;
        target_.pixels[static_cast<std::size_t>(y * target_.width + x)] =
            source.pixels[static_cast<std::size_t>(fromY * source.width + fromX)] & 0x00FFFFFFu;
      }
    }
  }

 private:
  Image& target_;
  Rect clip_;  // already inside the target
  std::mutex* lock_;
};

void fill(Image& image, Rect area, std::uint32_t colour) {
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + area.left, area.width(), colour);
  }
}

std::string ownExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

struct HeadlessPlatform::CrossThreadCommand {
  enum class State { Waiting, Delivered, Dropped };
  explicit CrossThreadCommand(int number) : command(number) {}
  int command;
  State state = State::Waiting;
};

// A modal dialog run from its template and the test's script.
class HeadlessPlatform::DialogRun final : public DialogContext {
 public:
  DialogRun(HeadlessPlatform& platform, const DialogTemplate& dialog) : platform_(platform), dialog_(dialog) {
    for (const DialogControl& control : dialog.controls) {
      if (control.id != 0) texts_[control.id] = std::string(control.text);
    }
  }

  std::string controlText(int control) const override {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }
  void setControlText(int control, std::string_view text) override {
    const auto found = texts_.find(control);
    if (found != texts_.end()) found->second = std::string(text);
  }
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

  void perform(const DialogAction& action, DialogProcedure& procedure) {
    switch (action.kind) {
      case DialogAction::Kind::SetText: setControlText(action.control, action.text); break;
      case DialogAction::Kind::Press: procedure.onCommand(*this, action.control); break;
      case DialogAction::Kind::Enter: procedure.onCommand(*this, defaultButton()); break;
      case DialogAction::Kind::Escape: procedure.onCommand(*this, DialogProcedure::kCancelCommand); break;
      case DialogAction::Kind::CloseBox: procedure.onClose(*this); break;
    }
  }

  bool ended() const { return ended_; }
  int result() const { return result_; }
  const std::map<int, std::string>& texts() const { return texts_; }

 private:
  // Enter presses the default button; a dialog without one gets the
  // desktop's OK number, 1.
  int defaultButton() const {
    for (const DialogControl& control : dialog_.controls) {
      if (control.kind == ControlKind::DefaultButton) return control.id;
    }
    return 1;
  }

  HeadlessPlatform& platform_;
  const DialogTemplate& dialog_;
  std::map<int, std::string> texts_;
  bool ended_ = false;
  int result_ = kHeadlessDialogAbandoned;
};

HeadlessPlatform::HeadlessPlatform() : uiThread_(std::this_thread::get_id()), executablePath_(ownExecutablePath()) {}

HeadlessPlatform::~HeadlessPlatform() {
  {
    std::lock_guard lock(eventMutex_);
    alive_ = false;
  }
  dropPendingCommands();
}

// ---- program ---------------------------------------------------------------------

bool HeadlessPlatform::hasDisplay() { return hasDisplay_; }

std::string HeadlessPlatform::executablePath() { return executablePath_; }

bool HeadlessPlatform::registerWindowClass(std::string_view className) {
  if (failingClasses_.contains(std::string(className))) return false;
  windowClasses_.emplace_back(className);
  return true;
}

void HeadlessPlatform::setAccelerators(std::span<const Accelerator> accelerators) {
  accelerators_.assign(accelerators.begin(), accelerators.end());
}

int HeadlessPlatform::runMessageLoop(std::span<const Accelerator> accelerators) {
  setAccelerators(accelerators);
  Clock::time_point idleSince = Clock::now();
  for (;;) {
    if (processEvents() > 0) idleSince = Clock::now();
    if (quitPosted_) {
      quitPosted_ = false;
      return exitCode_.value_or(0);
    }
    if (Clock::now() - idleSince >= loopIdleLimit_) {
      loopGaveUp_ = true;
      return kHeadlessLoopGaveUp;
    }
    std::unique_lock lock(eventMutex_);
    eventArrived_.wait_for(lock, kPumpSlice, [this] { return !events_.empty(); });
  }
}

void HeadlessPlatform::postQuit(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
}

// ---- main window -------------------------------------------------------------------

bool HeadlessPlatform::createMainWindow(const MainWindowSpec& description, MainWindowHandler& handler) {
  // One main window per desktop, of a registered class.
  if (created_ || failMainWindow_) return false;
  if (std::find(windowClasses_.begin(), windowClasses_.end(), description.className) == windowClasses_.end()) return false;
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
  {
    std::lock_guard lock(eventMutex_);
    alive_ = true;
    acceptsOtherThreads_ = true;
  }
  handler.onCreate();
  return true;
}

// The first show sizes and places the window, as the desktop does for a
// window created hidden.
void HeadlessPlatform::showMainWindow() {
  if (!windowAlive()) return;
  shown_ = true;
  if (sizedOnce_) return;
  sizedOnce_ = true;
  mainHandler_->onSize();
  mainHandler_->onMove();
}

void HeadlessPlatform::destroyMainWindow() {
  if (!windowAlive() || destroying_) return;
  // The window and its children still exist while the handler hears of it,
  // but other threads' commands no longer reach it: a handler that waits
  // here for a worker to finish must not wait for a command that worker is
  // blocked on.
  destroying_ = true;
  {
    std::lock_guard lock(eventMutex_);
    acceptsOtherThreads_ = false;
  }
  dropPendingCommands();
  mainHandler_->onDestroy();
  destroyed_ = true;
  shown_ = false;
  {
    std::lock_guard lock(pixelMutex_);
    boardView_ = false;
  }
  viewHandler_ = nullptr;
  statusBar_ = false;
  toolbar_ = false;
  {
    std::lock_guard lock(eventMutex_);
    alive_ = false;
  }
}

void HeadlessPlatform::postCloseRequest() {
  Event event;
  event.closeRequest = true;
  enqueue(std::move(event));
}

Rect HeadlessPlatform::mainWindowRect() { return windowAlive() ? outer_ : Rect{}; }

Rect HeadlessPlatform::clientRect() {
  if (!windowAlive()) return {};
  const int width = outer_.width() - 2 * HeadlessMetrics::kFrameBorder;
  const int height = outer_.height() - HeadlessMetrics::kCaptionHeight - HeadlessMetrics::kMenuBarHeight -
                     HeadlessMetrics::kFrameBorder;
  return {0, 0, std::max(0, width), std::max(0, height)};
}

void HeadlessPlatform::setCaption(std::string_view caption) {
  if (windowAlive()) caption_ = std::string(caption);
}

bool HeadlessPlatform::windowAlive() const {
  std::lock_guard lock(eventMutex_);
  return alive_;
}

bool HeadlessPlatform::deliverCommand(int command) {
  if (!windowAlive()) return false;
  mainHandler_->onCommand(command);
  return true;
}

bool HeadlessPlatform::sendCommand(int command) {
  if (onUiThread()) return deliverCommand(command);
  auto pending = std::make_shared<CrossThreadCommand>(command);
  std::unique_lock lock(eventMutex_);
  if (!alive_ || !acceptsOtherThreads_) return false;
  events_.push_back(Event{pending, {}, false});
  eventArrived_.notify_all();
  commandHandled_.wait(lock, [&] { return pending->state != CrossThreadCommand::State::Waiting; });
  return pending->state == CrossThreadCommand::State::Delivered;
}

void HeadlessPlatform::dropPendingCommands() {
  {
    std::lock_guard lock(eventMutex_);
    std::erase_if(events_, [](const Event& event) {
      if (!event.command) return false;
      event.command->state = CrossThreadCommand::State::Dropped;
      return true;
    });
  }
  commandHandled_.notify_all();
}

// ---- menu ---------------------------------------------------------------------------

HeadlessMenuItem* HeadlessPlatform::findMenuItem(int command) {
  if (command == 0) return nullptr;
  for (HeadlessMenuPopup& popup : menu_) {
    for (HeadlessMenuItem& item : popup.items) {
      if (item.command == command) return &item;
    }
  }
  return nullptr;
}

const HeadlessMenuItem* HeadlessPlatform::menuItem(int command) const {
  return const_cast<HeadlessPlatform*>(this)->findMenuItem(command);
}

void HeadlessPlatform::setMenuItemEnabled(int command, bool enabled) {
  if (HeadlessMenuItem* item = findMenuItem(command)) item->enabled = enabled;
}

// The group is the run of items from first to last in the popup holding
// them; a group that is not one run, or a mark outside it, changes nothing.
void HeadlessPlatform::checkMenuRadioItem(int first, int last, int checked) {
  for (HeadlessMenuPopup& popup : menu_) {
    auto& items = popup.items;
    const auto byCommand = [&](int command) {
      return std::find_if(items.begin(), items.end(), [&](const HeadlessMenuItem& item) { return item.command == command; });
    };
    const auto from = byCommand(first);
    if (from == items.end()) continue;
    const auto to = byCommand(last);
    if (to == items.end() || to < from) return;
    const auto mark = std::find_if(from, to + 1, [&](const HeadlessMenuItem& item) { return item.command == checked; });
    if (mark == to + 1) return;
    for (auto item = from; item != to + 1; ++item) item->checked = item == mark;
    return;
  }
}

// ---- status bar ----------------------------------------------------------------------

bool HeadlessPlatform::createStatusBar() {
  if (!windowAlive()) return false;
  statusBar_ = true;
  statusParts_ = {-1};
  statusTexts_ = {""};
  return true;
}

void HeadlessPlatform::setStatusParts(std::span<const int> rightEdges) {
  if (!statusBar_ || rightEdges.empty()) return;
  statusParts_.assign(rightEdges.begin(), rightEdges.end());
  statusTexts_.resize(statusParts_.size());
}

void HeadlessPlatform::setStatusText(int part, std::string_view text) {
  if (!statusBar_ || part < 0 || part >= static_cast<int>(statusTexts_.size())) return;
  statusTexts_[static_cast<std::size_t>(part)] = std::string(text);
}

std::string HeadlessPlatform::statusText(int part) const {
  if (part < 0 || part >= static_cast<int>(statusTexts_.size())) return {};
  return statusTexts_[static_cast<std::size_t>(part)];
}

int HeadlessPlatform::statusBarHeight() { return statusBar_ ? HeadlessMetrics::kStatusBarHeight : 0; }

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
  const auto at = toolbarButtons_.begin() + (&button - toolbarButtons_.data());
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
    button->checked = false;
  }
}

int HeadlessPlatform::toolbarHeight() { return toolbar_ ? HeadlessMetrics::kToolbarHeight : 0; }

void HeadlessPlatform::layoutToolbar() {}

// ---- board view ----------------------------------------------------------------------

bool HeadlessPlatform::createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) {
  if (failBoardView_ || !windowAlive() || hasBoardView()) return false;
  if (std::find(windowClasses_.begin(), windowClasses_.end(), className) == windowClasses_.end()) return false;
  viewHandler_ = &handler;
  boardViewArea_ = area;
  resizePixels(area.width(), area.height());
  std::lock_guard lock(pixelMutex_);
  boardView_ = true;
  return true;
}

// What stays in view keeps its pixels; what comes into view shows the
// background until it is drawn or painted.
void HeadlessPlatform::resizePixels(int width, int height) {
  Image resized;
  resized.width = std::clamp(width, 0, HeadlessMetrics::kMaxViewSide);
  resized.height = std::clamp(height, 0, HeadlessMetrics::kMaxViewSide);
  resized.pixels.assign(static_cast<std::size_t>(resized.width) * static_cast<std::size_t>(resized.height),
                        kHeadlessBackground);
  std::lock_guard lock(pixelMutex_);
  const int keepWidth = std::min(resized.width, pixels_.width);
  for (int y = 0; y < std::min(resized.height, pixels_.height); ++y) {
    std::copy_n(pixels_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * pixels_.width, keepWidth,
                resized.pixels.begin() + static_cast<std::ptrdiff_t>(y) * resized.width);
  }
  pixels_ = std::move(resized);
}

void HeadlessPlatform::moveBoardView(Rect area) {
  if (!hasBoardView()) return;
  boardViewArea_ = area;
  resizePixels(area.width(), area.height());
}

void HeadlessPlatform::drawOnBoardView(const std::function<void(Surface&)>& draw) {
  std::lock_guard lock(pixelMutex_);
  if (!boardView_) return;
  ++drawCount_;
  PixelSurface surface(pixels_, Rect{0, 0, pixels_.width, pixels_.height}, nullptr);
  draw(surface);
}

void HeadlessPlatform::paintBoardView(Rect region) {
  if (!hasBoardView()) return;
  Rect clip;
  {
    std::lock_guard lock(pixelMutex_);
    clip = intersect(region, Rect{0, 0, pixels_.width, pixels_.height});
    if (isEmpty(clip)) return;
    fill(pixels_, clip, kHeadlessBackground);
  }
  // Each copy takes the lock on its own: the handler itself may wait for the
  // game state while a worker holds it and draws.
  PixelSurface surface(pixels_, clip, &pixelMutex_);
  viewHandler_->onPaint(surface);
}

void HeadlessPlatform::paintBoardView() { paintBoardView(Rect{0, 0, boardViewArea_.width(), boardViewArea_.height()}); }

bool HeadlessPlatform::hasBoardView() const {
  std::lock_guard lock(pixelMutex_);
  return boardView_;
}

Image HeadlessPlatform::boardViewPixels() const {
  std::lock_guard lock(pixelMutex_);
  return pixels_;
}

std::uint32_t HeadlessPlatform::boardViewPixel(int x, int y) const {
  std::lock_guard lock(pixelMutex_);
  if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return 0;
  return pixels_.at(x, y);
}

int HeadlessPlatform::boardViewDrawCount() const {
  std::lock_guard lock(pixelMutex_);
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
  if (buttons == MessageButtons::Ok) answer = MessageAnswer::Ok;
  messageBoxes_.push_back({owned, ownerDialog, std::string(text), std::string(title), icon, buttons, answer});
  if (whileMessageBox_) {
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
  if (!fileAnswers_.empty()) {
    answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
  }
  if (answer) {
    std::string chosen = std::move(*answer);
    if (!options.defaultExtension.empty() && std::filesystem::path(chosen).extension().empty()) {
      chosen += '.';
      chosen += options.defaultExtension;
    }
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(chosen, error);
    // A name without a folder goes in the working folder, which exists.
    const std::filesystem::path folder = std::filesystem::path(chosen).parent_path();
    const bool folderExists = folder.empty() || std::filesystem::is_directory(folder, error);
    if ((kind == FileDialogKind::Open && options.mustExist && !exists) ||
        (options.pathMustExist && !folderExists)) {
      record.refusedMissing = true;
    } else {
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
  record.unusedActions = static_cast<int>(script.size() - next);
  if (!run.ended()) {
    record.scriptRanOut = true;
    procedure.onClose(run);
  }
  record.textsAtEnd = run.texts();
  record.result = run.ended() ? run.result() : kHeadlessDialogAbandoned;
  --modalDepth_;
  dialogs_.push_back(std::move(record));
  return dialogs_.back().result;
}

// ---- other services ------------------------------------------------------------------

void HeadlessPlatform::playSound(const std::string& path) { sounds_.push_back(path); }

OpenOutcome HeadlessPlatform::openWithDefaultProgram(const std::string& path) {
  openedFiles_.push_back(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return OpenOutcome::NotFound;
  return defaultProgram_ ? OpenOutcome::Opened : OpenOutcome::NotOpened;
}

// ---- scripted input ------------------------------------------------------------------

bool HeadlessPlatform::pressKey(Key key) {
  if (!windowAlive()) return false;
  for (const Accelerator& accelerator : accelerators_) {
    if (!accelerator.matches(key)) continue;
    const HeadlessMenuItem* item = menuItem(accelerator.command);
    if (item != nullptr && !item->enabled) return false;
    return deliverCommand(accelerator.command);
  }
  return false;
}

bool HeadlessPlatform::clickMenu(int command) {
  const HeadlessMenuItem* item = menuItem(command);
  if (item == nullptr || !item->enabled) return false;
  return deliverCommand(command);
}

bool HeadlessPlatform::clickToolbar(int command) {
  HeadlessToolbarButton* button = findToolbarButton(command);
  if (!toolbar_ || button == nullptr || !button->enabled || button->hidden) return false;
  if (button->kind == ToolbarButtonKind::CheckGroup) checkToolbarButton(*button);
  return deliverCommand(command);
}

bool HeadlessPlatform::insideBoardView(int x, int y) const {
  return hasBoardView() && viewHandler_ != nullptr && x >= 0 && y >= 0 && x < boardViewArea_.width() &&
         y < boardViewArea_.height();
}

bool HeadlessPlatform::boardViewTakesInput(int x, int y) const {
  return insideBoardView(x, y) && modalDepth_ == 0 && !destroying_;
}

bool HeadlessPlatform::mouseMove(int x, int y, MouseState state) {
  if (!boardViewTakesInput(x, y)) return false;
  viewHandler_->onMouseMove(x, y, state);
  return true;
}

bool HeadlessPlatform::leftButtonDown(int x, int y, MouseState state) {
  if (!boardViewTakesInput(x, y)) return false;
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
  if (windowAlive()) mainHandler_->onCloseRequest();
}

void HeadlessPlatform::moveMainWindow(Rect outer) {
  if (!windowAlive()) return;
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
  eventArrived_.notify_all();
}

void HeadlessPlatform::post(std::function<void()> action) { enqueue(Event{nullptr, std::move(action), false}); }

void HeadlessPlatform::postKey(Key key) {
  post([this, key] { pressKey(key); });
}

void HeadlessPlatform::runEvent(Event& event) {
  if (event.command) {
    const bool delivered = deliverCommand(event.command->command);
    {
      std::lock_guard lock(eventMutex_);
      event.command->state =
          delivered ? CrossThreadCommand::State::Delivered : CrossThreadCommand::State::Dropped;
    }
    commandHandled_.notify_all();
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
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::unique_lock lock(eventMutex_);
    eventArrived_.wait_for(lock, kPumpSlice, [this] { return !events_.empty(); });
  }
}

}  // namespace kistrel::platform
