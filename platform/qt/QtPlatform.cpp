// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtPlatform.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/MenuRules.h"
#include "platform/WindowLife.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtInput.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtSound.h"
#include "platform/qt/QtStart.h"
#include "platform/qt/QtWidgets.h"

namespace kistrel::platform {

using namespace kistrel::platform::qt;

namespace {

// Whether Qt can start its platform plugin here. Qt cannot report that
// failure to its caller (it ends the process), so a child process tries it
// first; its own complaints are not the user's concern, start-up reports it.
bool platformPluginStarts(char* programName) {
  const pid_t child = fork();
  if (child < 0) return true;  // no way to ask first: let Qt try
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      dup2(null, STDOUT_FILENO);
    }
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QGuiApplication probe(argc, argv);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Offered every key before the widget it is meant for.
class KeyFilter final : public QObject {
 public:
  explicit KeyFilter(std::function<bool(QObject*, QKeyEvent*)> onKey) : onKey_(std::move(onKey)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    return onKey_(watched, static_cast<QKeyEvent*>(event));
  }

 private:
  std::function<bool(QObject*, QKeyEvent*)> onKey_;
};

}  // namespace

struct QtPlatform::Impl {
  Impl(int& argumentCount, char** arguments)
      : argc(argumentCount), argv(arguments), uiThread(std::this_thread::get_id()) {}

  // ---- the application -------------------------------------------------------------
  int& argc;
  char** argv;
  const std::thread::id uiThread;
  std::unique_ptr<QApplication> ownApplication;
  bool prepared = false;
  bool noDisplay = false;
  std::function<void()> whenNoDisplay;  // set: no trial start (setNoDisplayHandler)
  std::unique_ptr<QObject> dispatcher;  // queued work for the user-interface thread
  std::unique_ptr<KeyFilter> keyFilter;
  std::vector<Accelerator> accelerators;
  std::set<std::string, std::less<>> windowClasses;
  std::string executablePath;  // set by tests
  bool quitPosted = false;
  bool loopRunning = false;
  int exitCode = 0;

  // ---- the main window and its children --------------------------------------------
  MainWindowHandler* handler = nullptr;
  QPointer<MainWindowWidget> window;
  Rect requestedOuter;  // the main window's rectangle as the program asked for it
  QPointer<MainWindowWidget> dying;  // destroyed, waiting for Qt to delete it
  bool ready = false;                // onCreate has run
  std::map<int, QPointer<QAction>> menuActions;
  std::map<int, bool> menuMarks;
  QPointer<StatusBarWidget> statusBar;
  QPointer<QToolBar> toolbar;
  std::map<int, QPointer<QAction>> toolbarActions;
  std::map<int, bool> pushButtonChecks;  // push buttons the program shows pressed
  QPointer<BoardViewFrame> boardView;
  const std::shared_ptr<BoardPixels> pixels = std::make_shared<BoardPixels>();

  // ---- the window's life, and commands from other threads --------------------------
  // Other threads' commands are taken from the window's creation until its
  // destruction begins or the message loop has ended (before the loop runs,
  // pumping Qt's events delivers them too).
  WindowLife life;

  LazySound sound;  // loads the sound plugin when the first sound plays

  bool onUiThread() const { return std::this_thread::get_id() == uiThread; }

  bool ensureApplication() {
    if (QCoreApplication::instance() == nullptr) {
      if (noDisplay) return false;
      if (whenNoDisplay) {
        ownApplication = startApplication(argc, argv, whenNoDisplay);
      } else if (!platformPluginStarts(argc > 0 ? argv[0] : const_cast<char*>("kistrel"))) {
        noDisplay = true;
        return false;
      } else {
        ownApplication = std::make_unique<QApplication>(argc, argv);
      }
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    if (!prepared) {
      prepared = true;
      // The program ends when its window is destroyed, and by postQuit only.
      QApplication::setQuitOnLastWindowClosed(false);
      dispatcher = std::make_unique<QObject>();
      keyFilter = std::make_unique<KeyFilter>([this](QObject* to, QKeyEvent* key) { return onKey(to, key); });
      QCoreApplication::instance()->installEventFilter(keyFilter.get());
    }
    return true;
  }

  bool windowAlive() const { return life.alive(); }
  bool deliver(int command) { return life.deliver(handler, command); }

  // Another thread's command or task. Qt takes its own queued calls ahead of
  // the window system's events read in the same pass, so the keys and
  // clicks already received are worked off first: they come before it.
  bool handOver(const CommandHandOver::Delivery& delivery) {
    if (!dispatcher) return false;
    QObject* target = dispatcher.get();
    return life.commands().send(delivery, [this, target] {
      QMetaObject::invokeMethod(
          target,
          [this] {
            QCoreApplication::processEvents();
            life.commands().deliverNext();
          },
          Qt::QueuedConnection);
    });
  }

  // The accelerator table sees every key meant for the main window or one of
  // its children; a matching key becomes its command, or nothing when the
  // command's menu item is grayed. Keys for dialogs and open menus pass by.
  bool onKey(QObject* to, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(to);
    if (widget == nullptr || window.isNull() || widget->window() != window.data()) return false;
    // The menu bar driven from the keyboard keeps its keys, as the
    // desktop's menu loop does.
    if (qobject_cast<QMenuBar*>(widget) != nullptr) return false;
    if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return false;
    const AcceleratorMatch match = matchAccelerator(accelerators, translateKey(*event), [this](int command) {
      const auto item = menuActions.find(command);
      return item != menuActions.end() && item->second && !item->second->isEnabled();
    });
    if (match.kind == AcceleratorMatch::Kind::Command) deliver(match.command);
    return match.kind != AcceleratorMatch::Kind::NotInTable;
  }

  // A mark the user's click changed is put back: marks are the program's.
  void restoreMarks(QAction* clicked) {
    QActionGroup* group = clicked->actionGroup();
    if (group == nullptr) {
      if (clicked->isCheckable()) clicked->setChecked(menuMarks[clicked->data().toInt()]);
      return;
    }
    for (QAction* action : group->actions()) action->setChecked(menuMarks[action->data().toInt()]);
  }

  void buildMenu(std::span<const MenuPopup> menu) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("menuBar");
    for (const MenuPopup& popup : menu) {
      QMenu* shown = bar->addMenu(fromProgramText(popup.text));
      for (const MenuItem& item : popup.items) {
        if (item.isSeparator()) {
          shown->addSeparator();
          continue;
        }
        // Qt shows what follows the tab as the key label, at the right.
        QAction* action = shown->addAction(fromProgramText(item.text));
        const int command = item.command;
        action->setData(command);
        action->setObjectName(QStringLiteral("menuItem%1").arg(command));
        QObject::connect(action, &QAction::triggered, dispatcher.get(), [this, action, command] {
          restoreMarks(action);
          deliver(command);
        });
        menuActions[command] = action;
      }
    }
  }

  void placeStatusBar() {
    if (statusBar.isNull() || window.isNull()) return;
    const QWidget* client = window->client();
    const int height = statusBar->preferredHeight();
    statusBar->setGeometry(0, std::max(0, client->height() - height), client->width(), height);
  }

  // The least window that shows the menu bar, the toolbar, the status bar
  // and a row of the larger tiles between them.
  QSize leastUsableSize() const {
    constexpr int kTileRow = 32;
    if (window.isNull()) return {};
    const QSize menu = window->menuBar()->sizeHint();
    int width = menu.width();
    int height = menu.height() + kTileRow;
    if (!toolbar.isNull()) {
      width = std::max(width, toolbar->sizeHint().width());
      height += toolbar->sizeHint().height();
    }
    if (!statusBar.isNull()) height += statusBar->preferredHeight();
    return {width, height};
  }

  void placeToolbar() {
    if (toolbar.isNull() || window.isNull()) return;
    toolbar->setGeometry(0, 0, window->client()->width(), toolbar->sizeHint().height());
  }

  QAction* toolbarAction(int command) {
    const auto found = toolbarActions.find(command);
    return (found == toolbarActions.end() || command == 0) ? nullptr : found->second.data();
  }

  // Asks the canvas to show what was drawn outside its paint cycle; called
  // with the pixel lock held and the canvas there.
  void showDrawn() {
    if (pixels->showPosted) return;
    pixels->showPosted = true;
    QWidget* canvas = pixels->canvas;
    const std::shared_ptr<BoardPixels> shared = pixels;
    QMetaObject::invokeMethod(
        canvas,
        [canvas, shared] {
          QRegion region;
          {
            std::lock_guard lock(shared->mutex);
            shared->showPosted = false;
            region = shared->drawn;
          }
          canvas->update(region);
        },
        Qt::QueuedConnection);
  }

  void forgetChildren() {
    {
      std::lock_guard lock(pixels->mutex);
      pixels->canvas = nullptr;
      pixels->drawn = QRegion();
    }
    menuActions.clear();
    menuMarks.clear();
    toolbarActions.clear();
    pushButtonChecks.clear();
    statusBar = nullptr;
    toolbar = nullptr;
    boardView = nullptr;
  }
};

QtPlatform::QtPlatform(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtPlatform::~QtPlatform() {
  impl_->life.commands().refuseSenders();
  impl_->forgetChildren();
  delete impl_->window.data();
  delete impl_->dying.data();
  impl_->sound.reset();
  if (impl_->keyFilter && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(impl_->keyFilter.get());
  }
  impl_->keyFilter.reset();
  impl_->dispatcher.reset();
  impl_->ownApplication.reset();
}

// ---- program -----------------------------------------------------------------------

bool QtPlatform::hasDisplay() { return impl_->ensureApplication(); }

void QtPlatform::setNoDisplayHandler(std::function<void()> handler) { impl_->whenNoDisplay = std::move(handler); }

void QtPlatform::setExecutablePath(std::string path) { impl_->executablePath = std::move(path); }

std::string QtPlatform::executablePath() {
  if (!impl_->executablePath.empty()) return impl_->executablePath;
  std::error_code error;
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return own.string();
  if (QCoreApplication::instance() != nullptr) return toPath(QCoreApplication::applicationFilePath());
  return impl_->argc > 0 && impl_->argv[0] != nullptr ? std::string(impl_->argv[0]) : std::string();
}

bool QtPlatform::registerWindowClass(std::string_view className) {
  if (className.empty()) return false;
  impl_->windowClasses.emplace(className);
  return true;
}

void QtPlatform::setAccelerators(std::span<const Accelerator> accelerators) {
  impl_->accelerators.assign(accelerators.begin(), accelerators.end());
}

int QtPlatform::runMessageLoop(std::span<const Accelerator> accelerators) {
  Impl& d = *impl_;
  setAccelerators(accelerators);
  int code = d.exitCode;
  // A quit posted before the loop runs ends it at once, as a queued quit
  // message would.
  if (!d.quitPosted && d.ensureApplication()) {
    if (d.windowAlive()) d.life.commands().takeSenders();
    d.loopRunning = true;
    code = QApplication::exec();
    d.loopRunning = false;
  }
  d.quitPosted = false;
  // Nobody works off the queue any more: a thread that still sends, or
  // waits, gets its answer now rather than never (the program joins it).
  d.life.commands().refuseSenders();
  return code;
}

void QtPlatform::postQuit(int exitCode) {
  impl_->quitPosted = true;
  impl_->exitCode = exitCode;
  // Qt's quit outside its loop would end every modal loop that runs before
  // the next one: only a running loop is told.
  if (impl_->loopRunning) QCoreApplication::exit(exitCode);
}

// ---- main window -------------------------------------------------------------------

bool QtPlatform::createMainWindow(const MainWindowSetup& description, MainWindowHandler& handler) {
  Impl& d = *impl_;
  if (!d.ensureApplication() || !d.window.isNull() || d.handler != nullptr) return false;
  if (!d.windowClasses.contains(description.className)) return false;
  d.handler = &handler;
  d.requestedOuter = description.outer;
  d.window = new MainWindowWidget(description.outer);
  d.window->setWindowTitle(windowTitleText(description.caption));
  QIcon icon;
  for (const Image* picture : {description.largeIcon, description.smallIcon}) {
    if (picture == nullptr) continue;
    const QImage converted = toQImage(*picture);
    if (!converted.isNull()) icon.addPixmap(QPixmap::fromImage(converted));
  }
  if (!icon.isNull()) d.window->setWindowIcon(icon);
  d.buildMenu(description.menu);
  d.window->onCloseBox = [&d] {
    if (d.windowAlive() && d.handler != nullptr) d.handler->onCloseRequest();
  };
  d.window->onMoved = [&d] {
    if (d.ready && d.windowAlive()) d.handler->onMove();
  };
  d.window->onSized = [&d] {
    if (d.ready && d.windowAlive()) d.handler->onSize();
  };
  // What comes into view is repainted: the paint cycle runs over the whole
  // board view, so a view with nothing to show shows its background.
  d.window->onExposed = [&d] {
    if (!d.boardView.isNull()) d.boardView->canvas()->update();
  };
  // The client area takes its size from the menu bar before the first show,
  // so the children are built for the size they will have.
  d.window->ensurePolished();
  if (QLayout* layout = d.window->layout()) layout->activate();
  d.life.created();
  handler.onCreate();
  d.ready = true;
  return true;
}

void QtPlatform::showMainWindow() {
  if (impl_->window.isNull() || !impl_->windowAlive()) return;
  impl_->window->placeForShowing(impl_->leastUsableSize());
  impl_->window->show();
  impl_->window->activateWindow();
}

void QtPlatform::destroyMainWindow() {
  Impl& d = *impl_;
  if (d.window.isNull() || d.handler == nullptr) return;
  d.life.destroy(*d.handler, [&d] {
    d.forgetChildren();
    d.window->hide();
    // This may run inside one of the window's own events: Qt deletes it
    // once that is over (or the platform does, at the end).
    d.dying = d.window;
    d.window->deleteLater();
    d.window = nullptr;
  });
}

void QtPlatform::postCloseRequest() {
  if (!impl_->dispatcher) return;
  Impl& d = *impl_;
  QMetaObject::invokeMethod(
      d.dispatcher.get(),
      [&d] {
        if (d.windowAlive() && d.handler != nullptr) d.handler->onCloseRequest();
      },
      Qt::QueuedConnection);
}

Rect QtPlatform::mainWindowRect() {
  const MainWindowWidget* window = impl_->window.data();
  if (window == nullptr) return {};
  // A window the desktop rules put elsewhere than asked reports what was
  // asked until the user moves or sizes it.
  if (window->standsInForRequest()) return impl_->requestedOuter;
  const QRect normal = window->normalGeometry();
  if (!window->outOfNormalState() || normal.isEmpty()) return toRect(window->frameGeometry());
  if (const QRect seen = window->lastNormalFrame(); !seen.isNull()) return toRect(seen);
  // Never seen in the normal state: the frame around the normal rectangle is
  // taken to be the one the window has now.
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return toRect(normal.adjusted(frame.left() - client.left(), frame.top() - client.top(),
                                frame.right() - client.right(), frame.bottom() - client.bottom()));
}

Rect QtPlatform::clientRect() {
  if (impl_->window.isNull()) return {};
  const QSize size = impl_->window->client()->size();
  return {0, 0, size.width(), size.height()};
}

void QtPlatform::setCaption(std::string_view caption) {
  if (!impl_->window.isNull()) impl_->window->setWindowTitle(windowTitleText(caption));
}

bool QtPlatform::sendCommand(int command) {
  Impl& d = *impl_;
  if (d.onUiThread()) return d.deliver(command);
  return d.handOver([&d, command] { return d.deliver(command); });
}

bool QtPlatform::sendTask(const std::function<void()>& task) {
  Impl& d = *impl_;
  if (d.onUiThread()) return d.life.run(task);
  return d.handOver([&d, &task] { return d.life.run(task); });
}

// ---- menu --------------------------------------------------------------------------

void QtPlatform::setMenuItemEnabled(int command, bool enabled) {
  const auto found = impl_->menuActions.find(command);
  if (found != impl_->menuActions.end() && found->second) found->second->setEnabled(enabled);
}

void QtPlatform::checkMenuRadioItem(int first, int last, int checked) {
  Impl& d = *impl_;
  const auto from = d.menuActions.find(first);
  if (from == d.menuActions.end() || !from->second) return;
  const auto* popup = qobject_cast<QMenu*>(from->second->parent());
  if (popup == nullptr) return;
  const QList<QAction*> items = popup->actions();
  std::vector<int> commands;
  for (QAction* item : items) commands.push_back(item->isSeparator() ? 0 : item->data().toInt());
  const auto positions = radioRun(commands, first, last, checked);
  if (!positions) return;
  QList<QAction*> run;
  for (std::size_t at : *positions) {
    if (!items[static_cast<qsizetype>(at)]->isSeparator()) run << items[static_cast<qsizetype>(at)];
  }
  QActionGroup* group = run.front()->actionGroup();
  if (group == nullptr) {
    // Exclusive in looks (a radio mark), yet the program may clear it.
    group = new QActionGroup(run.front()->parent());
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  }
  for (QAction* item : run) {
    if (item->actionGroup() != group) group->addAction(item);
    item->setCheckable(true);
    d.menuMarks[item->data().toInt()] = item->data().toInt() == checked;
  }
  for (QAction* item : run) item->setChecked(d.menuMarks[item->data().toInt()]);
}

void QtPlatform::setMenuItemChecked(int command, bool checked) {
  const auto found = impl_->menuActions.find(command);
  if (found == impl_->menuActions.end() || !found->second || found->second->actionGroup() != nullptr) return;
  impl_->menuMarks[command] = checked;
  found->second->setCheckable(true);
  found->second->setChecked(checked);
}

// ---- status bar --------------------------------------------------------------------

bool QtPlatform::createStatusBar() {
  Impl& d = *impl_;
  if (d.window.isNull() || !d.statusBar.isNull()) return false;
  d.statusBar = new StatusBarWidget(d.window->client());
  d.placeStatusBar();
  d.statusBar->show();
  return true;
}

void QtPlatform::setStatusParts(std::span<const int> rightEdges) {
  if (!impl_->statusBar.isNull()) impl_->statusBar->setParts({rightEdges.begin(), rightEdges.end()});
}

void QtPlatform::setStatusText(int part, std::string_view text) {
  if (!impl_->statusBar.isNull()) impl_->statusBar->setText(part, fromProgramText(text));
}

int QtPlatform::statusBarHeight() { return impl_->statusBar.isNull() ? 0 : impl_->statusBar->height(); }

void QtPlatform::layoutStatusBar() { impl_->placeStatusBar(); }

// ---- toolbar -----------------------------------------------------------------------

bool QtPlatform::createToolbar(const Image& buttonImages, int imageWidth, std::span<const ToolbarButton> buttons) {
  Impl& d = *impl_;
  if (d.window.isNull() || !d.toolbar.isNull()) return false;
  auto* bar = new QToolBar(d.window->client());
  d.toolbar = bar;
  bar->setObjectName("toolbar");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const QImage strip = toolbarStrip(buttonImages);
  const int width = imageWidth > 0 ? imageWidth : 16;
  bar->setIconSize(QSize(width, strip.isNull() ? width : strip.height()));
  QActionGroup* group = nullptr;
  for (const ToolbarButton& button : buttons) {
    if (button.kind == ToolbarButtonKind::Separator) {
      bar->addSeparator();
      group = nullptr;
      continue;
    }
    QIcon icon;
    if (!strip.isNull() && button.image >= 0 && (button.image + 1) * width <= strip.width()) {
      icon = QIcon(QPixmap::fromImage(strip.copy(button.image * width, 0, width, strip.height())));
    }
    // Pictures only, and a tip with the menu item's text.
    auto* action = new QAction(icon, QString(), bar);
    const int command = button.command;
    if (const auto item = d.menuActions.find(command); item != d.menuActions.end() && item->second) {
      action->setToolTip(toolTipText(item->second->text()));
    }
    action->setData(command);
    action->setObjectName(QStringLiteral("toolbarButton%1").arg(command));
    if (button.kind == ToolbarButtonKind::CheckGroup) {
      // Pressing one releases the others; pressing the one down keeps it down.
      if (group == nullptr) group = new QActionGroup(bar);
      action->setCheckable(true);
      group->addAction(action);
    } else {
      group = nullptr;
    }
    bar->addAction(action);
    if (QWidget* shown = bar->widgetForAction(action)) {
      shown->setFocusPolicy(Qt::NoFocus);
      shown->setObjectName(QStringLiteral("toolButton%1").arg(command));
    }
    const bool pushButton = button.kind == ToolbarButtonKind::Push;
    QObject::connect(action, &QAction::triggered, d.dispatcher.get(), [&d, action, command, pushButton] {
      if (pushButton) action->setChecked(d.pushButtonChecks[command]);
      d.deliver(command);
    });
    if (command != 0 && !d.toolbarActions.contains(command)) d.toolbarActions[command] = action;
  }
  d.placeToolbar();
  bar->show();
  return true;
}

void QtPlatform::setToolbarButtonEnabled(int command, bool enabled) {
  if (QAction* action = impl_->toolbarAction(command)) action->setEnabled(enabled);
}

void QtPlatform::setToolbarButtonHidden(int command, bool hidden) {
  if (QAction* action = impl_->toolbarAction(command)) action->setVisible(!hidden);
}

void QtPlatform::setToolbarButtonChecked(int command, bool checked) {
  QAction* action = impl_->toolbarAction(command);
  if (action == nullptr) return;
  if (action->actionGroup() == nullptr) {
    // A push button shown pressed stays so until the program releases it.
    impl_->pushButtonChecks[command] = checked;
    if (checked) action->setCheckable(true);
    action->setChecked(checked);
    if (!checked) action->setCheckable(false);
    return;
  }
  action->setChecked(checked);
}

int QtPlatform::toolbarHeight() { return impl_->toolbar.isNull() ? 0 : impl_->toolbar->height(); }

void QtPlatform::layoutToolbar() { impl_->placeToolbar(); }

// ---- board view --------------------------------------------------------------------

bool QtPlatform::createBoardView(std::string_view className, Rect area, BoardViewHandler& handler) {
  Impl& d = *impl_;
  if (d.window.isNull() || !d.boardView.isNull() || !d.windowClasses.contains(className)) return false;
  d.pixels->view.setBackground(d.window->palette().color(QPalette::Base).rgb());
  d.boardView = new BoardViewFrame(d.window->client(), d.pixels, handler);
  d.boardView->setGeometry(toQRect(area));
  d.boardView->show();
  return true;
}

void QtPlatform::moveBoardView(Rect area) {
  if (!impl_->boardView.isNull()) impl_->boardView->setGeometry(toQRect(area));
}

void QtPlatform::drawOnBoardView(const std::function<void(Surface&)>& draw) {
  Impl& d = *impl_;
  std::lock_guard lock(d.pixels->mutex);
  if (d.pixels->canvas == nullptr) return;
  // Only what changed is shown again: a step repaints its few cells.
  const Rect changed = d.pixels->view.draw(draw);
  if (changed == Rect{}) return;
  d.pixels->drawn += toQRect(changed);
  d.showDrawn();
}

// ---- dialogs -----------------------------------------------------------------------

MessageAnswer QtPlatform::messageBox(bool owned, std::string_view text, std::string_view title, MessageIcon icon,
                                     MessageButtons buttons) {
  if (!impl_->ensureApplication()) return MessageAnswer::Ok;
  return showMessageBox(owned ? impl_->window.data() : nullptr, text, title, icon, buttons);
}

bool QtPlatform::openFileDialog(const FileDialogOptions& options, std::string& path) {
  if (!impl_->ensureApplication()) return false;
  return runFileDialog(impl_->window.data(), false, options, path);
}

bool QtPlatform::saveFileDialog(const FileDialogOptions& options, std::string& path) {
  if (!impl_->ensureApplication()) return false;
  return runFileDialog(impl_->window.data(), true, options, path);
}

int QtPlatform::runModalDialog(const DialogTemplate& dialog, DialogProcedure& procedure) {
  if (!impl_->ensureApplication()) return 0;
  QPointer<TemplateDialog> shown = new TemplateDialog(impl_->window.data(), dialog, procedure);
  const int result = shown->run();
  delete shown.data();
  return result;
}

bool QtPlatform::runWithProgress(const ProgressDialogSetup& setup, const ProgressWork& work) {
  if (!impl_->ensureApplication()) return false;
  return runProgressDialog(impl_->window.data(), setup, work);
}

// ---- other services ----------------------------------------------------------------

void QtPlatform::playSound(const std::string& path) {
  Impl& d = *impl_;
  if (!d.onUiThread()) {
    // Only the user-interface thread touches Qt's objects.
    if (d.windowAlive() && d.dispatcher) {
      QMetaObject::invokeMethod(d.dispatcher.get(), [this, path] { playSound(path); }, Qt::QueuedConnection);
    }
    return;
  }
  if (!d.ensureApplication()) return;
  d.sound.play(fromPath(path));
}

OpenOutcome QtPlatform::openWithDefaultProgram(const std::string& path) {
  const QFileInfo file(fromPath(path));
  if (!file.isFile()) return OpenOutcome::NotFound;
  if (!impl_->ensureApplication()) return OpenOutcome::NotOpened;
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
  return opened ? OpenOutcome::Opened : OpenOutcome::NotOpened;
}

// ---- clipboard -----------------------------------------------------------------------

std::string QtPlatform::clipboardText() {
  if (!impl_->ensureApplication()) return {};
  return toProgramText(QGuiApplication::clipboard()->text());
}

void QtPlatform::setClipboardText(std::string_view text) {
  if (!impl_->ensureApplication()) return;
  QGuiApplication::clipboard()->setText(fromProgramText(text));
}

}  // namespace kistrel::platform
