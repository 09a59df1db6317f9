// SPDX-License-Identifier: GPL-3.0-or-later
// The live game's lock: snapshots taken on one thread while another changes
// the game never show half a change.
#include "core/LiveGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/BoardText.h"

namespace kistrel {
namespace {

// A box pushed right and taken back, over and over, as a worker would step;
// every snapshot meanwhile holds one of the two whole positions, its history
// telling which, and its counts agree.
TEST(LiveGameThreads, SnapshotsNeverShowHalfAStep) {
  LiveGame live;
  GameState game{};
  game.reset();
  game.board = test_support::boardFrom({"######", "#@$  #", "######"});
  live.replace(game);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 20000; ++i) {
      live.step('r');
      live.undo();
    }
    done.store(true);
  });
  int seen = 0;
  while (!done.load() || seen == 0) {
    const LiveGame::CountedSnapshot shown = live.countedSnapshot();
    const bool pushed = shown.game.history.cursor == 1;
    ASSERT_EQ(shown.game.cell(2, 2), pushed ? ' ' : '@');
    ASSERT_EQ(shown.game.cell(2, 3), pushed ? '@' : '$');
    ASSERT_EQ(shown.game.cell(2, 4), pushed ? '$' : ' ');
    ASSERT_EQ(shown.counts.pushes, pushed ? 1 : 0);
    ++seen;
  }
  worker.join();
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace kistrel
