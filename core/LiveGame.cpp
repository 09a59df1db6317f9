// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LiveGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kistrel {

namespace {

// Runs changes and reads of one shared game under a single mutex. A change is passed as a callable
// to change, which holds the lock while the record, the pusher and the mark of changed history
// slots are updated together, then checks them. Steps, undos and redos hand the pusher along,
// while replacing the game or painting a cell searches the grid again. The slot mark carries over
// between changes until the counts are taken.
void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "kistrel: live game check failed: %s\n", what);
  std::abort();
}

}  // namespace

LiveGame::LiveGame() { state_.reset(); }

// The mutex is not recursive, so the callable must work on the members directly and never call a
// public method that locks.
template <typename Change>
void LiveGame::change(Change&& apply) {
  std::lock_guard lock(mutex_);
  apply();
  checkInvariants();
}

// Keeps the lowest slot changed since the last count: after writes to slots 12 and then 11 the
// mark is 11, so slots 0 to 10 still stand as counted.
void LiveGame::lettersChangedFrom(int slot) { unchangedBelow_ = std::min(unchangedBelow_, slot); }

void LiveGame::findPusher() { pusher_ = state_.board.findPusher(); }

void LiveGame::step(char letter) {
  change([&] {
    const int before = state_.history.cursor;
    state_.moveToward(letter, pusher_);
    // A recorded step writes the slot after the old cursor.
    if (state_.history.cursor != before) lettersChangedFrom(state_.history.cursor);
  });
}

void LiveGame::undo() {
  change([&] { state_.undo(pusher_); });
}

void LiveGame::redo() {
  // A letter that does not replay only moves the end back: no slot changes.
  change([&] { state_.redo(pusher_); });
}

void LiveGame::restart() {
  change([&] {
    state_.restart(pusher_);
    lettersChangedFrom(0);  // the sentinel is written again
  });
}

bool LiveGame::isSolved() {
  bool solved = false;
  change([&] { solved = state_.isSolved(); });
  return solved;
}

void LiveGame::reset() {
  change([&] {
    state_.reset();
    pusher_.reset();  // a blank board has none
    lettersChangedFrom(0);
  });
}

void LiveGame::readPuzzle(const std::string& path) {
  // Read whole before it takes the game's place.
  GameState read{};
  read.reset();
  // The file is read into a local record without the lock, so other threads wait only for the copy
  // made in replace.
  read.readPuzzle(path);
  replace(read);
}

void LiveGame::replace(const GameState& game) {
  change([&] {
    state_ = game;
    findPusher();
    lettersChangedFrom(0);
  });
}

void LiveGame::setRedoTail(std::string_view letters) {
  change([&] {
    state_.history.replaceRedoTail(letters);
    lettersChangedFrom(state_.history.cursor + 1);
  });
}

void LiveGame::select(int row, int col) {
  change([&] {
    state_.selectedRow = row;
    state_.selectedCol = col;
  });
}

void LiveGame::clearSelection() {
  change([&] { state_.clearSelection(); });
}

void LiveGame::paintCell(int row, int col, char ch) {
  change([&] {
    state_.board.setCellInArea(row, col, ch);
    // A painted cell may add a pusher, paint one over, or come after the
    // one there was in the grid's order.
    findPusher();
  });
}

void LiveGame::setTitle(std::string_view text) {
  change([&] { state_.setTitle(text); });
}

void LiveGame::setAuthor(std::string_view text) {
  change([&] { state_.setAuthor(text); });
}

GameState LiveGame::snapshot() const {
  std::lock_guard lock(mutex_);
  return state_;
}

LiveGame::CountedSnapshot LiveGame::countedSnapshot() const {
  std::lock_guard lock(mutex_);
  return {state_, currentCounts()};
}

std::string LiveGame::title() const {
  std::lock_guard lock(mutex_);
  return std::string(state_.titleText());
}

std::string LiveGame::author() const {
  std::lock_guard lock(mutex_);
  return std::string(state_.authorText());
}

LegalityResult LiveGame::checkLegal() const {
  std::lock_guard lock(mutex_);
  return state_.board.checkLegal();
}

GameCounts LiveGame::currentCounts() const {
  const GameCounts counts = counts_.countsOf(state_, unchangedBelow_);
  // One past the last slot, 10000, marks every slot as counted; the next changed slot lowers it
  // through std::min. The caller must already hold the mutex.
  unchangedBelow_ = kHistoryBufferSize;
  return counts;
}

void LiveGame::checkInvariants() {
  if constexpr (!kChecksInvariants) return;
  const MoveHistory& history = state_.history;
  require(history.cursor >= 0 && history.cursor <= history.end && history.end <= kHistoryCapacity,
          "the cursor and the end lie within the history");
  require(pusher_ == state_.board.findPusher(), "the followed pusher is the grid's pusher");
  // A recount passes over the whole done part, so it runs only on changes 64, 128 and so on.
  // Taking the counts here also resets the slot mark.
  if (++changes_ % kRecountEvery == 0) {
    require(currentCounts() == CountGame(state_), "the kept counts equal a recount");
  }
}

}  // namespace kistrel
