// SPDX-License-Identifier: GPL-3.0-or-later
// Fast Undo, Fast Redo and walks of more than 100 letters on the worker: the
// gate holds every other command off meanwhile, the last letter arrives on
// the user-interface thread as an ordinary command, a repaint never sees half
// a step, and the end of the program does not wait for the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/GatedDesktop.h"
#include "ProgramHarness.h"
#include "Puzzles.h"
#include "assist/SolutionFile.h"
#include "shell/StepRunner.h"

namespace kistrel::e2e {
namespace {

using test_support::GatedDesktop;

class Worker : public ::testing::Test {
 protected:
  Worker() { gate.attach(h.desktop()); }
  // A worker held at the gate would keep the harness from joining it.
  ~Worker() override { gate.openGate(); }

  void SetUp() override { h.start(); }

  void openCorridor(int walk, int pushes) {
    corridor = h.openCorridor(walk, pushes);
    ASSERT_EQ(h.program().mode, AppMode::Game);
  }
  // 101 letters played, one short of the solution: 97 walks and 4 pushes.
  void playLongGame() {
    openCorridor(97, 5);
    h.play(corridor.letters.substr(0, 101));
    ASSERT_EQ(h.cursor(), 101);
  }
  // Read under the game lock: a worker may be stepping.
  int cursor() { return h.program().game.snapshot().history.cursor; }
  bool onlyTheUserInterfaceThreadShowedBoxes() {
    const auto threads = gate.messageBoxThreads();
    return std::all_of(threads.begin(), threads.end(), [&](std::thread::id id) { return id == gate.uiThread(); });
  }

  GatedDesktop gate;
  ProgramHarness h{gate};
  Corridor corridor;
};

TEST_F(Worker, AFastUndoOf101LettersRunsOnTheWorkerWhileEveryOtherCommandWaits) {
  playLongGame();
  gate.closeGate();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  EXPECT_FALSE(h.program().isIdle());  // returned at once, the worker goes on
  ASSERT_TRUE(gate.waitForWorkerAtGate());
  ASSERT_EQ(cursor(), 100);  // its first step, held while it redraws

  for (KeyCode code : {KeyCode::F7, KeyCode::F8, KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right,
                       KeyCode::Backspace, KeyCode::Enter}) {
    h.press(code);
  }
  h.desktop().pressKey(ctrlKey('S'));
  for (int number : {command::Next, command::Last, command::ReOpen, command::Close, command::ModeEdit,
                     command::ModeGame, command::New}) {
    h.command(number);
  }
  EXPECT_EQ(cursor(), 100);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.statusTexts()[0], "101");  // the counters wait for the last command
  EXPECT_TRUE(h.newMessages().empty());

  gate.openGate();
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && h.statusTexts()[0] == "0"; }));
  EXPECT_EQ(cursor(), 0);
  EXPECT_EQ(gate.workerDraws(), 100);  // every step but the last, which was the Undo command's
  EXPECT_EQ(h.statusTexts(), (std::vector<std::string>{"0", "0", "0", "0", "Game Mode", "", "Box: 1", "Unsolved"}));
  EXPECT_TRUE(h.newMessages().empty());

  // And back in one jump: the same segment on the worker again.
  ASSERT_TRUE(h.press(KeyCode::Enter));
  EXPECT_FALSE(h.program().isIdle());
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && h.statusTexts()[0] == "101"; }));
  EXPECT_EQ(cursor(), 101);
  EXPECT_EQ(gate.workerDraws(), 200);
}

TEST_F(Worker, AFastRedoThatSolvesIsReportedByTheUserInterfaceThreadAndStartsTheReplay) {
  openCorridor(97, 4);
  ASSERT_EQ(corridor.letters.size(), 101u);
  const std::string stored = firstSolutionFile(corridor.letters);
  h.writePuzzle("corridor.slt", stored);
  // The solving tail, as Game mode from a replay leaves it.
  h.loadStoredSolution(SolutionCriterion::Moves);

  ASSERT_TRUE(h.press(KeyCode::Enter));
  EXPECT_FALSE(h.program().isIdle());
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().mode == AppMode::Replay; }));
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kUnchanged)});
  EXPECT_TRUE(onlyTheUserInterfaceThreadShowedBoxes());
  EXPECT_EQ(cursor(), 0);
  EXPECT_EQ(h.history(), corridor.letters);
  EXPECT_EQ(h.statusTexts()[4], "Replay Mode");
  EXPECT_EQ(h.statusTexts()[7], "101-4-1-1");
  EXPECT_EQ(h.readPuzzleFolder("corridor.slt"), stored);
}

TEST_F(Worker, AWalkWhoseLastStepSolvesEndsLikeAKeyboardSolve) {
  openCorridor(97, 4);
  h.writePuzzle("next.xsb", twoPushPuzzle("Next"));
  h.setWalk(corridor.letters);

  RunWalkPath(h.program());
  EXPECT_FALSE(h.program().isIdle());
  EXPECT_EQ(h.program().animationTarget, AnimationTarget::BoardView);
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().puzzlePath == h.puzzleFile("next.xsb"); }));
  EXPECT_TRUE(h.program().isIdle());
  EXPECT_EQ(textsOf(h.newMessages()), std::vector<std::string>{std::string(kCreated)});
  EXPECT_TRUE(onlyTheUserInterfaceThreadShowedBoxes());
  EXPECT_EQ(h.readPuzzleFolder("corridor.slt"),
            firstSolutionFile(corridor.letters));
  EXPECT_EQ(gate.workerDraws(), 100);
  EXPECT_EQ(h.program().mode, AppMode::Game);
  EXPECT_EQ(h.desktop().caption(), "Kistrel - [Next]");
  EXPECT_EQ(h.statusTexts()[0], "0");
}

TEST_F(Worker, AClickThatWalks101LettersRunsOnTheWorkerAndLaterClicksWait) {
  openCorridor(101, 1);
  GameState walked = h.program().game.snapshot();
  for (char letter : corridor.letters.substr(0, 101)) walked.moveToward(letter);
  const Position target = *walked.board.findPusher();

  gate.closeGate();
  ASSERT_TRUE(h.click(target.row, target.col));
  EXPECT_FALSE(h.program().isIdle());
  EXPECT_EQ(h.program().animationTarget, AnimationTarget::BoardView);
  ASSERT_TRUE(gate.waitForWorkerAtGate());
  // Clicks of either button do nothing while it walks.
  h.click(2, 2);
  h.rightClick(2, 2);
  EXPECT_EQ(cursor(), 1);
  EXPECT_TRUE(h.desktop().soundsPlayed().empty());

  gate.openGate();
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && h.statusTexts()[0] == "101"; }));
  EXPECT_EQ(h.history(), corridor.letters.substr(0, 101));
  EXPECT_EQ(gate.workerDraws(), 100);
  EXPECT_TRUE(h.newMessages().empty());
}

// The user goes on clicking and pressing keys while a long walk runs: all of
// it waits in the queue, and none of it has any effect, before the walk's
// own last step or after it.
TEST_F(Worker, ClicksAndKeysQueuedDuringAWalkAreDroppedAndTheLastStepIsTheWalks) {
  openCorridor(120, 1);
  const std::string walk = corridor.letters.substr(0, 120);
  GameState walked = h.program().game.snapshot();
  for (char letter : walk) walked.moveToward(letter);
  const Position target = *walked.board.findPusher();
  // The box lies one cell on in the direction of the first push, its
  // destination one further.
  walked.moveToward(corridor.letters[120]);
  const Position box = *walked.board.findPusher();
  const Position destination{2 * box.row - target.row, 2 * box.col - target.col};

  gate.closeGate();
  ASSERT_TRUE(h.click(target.row, target.col));
  ASSERT_TRUE(gate.waitForWorkerAtGate());
  HeadlessPlatform& desktop = h.desktop();
  desktop.post([&] { h.click(target.row, target.col); });  // the second click of a double-click
  desktop.post([&] { h.click(box.row, box.col); });        // select the box,
  desktop.post([&] { h.click(destination.row, destination.col); });  // and push it home
  desktop.post([&] { h.rightClick(2, 3); });               // Fast Undo
  desktop.post([&] { h.click(2, 2); });                    // a walk back to the start
  for (KeyCode code : {KeyCode::F7, KeyCode::Backspace, KeyCode::Enter, KeyCode::Right, KeyCode::Down}) {
    desktop.postKey(key(code));
  }
  gate.openGate();
  // Everything queued is still waiting when the worker hands its end over.
  ASSERT_TRUE(gate.waitForHandOver());

  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && desktop.queuedEvents() == 0; }));
  EXPECT_EQ(h.history(), walk);
  EXPECT_EQ(h.statusTexts()[0], "120");
  EXPECT_EQ(h.statusTexts()[1], "0");  // no push
  EXPECT_FALSE(h.program().game.snapshot().hasSelection());
  EXPECT_TRUE(desktop.soundsPlayed().empty());
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Worker, RepaintsDuringTheWorkersStepsNeverSeeHalfAStep) {
  playLongGame();
  // Where the pusher stands after each number of letters.
  std::vector<Position> pusherAt;
  GameState replay = h.program().game.snapshot();
  replay.restart();
  for (char letter : corridor.letters.substr(0, 101)) {
    pusherAt.push_back(*replay.board.findPusher());
    replay.moveToward(letter);
  }
  pusherAt.push_back(*replay.board.findPusher());

  // A paint and a look at the state, as the board view's paint takes it.
  const auto look = [&] {
    h.desktop().paintBoardView();
    const GameState seen = h.program().game.snapshot();
    const auto pusher = seen.board.findPusher();
    ASSERT_TRUE(pusher.has_value());
    ASSERT_EQ(*pusher, pusherAt[static_cast<std::size_t>(seen.history.cursor)]) << "at " << seen.history.cursor;
    ASSERT_EQ(seen.boxCount(), 1);
  };

  // Once with the worker surely in the middle, then as often as it lets us.
  gate.closeGate();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  ASSERT_TRUE(gate.waitForWorkerAtGate());
  look();
  gate.openGate();
  while (!gate.handedOver()) look();
  ASSERT_TRUE(h.pumpUntil([&] { return h.program().isIdle() && h.statusTexts()[0] == "0"; }));
  EXPECT_EQ(cursor(), 0);
  // The last paint shows the start position, walls and all.
  h.desktop().paintBoardView();
  EXPECT_TRUE(h.cellShowsTile(2, 2, tile::Pusher));
}

TEST_F(Worker, ExitWhileTheWorkerStepsEndsTheRunAtOnce) {
  playLongGame();
  gate.closeGate();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  ASSERT_TRUE(gate.waitForWorkerAtGate());

  ASSERT_TRUE(h.clickMenu(command::Exit));
  EXPECT_EQ(RunMessageLoop(h.program()), 0);  // not held up by the worker
  EXPECT_TRUE(h.desktop().mainWindowDestroyed());
  EXPECT_EQ(h.home().read("app/cfg.ini"), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");

  // Let go, the worker finds the window gone: no more steps, nothing sent.
  gate.openGate();
  h.program().joinWorker();
  EXPECT_EQ(cursor(), 100);
  EXPECT_EQ(gate.workerDraws(), 1);
  EXPECT_TRUE(h.program().isIdle());
  EXPECT_TRUE(h.newMessages().empty());
}

TEST_F(Worker, ClosingTheWindowWhileTheLastCommandWaitsDeliversNothing) {
  playLongGame();
  ASSERT_TRUE(h.press(KeyCode::Backspace));
  // All steps but the last are done without the user-interface thread; the
  // Undo then waits in the queue for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (h.desktop().queuedEvents() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(h.desktop().queuedEvents(), 1);

  h.desktop().requestClose();
  h.program().joinWorker();  // its send came back undelivered
  EXPECT_TRUE(h.desktop().mainWindowDestroyed());
  EXPECT_EQ(cursor(), 1);
  EXPECT_EQ(h.statusTexts()[0], "101");
  EXPECT_EQ(RunMessageLoop(h.program()), 0);
  EXPECT_TRUE(h.newMessages().empty());
}

}  // namespace
}  // namespace kistrel::e2e
