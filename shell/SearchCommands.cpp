// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "core/MoveLetters.h"
#include "shell/MenuState.h"
#include "shell/StepRunner.h"
#include "shell/ToolsCommands.h"
#include "shell/View.h"
#include "solver/Advice.h"

namespace kistrel {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using solver::Verdict;

// How often the progress dialog is told how far the search is and asked
// whether Cancel was pressed: often enough that Cancel stops the search well
// within a tenth of a second.
constexpr auto kReportInterval = std::chrono::milliseconds(20);
constexpr auto kProgressDelay = std::chrono::milliseconds(500);

std::string progressText(double seconds, std::uint64_t positions) {
  return "Searching: " + std::to_string(static_cast<long long>(seconds)) + " s, " + std::to_string(positions) +
         " positions";
}

// What a search from the position on the board came to, and whether the
// player cancelled it.
struct Search {
  bool cancelled = false;
  solver::SolveReport report;
};

// Searches from the position as it stands with kistrel-solve's limits. The
// search runs on a thread of its own while the desktop's progress service
// keeps the window drawn and, after half a second, shows the seconds and
// the positions searched with a Cancel button. Meanwhile the Tools items are
// grayed; nothing else can act, so the game is as it was when it returns.
Search searchFromHere(Program& program, std::string_view caption) {
  const Board board = program.game.snapshot().board;
  std::atomic<bool> cancel{false};
  std::atomic<double> seconds{0};
  std::atomic<std::uint64_t> positions{0};
  Search result;
  program.searching = true;
  UpdateMenuState(program, program.mode);
  const std::string firstText = progressText(0, 0);
  const platform::ProgressDialogSetup setup{caption, firstText, kProgressDelay};
  const bool cancelled = program.platform.runWithProgress(setup, [&](platform::ProgressReport& progress) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread searcher([&] {
      solver::PositionSearch search = program.searchLimits;
      search.cancel = &cancel;
      search.progress = [&](double s, std::uint64_t p) {
        seconds.store(s);
        positions.store(p);
      };
      result.report = solver::SearchFromPosition(board, search);
      std::lock_guard lock(mutex);
      done = true;
      ended.notify_all();
    });
    std::unique_lock lock(mutex);
    while (!ended.wait_for(lock, kReportInterval, [&] { return done; })) {
      if (!progress.report(progressText(seconds.load(), positions.load()))) cancel.store(true);
    }
    lock.unlock();
    searcher.join();
  });
  program.searching = false;
  UpdateMenuState(program, program.mode);
  result.cancelled = cancelled || result.report.verdict == Verdict::Cancelled;
  return result;
}

void tell(Program& program, const std::string& text) {
  program.platform.messageBox(true, text, "Kistrel", MessageIcon::Information, MessageButtons::Ok);
}

constexpr std::string_view kUnsolvable = "No solution from this position. Undo some moves.";

// The search's answer when it found no solution.
void tellWhyNot(Program& program, const solver::SolveReport& report, std::string_view notInTime) {
  switch (report.verdict) {
    case Verdict::NoSolution: tell(program, std::string(kUnsolvable)); return;
    case Verdict::Illegal: tell(program, std::string(legalityMessage(report.legality))); return;
    case Verdict::TooLong: tell(program, "Every solution from here is longer than a game can hold."); return;
    case Verdict::MemoryLimit: tell(program, "The search ran out of memory before it found a solution."); return;
    default: tell(program, std::string(notInTime)); return;
  }
}

}  // namespace

// The solution's first push is played as a click on its box's target would
// play it: the walk to the box and the push, counted and undoable as the
// player's own, its last step an ordinary step command.
void HintCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  const Search found = searchFromHere(program, "Hint");
  if (found.cancelled) return;
  if (found.report.verdict != Verdict::Solved) {
    tellWhyNot(program, found.report, "No hint found in time.");
    return;
  }
  const std::string& moves = found.report.moves;
  std::size_t push = 0;
  while (push < moves.size() && !isPushLetter(moves[push])) ++push;
  if (push == moves.size()) return;  // solved already: nothing to push
  RunSteps(program, WalkRun(moves.substr(0, push + 1)), AnimationTarget::MainWindow);
}

// The solution becomes the rest of the game after the cursor, to be stepped
// through with Redo and Fast Redo; the redo that reaches its end solves the
// puzzle and stores it as any solve does.
void SolveCommand(Program& program) {
  if (program.mode != AppMode::Game) return;
  const Search found = searchFromHere(program, "Solve");
  if (found.cancelled) return;
  const solver::SolveReport& report = found.report;
  if (report.verdict != Verdict::Solved) {
    tellWhyNot(program, report, "No solution found in time.");
    return;
  }
  if (program.game.snapshot().history.cursor + static_cast<int>(report.moves.size()) > kHistoryCapacity) {
    tell(program, "The solution found is longer than the rest of this game can hold.");
    return;
  }
  program.game.setRedoTail(report.moves);
  tell(program, "Solution found: " + std::to_string(report.moveCount) + " moves, " +
                    std::to_string(report.pushCount) + " pushes. Redo plays it.");
}

}  // namespace kistrel
