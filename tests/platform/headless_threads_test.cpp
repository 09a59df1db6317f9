#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "HeadlessFixture.h"

namespace kistrel::platform::headless_test {
namespace {

using namespace std::chrono_literals;

TEST_F(HeadlessDesktop, ACommandFromAnotherThreadWaitsUntilTheInterfaceThreadHandledIt) {
  std::atomic<bool> returned{false};
  auto sent = std::async(std::launch::async, [&] {
    const bool delivered = desktop.sendCommand(kUp);
    returned = true;
    return delivered;
  });
  // Nothing arrives until the interface thread works off its queue.
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(window.commands.empty());

  window.onEachCommand = [&](int) { EXPECT_FALSE(returned) << "the sender went on before the command was handled"; };
  ASSERT_TRUE(desktop.pumpUntil([&] { return !window.commands.empty(); }, 5s));
  EXPECT_TRUE(sent.get());
  EXPECT_EQ(window.commands, (std::vector<int>{kUp}));
  EXPECT_EQ(window.commandThread, std::this_thread::get_id());
}

TEST_F(HeadlessDesktop, AWaitingSenderIsWokenWithFalseWhenTheWindowGoes) {
  auto sent = std::async(std::launch::async, [&] { return desktop.sendCommand(kUp); });
  // Wait until the command is queued, without delivering it.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (desktop.queuedEvents() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(desktop.queuedEvents(), 1);
  desktop.destroyMainWindow();
  ASSERT_EQ(sent.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(sent.get());
  desktop.processEvents();
  EXPECT_TRUE(window.commands.empty());

  // Once the window is gone a sender does not wait at all.
  EXPECT_FALSE(std::async(std::launch::async, [&] { return desktop.sendCommand(kUp); }).get());
}

// The program may wait for its worker while the window goes away; the worker
// may be blocked handing over its last command just then.
TEST_F(HeadlessDesktop, ADestroyHandlerCanWaitForAWorkerThatIsSendingACommand) {
  auto sent = std::async(std::launch::async, [&] { return desktop.sendCommand(kUp); });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (desktop.queuedEvents() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(desktop.queuedEvents(), 1);

  std::future_status waited = std::future_status::deferred;
  window.onDestroyed = [&] { waited = sent.wait_for(5s); };
  desktop.destroyMainWindow();
  ASSERT_EQ(waited, std::future_status::ready) << "the worker was still waiting for its command";
  EXPECT_FALSE(sent.get());
  desktop.processEvents();
  EXPECT_TRUE(window.commands.empty());
}

TEST_F(HeadlessDesktop, TheLoopDeliversCommandsOfAWorkerUntilAClose) {
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      desktop.drawOnBoardView([](Surface&) {});
      EXPECT_TRUE(desktop.sendCommand(kUp));
    }
    desktop.postCloseRequest();
  });
  EXPECT_EQ(desktop.runMessageLoop(kAccelerators), 7);
  worker.join();
  EXPECT_EQ(window.commands.size(), 50u);
  EXPECT_EQ(desktop.boardViewDrawCount(), 50);
}

}  // namespace
}  // namespace kistrel::platform::headless_test
