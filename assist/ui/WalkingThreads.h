#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>

#include "core/GameState.h"

// The worker threads that animate long fast jumps and long mouse walks. Each
// performs every letter but the last on the live game state, repainting from a
// copy after each, then opens the input gate and hands the last letter to the
// user-interface thread as an ordinary command, so that the counters, the
// solve detection and the solution file update always run there.
namespace kistrel {

// Values of the input gate the workers share with the user-interface thread.
inline constexpr int kInputIdle = 1;
inline constexpr int kInputAnimating = 2;

// Longest jump or walk still performed in place; longer ones go to a worker.
inline constexpr int kInPlaceStepLimit = 100;

// What a worker may touch of the program. The shell builds it; the worker
// needs nothing else.
struct WorkerLink {
  GameState& game;
  // Held around each step together with the copy taken right after it, so
  // a repaint on another thread never reads half a step.
  std::mutex& gameMutex;
  std::atomic<int>& inputState;
  // Set when the main window goes away: the worker ends at its next step and
  // sends nothing more.
  const std::atomic<bool>& stopWorker;
  // Repaints the whole board from the copy taken right after a step.
  std::function<void(const GameState& snapshot)> redraw;
  // Delivers a command to the main window and waits until it was handled;
  // false when the window is gone.
  std::function<bool(int command)> sendCommand;
};

// The step command of a walk letter's direction (either case), 0 for any
// other letter.
int StepCommandFor(char letter);

// Counts the segment again on the live state, redoes all of it but the last
// letter, then sends Redo for that one (also when nothing is left to redo).
void FastRedoThread(const WorkerLink& link);
// The same backwards with Undo.
void FastUndoThread(const WorkerLink& link);
// Performs every letter of the walk but the last, then sends the step
// command of the last letter; a last letter of no direction sends nothing.
void WalkThread(const WorkerLink& link, std::string_view letters);

}  // namespace kistrel
