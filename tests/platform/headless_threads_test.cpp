// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <thread>

#include "HeadlessFixture.h"

namespace kistrel::platform::headless_test {
namespace {

// Runs the message loop on the test thread while a worker draws and sends commands, then posts the
// close that ends the loop; the totals are read after the join, when nothing else is running.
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
