// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop layer's contract, written once and run against every backend:
// what the program relies on and what a user sees, whatever the toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Backend.h"
#include "HeadlessBackend.h"
#if defined(KISTREL_CONTRACT_WITH_QT)
#include "QtBackend.h"
#endif

namespace kistrel::contract {
namespace {

using platform::ControlKind;
using platform::DialogContext;
using platform::DialogControl;
using platform::DialogProcedure;
using platform::DialogTemplate;
using platform::Image;
using platform::KeyCode;

struct NamedBackend {
  const char* name;
  BackendFactory make;
};

void PrintTo(const NamedBackend& backend, std::ostream* out) { *out << backend.name; }

Key ctrl(char letter) { return Key{KeyCode::Letter, letter, true, false, false}; }
Key plain(KeyCode code) { return Key{code, 0, false, false, false}; }

Image solid(int width, int height, std::uint32_t colour) {
  return Image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

constexpr Rect kView{0, 26, 200, 126};

class Contract : public ::testing::TestWithParam<NamedBackend> {
 protected:
  void SetUp() override {
    backend = GetParam().make();
    backend->open(window, kView);
  }
  void TearDown() override {
    if (worker.joinable()) worker.join();
  }
  platform::Platform& desktop() { return backend->desktop(); }

  NotingWindow window;
  std::unique_ptr<Backend> backend;
  std::thread worker;
};

TEST_P(Contract, KeysGoThroughTheAcceleratorTableUnlessTheirItemIsGrayed) {
  backend->pressKey(ctrl('O'));
  backend->pressKey(plain(KeyCode::Up));
  backend->pressKey(ctrl('M'));  // no menu item: never grayed
  backend->pressKey(Key{KeyCode::Letter, 'O', true, true, false});  // Shift as well: another key
  backend->pressKey(Key{KeyCode::Letter, 'O', false, false, false});
  desktop().setMenuItemEnabled(kRestart, false);
  EXPECT_FALSE(backend->menuEnabled(kRestart));
  backend->pressKey(ctrl('S'));
  desktop().setMenuItemEnabled(kRestart, true);
  backend->pressKey(ctrl('S'));
  backend->pressKey(plain(KeyCode::F7));  // not in the table
  EXPECT_EQ(window.commands, (std::vector<int>{kOpen, kUp, kUnlisted, kRestart}));
}

TEST_P(Contract, ShiftAndTheFunctionKeysAreKeysOfTheirOwn) {
  backend->pressKey(Key{KeyCode::Letter, 'S', true, true, false});
  backend->pressKey(ctrl('S'));
  backend->pressKey(plain(KeyCode::F5));
  backend->pressKey(plain(KeyCode::F4));  // not in the table
  backend->pressKey(Key{KeyCode::F5, 0, false, true, false});
  EXPECT_EQ(window.commands, (std::vector<int>{kModeEdit, kRestart, kModeGame}));
}

TEST_P(Contract, ACheckMarkIsTheProgramsWhateverTheUserClicks) {
  desktop().setMenuItemChecked(kRestart, true);
  EXPECT_TRUE(backend->menuChecked(kRestart));
  backend->clickMenu(kRestart);
  EXPECT_TRUE(backend->menuChecked(kRestart));
  desktop().setMenuItemChecked(kRestart, false);
  backend->clickMenu(kRestart);
  EXPECT_FALSE(backend->menuChecked(kRestart));
  EXPECT_EQ(window.commands, (std::vector<int>{kRestart, kRestart}));
}

TEST_P(Contract, TheClipboardCarriesTextBothWays) {
  desktop().setClipboardText("#####\n#@$.#\n#####\nTitle: Caf\xC3\xA9\n");
  EXPECT_EQ(backend->pasteElsewhere(), "#####\n#@$.#\n#####\nTitle: Caf\xC3\xA9\n");
  backend->copyElsewhere("uuRRdd");
  EXPECT_EQ(desktop().clipboardText(), "uuRRdd");
  backend->copyElsewhere("");
  EXPECT_EQ(desktop().clipboardText(), "");
}

TEST_P(Contract, AGrayedMenuItemSendsNothingWhenClicked) {
  desktop().setMenuItemEnabled(kRestart, false);
  backend->clickMenu(kRestart);
  desktop().setMenuItemEnabled(kRestart, true);
  backend->clickMenu(kRestart);
  backend->clickMenu(kToolB);
  EXPECT_EQ(window.commands, (std::vector<int>{kRestart, kToolB}));
}

TEST_P(Contract, ARadioMarkStaysInsideItsRunOfItems) {
  desktop().checkMenuRadioItem(kModeGame, kModeEdit, kModeEdit);
  EXPECT_TRUE(backend->menuChecked(kModeEdit));
  EXPECT_FALSE(backend->menuChecked(kModeGame));
  desktop().checkMenuRadioItem(kModeGame, kModeEdit, kModeGame);
  EXPECT_TRUE(backend->menuChecked(kModeGame));
  EXPECT_FALSE(backend->menuChecked(kModeEdit));

  // A run across a separator is one group.
  desktop().checkMenuRadioItem(kToolA, kToolC, kToolC);
  EXPECT_TRUE(backend->menuChecked(kToolC));
  // Not a run, or a mark outside it: nothing changes.
  desktop().checkMenuRadioItem(kToolC, kToolA, kToolA);
  desktop().checkMenuRadioItem(kToolA, kToolB, kToolC);
  desktop().checkMenuRadioItem(kToolA, kModeEdit, kToolA);
  EXPECT_FALSE(backend->menuChecked(kToolA));
  EXPECT_FALSE(backend->menuChecked(kToolB));
  EXPECT_TRUE(backend->menuChecked(kToolC));
  EXPECT_TRUE(backend->menuChecked(kModeGame));
}

TEST_P(Contract, ToolbarButtonsOfACheckGroupGoDownOneAtATime) {
  EXPECT_TRUE(backend->clickToolbar(kToolA));
  EXPECT_TRUE(backend->clickToolbar(kToolC));
  EXPECT_TRUE(backend->clickToolbar(kToolC));  // pressing the one down keeps it down
  EXPECT_TRUE(backend->toolbarChecked(kToolC));
  EXPECT_FALSE(backend->toolbarChecked(kToolA));
  desktop().setToolbarButtonChecked(kToolB, true);
  EXPECT_TRUE(backend->toolbarChecked(kToolB));
  EXPECT_FALSE(backend->toolbarChecked(kToolC));

  // Disabled and hidden buttons send nothing.
  desktop().setToolbarButtonEnabled(kOpen, false);
  desktop().setToolbarButtonHidden(kToolA, true);
  backend->pumpUntil([] { return true; });
  EXPECT_FALSE(backend->clickToolbar(kOpen));
  EXPECT_FALSE(backend->clickToolbar(kToolA));
  EXPECT_FALSE(backend->clickToolbar(0));  // a separator
  desktop().setToolbarButtonEnabled(kOpen, true);
  EXPECT_TRUE(backend->clickToolbar(kOpen));
  EXPECT_EQ(window.commands, (std::vector<int>{kToolA, kToolC, kToolC, kOpen}));
}

TEST_P(Contract, TheStatusBarHasItsPartsAndTheirTexts) {
  EXPECT_EQ(backend->statusEdges(), (std::vector<int>{40, 80, 160, -1}));
  desktop().setStatusText(0, "12");
  desktop().setStatusText(3, "Box: 4");
  desktop().setStatusText(4, "no such part");
  desktop().setStatusText(-1, "nor this");
  EXPECT_EQ(backend->statusText(0), "12");
  EXPECT_EQ(backend->statusText(1), "");
  EXPECT_EQ(backend->statusText(3), "Box: 4");
  EXPECT_EQ(backend->statusText(4), "");
}

TEST_P(Contract, TheCaptionIsShownAsWritten) {
  for (const char* caption : {"Kistrel", "Kistrel - [A [*] title]", "Kistrel - [Caf\xC3\xA9]", "Kistrel - []"}) {
    desktop().setCaption(caption);
    EXPECT_EQ(backend->shownCaption(), caption);
  }
}

TEST_P(Contract, MessageBoxesShowTheirTextTitleIconAndButtonsAndAnswer) {
  struct Case {
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer pressed;
  };
  const Case cases[] = {
      {MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok},
      {MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Cancel},  // OK alone answers OK
      {MessageIcon::Exclamation, MessageButtons::OkCancel, MessageAnswer::Ok},
      {MessageIcon::Stop, MessageButtons::OkCancel, MessageAnswer::Cancel},
  };
  for (const Case& c : cases) {
    backend->answerNextBox(c.pressed);
    const MessageAnswer answer = desktop().messageBox(true, "Save it now?", "Confirm", c.icon, c.buttons);
    EXPECT_EQ(answer, c.buttons == MessageButtons::Ok ? MessageAnswer::Ok : c.pressed);
    const ShownBox shown = backend->lastBox();
    EXPECT_EQ(shown.text, "Save it now?");
    EXPECT_EQ(shown.title, "Confirm");
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.buttons, c.buttons);
  }
}

// A field first (where the focus goes), then an OK that is not the default
// and the default one.
constexpr DialogControl kDialogControls[] = {
    {10, ControlKind::Edit, "", 5, 5, 80, 12},
    {1, ControlKind::Button, "OK", 5, 25, 30, 12},
    {5, ControlKind::DefaultButton, "Go", 45, 25, 30, 12},
};
constexpr DialogTemplate kDialog{900, "Contract", 100, 50, "Verdana", 10, kDialogControls};

struct NotingProcedure final : DialogProcedure {
  void onInit(DialogContext&) override {}
  void onCommand(DialogContext& dialog, int control) override {
    commands.push_back(control);
    if (control == 5) dialog.endDialog(1);
  }
  void onClose(DialogContext& dialog) override {
    ++closes;
    dialog.endDialog(0);
  }
  std::vector<int> commands;
  int closes = 0;
};

TEST_P(Contract, EnterPressesTheDefaultButtonAndEscapeSendsTheCancelCommand) {
  NotingProcedure procedure;
  backend->keysForNextDialog({DialogKey::Escape, DialogKey::Enter});
  EXPECT_EQ(desktop().runModalDialog(kDialog, procedure), 1);
  EXPECT_EQ(procedure.commands, (std::vector<int>{DialogProcedure::kCancelCommand, 5}));
  backend->keysForNextDialog({DialogKey::Escape, DialogKey::CloseBox});
  EXPECT_EQ(desktop().runModalDialog(kDialog, procedure), 0);
  EXPECT_EQ(procedure.closes, 1);
}

TEST_P(Contract, AWorkersCommandIsHandledOnTheInterfaceThreadWhileTheWorkerWaits) {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::atomic<bool> answered{false};
  std::atomic<bool> delivered{false};
  bool senderWaited = false;
  window.onEachCommand = [&](int) { senderWaited = !answered; };
  worker = std::thread([&] {
    delivered = desktop().sendCommand(kOpen);
    answered = true;
  });
  ASSERT_TRUE(backend->pumpUntil([&] { return answered.load(); }));
  EXPECT_TRUE(delivered);
  EXPECT_TRUE(senderWaited) << "the sender went on before its command was handled";
  ASSERT_EQ(window.commands, std::vector<int>{kOpen});
  EXPECT_EQ(window.commandThreads[0], interfaceThread);

  // Sent on the interface thread itself, the command is handled at once.
  EXPECT_TRUE(desktop().sendCommand(kRestart));
  EXPECT_EQ(window.commands, (std::vector<int>{kOpen, kRestart}));
}

// A worker's task runs as its commands are delivered, behind the keys that
// were waiting before it: those are handled first.
TEST_P(Contract, AWorkersTaskRunsOnTheInterfaceThreadBehindTheInputBeforeIt) {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::vector<std::string> handled;
  std::thread::id taskThread;
  std::atomic<bool> answered{false};
  std::atomic<bool> ran{false};
  bool senderWaited = false;
  window.onEachCommand = [&](int command) { handled.push_back(std::to_string(command)); };
  backend->queueKey(plain(KeyCode::Up));
  worker = std::thread([&] {
    ran = desktop().sendTask([&] {
      handled.push_back("task");
      taskThread = std::this_thread::get_id();
      senderWaited = !answered;
    });
    answered = true;
  });
  ASSERT_TRUE(backend->pumpUntil([&] { return answered.load(); }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(senderWaited) << "the sender went on before its task had run";
  EXPECT_EQ(handled, (std::vector<std::string>{std::to_string(kUp), "task"}));
  EXPECT_EQ(taskThread, interfaceThread);

  // On the interface thread itself the task runs at once.
  EXPECT_TRUE(desktop().sendTask([&] { handled.push_back("at once"); }));
  EXPECT_EQ(handled.back(), "at once");
}

TEST_P(Contract, OnceTheWindowGoesAWorkersCommandsAreRefusedAlsoOneAlreadyWaiting) {
  // The handler waits for the worker, which is blocked in its send: the
  // destruction lets it go with false rather than wait for it forever.
  std::promise<void> sending;
  std::atomic<bool> delivered{true};
  worker = std::thread([&] {
    sending.set_value();
    delivered = desktop().sendCommand(kOpen);
  });
  sending.get_future().wait();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // well inside its send
  window.onDestroyed = [&] { worker.join(); };
  desktop().destroyMainWindow();
  EXPECT_FALSE(delivered);
  EXPECT_EQ(window.destroys, 1);
  EXPECT_TRUE(window.commands.empty());
  // And later ones are refused at once.
  bool later = true;
  std::thread([&] { later = desktop().sendCommand(kRestart); }).join();
  EXPECT_FALSE(later);
  EXPECT_FALSE(desktop().sendCommand(kRestart));
  bool ran = false;
  std::thread([&] { later = desktop().sendTask([&] { ran = true; }); }).join();
  EXPECT_FALSE(later);
  EXPECT_FALSE(desktop().sendTask([&] { ran = true; }));
  EXPECT_FALSE(ran);
  bool drawn = false;
  desktop().drawOnBoardView([&](platform::Surface&) { drawn = true; });
  backend->pumpUntil([] { return true; });
  EXPECT_TRUE(window.commands.empty());
  EXPECT_FALSE(drawn) << "no view to draw on";
}

TEST_P(Contract, TheBoardViewDrawsInsideItsEdgeAndKeepsItsPixels) {
  // The client area lies inside the view's sunken edge of two pixels.
  EXPECT_EQ(backend->viewClient(), (Rect{0, 0, 196, 96}));

  // Drawn from another thread, outside the paint cycle: shown as drawn,
  // clipped to the view.
  std::thread([&] {
    desktop().drawOnBoardView([](platform::Surface& surface) {
      surface.copyImage(solid(16, 16, 0x336699), 0, 0, 16, 16, 0, 0);
      surface.copyImage(solid(16, 16, 0x336699), 0, 0, 16, 16, 188, 88);
    });
  }).join();
  ASSERT_TRUE(backend->pumpUntil([&] { return backend->viewPixel(195, 95) == 0x336699u; }));
  EXPECT_EQ(backend->viewPixel(0, 0), 0x336699u);
  EXPECT_EQ(backend->viewPixel(40, 40), backend->viewBackground());

  // A bigger view keeps what stays in sight; the rest is background.
  desktop().moveBoardView(Rect{0, 26, 300, 200});
  ASSERT_TRUE(backend->pumpUntil([&] { return backend->viewClient() == Rect{0, 0, 296, 170}; }));
  EXPECT_EQ(backend->viewPixel(15, 15), 0x336699u);
  EXPECT_EQ(backend->viewPixel(250, 150), backend->viewBackground());

  // A paint cycle: its region is filled with the background, then drawn by
  // the handler, and nothing outside it changes.
  window.paint = [](platform::Surface& surface) { surface.copyImage(solid(64, 64, 0x994422), 0, 0, 64, 64, 0, 0); };
  backend->exposeView(Rect{8, 8, 24, 24});
  EXPECT_EQ(backend->viewPixel(10, 10), 0x994422u);
  EXPECT_EQ(backend->viewPixel(4, 4), 0x336699u);
  EXPECT_EQ(backend->viewPixel(30, 30), backend->viewBackground());
  window.paint = nullptr;
  backend->exposeView(Rect{0, 0, 4, 4});
  EXPECT_EQ(backend->viewPixel(2, 2), backend->viewBackground());
}

TEST_P(Contract, TheBoardViewEnlargesCopiesFillsWithItsBackgroundAndKnowsItsSize) {
  Image two{2, 1, {0x112233, 0x445566}};
  Rect bounds;
  desktop().drawOnBoardView([&](platform::Surface& surface) {
    bounds = surface.bounds();
    surface.copyImage(solid(40, 40, 0x336699), 0, 0, 40, 40, 0, 0);
    // Each source pixel a square of three; the part past the view is clipped.
    surface.copyImageScaled(two, 0, 0, 2, 1, 10, 10, 3);
    surface.copyImageScaled(two, 0, 0, 2, 1, 193, 50, 3);
    surface.fillBackground(Rect{30, 30, 36, 36});
  });
  EXPECT_EQ(bounds, (Rect{0, 0, 196, 96}));
  ASSERT_TRUE(backend->pumpUntil([&] { return backend->viewPixel(15, 12) == 0x445566u; }));
  EXPECT_EQ(backend->viewPixel(10, 10), 0x112233u);
  EXPECT_EQ(backend->viewPixel(12, 12), 0x112233u);
  EXPECT_EQ(backend->viewPixel(13, 10), 0x445566u);
  EXPECT_EQ(backend->viewPixel(16, 13), 0x336699u);
  EXPECT_EQ(backend->viewPixel(195, 52), 0x112233u);
  EXPECT_EQ(backend->viewPixel(30, 30), backend->viewBackground());
  EXPECT_EQ(backend->viewPixel(35, 35), backend->viewBackground());
  EXPECT_EQ(backend->viewPixel(36, 36), 0x336699u);
  EXPECT_EQ(backend->viewPixel(29, 29), 0x336699u);
}

// Long work runs on a thread of its own while the user-interface thread
// shows its reports; Cancel is answered at the next report, and the work
// ends when it will, the dialog with it.
TEST_P(Contract, LongWorkRunsOnItsOwnThreadUnderAProgressDialogThatCancels) {
  const std::thread::id interfaceThread = std::this_thread::get_id();
  std::thread::id workThread = interfaceThread;
  int reports = 0;
  bool stoppedByCancel = false;
  backend->cancelProgressWhenItShows(3);
  const bool cancelled = desktop().runWithProgress({"Work", "0", std::chrono::milliseconds(0)},
                                                   [&](platform::ProgressReport& progress) {
    workThread = std::this_thread::get_id();
    // Reports 1, 2 and 3, then 3 again while the user is slow to see it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
      reports = std::min(reports + 1, 3);
      if (!progress.report(std::to_string(reports))) {
        stoppedByCancel = true;
        return;
      }
      if (reports == 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(stoppedByCancel);
  EXPECT_EQ(reports, 3);
  EXPECT_NE(workThread, interfaceThread);

  // Work that nobody cancels ends the same way, with no Cancel to report.
  bool ran = false;
  EXPECT_FALSE(desktop().runWithProgress({"Work", "", std::chrono::milliseconds(0)},
                                         [&](platform::ProgressReport& progress) { ran = progress.report("1"); }));
  EXPECT_TRUE(ran);
}

NamedBackend kBackends[] = {
    {"headless", [] { return std::unique_ptr<Backend>(new HeadlessBackend); }},
#if defined(KISTREL_CONTRACT_WITH_QT)
    {"qt", [] { return std::unique_ptr<Backend>(new QtBackend); }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Backends, Contract, ::testing::ValuesIn(kBackends),
                         [](const ::testing::TestParamInfo<NamedBackend>& info) { return info.param.name; });

#if defined(KISTREL_CONTRACT_WITH_QT)
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new qttest::OffscreenApplication);
#endif

}  // namespace
}  // namespace kistrel::contract
