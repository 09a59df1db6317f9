// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HistoryCounts.h"

#include <algorithm>
#include <cstring>

#include "core/MoveLetters.h"

namespace kistrel {

namespace {

// How many leading characters of a and b agree, out of n: whole blocks are
// compared at memory speed, then the block that differs character by
// character.
int commonPrefix(const char* a, const char* b, int n) {
  constexpr int kBlock = 256;
  int same = 0;
  while (same + kBlock <= n && std::memcmp(a + same, b + same, kBlock) == 0) same += kBlock;
  while (same < n && a[same] == b[same]) ++same;
  return same;
}

}  // namespace

GameCounts CountGame(const GameState& game) {
  return {game.history.moveCount(), game.history.pushCount(), game.history.lineCount(), game.boxChangeCount()};
}

HistoryCounts::HistoryCounts() : letters_(kHistoryBufferSize, '\0'), entries_(kHistoryBufferSize, Entry{}) {}

void HistoryCounts::catchUp(const MoveHistory& history, int cursor, int unchangedBelow) {
  // Slot 0 takes part: the first push line compares slot 1 with it.
  int keep = -1;  // the last slot whose letter and those before it stay
  if (known_ >= 0) {
    const int checked = std::min(known_, cursor) + 1;
    const int trusted = std::clamp(unchangedBelow, 0, checked);
    keep = trusted + commonPrefix(letters_.data() + trusted, history.letters + trusted, checked - trusted) - 1;
  }
  if (keep < 0) {
    letters_[0] = history.letters[0];
    entries_[0] = Entry{};
    keep = 0;
  }
  // The letters the own board stepped after `keep` go back in reverse; each
  // was stepped as it reads, so taking it back restores the board exactly.
  for (; stepped_ > keep; --stepped_) board_.unstep(letters_[static_cast<std::size_t>(stepped_)]);
  countFrom(history.letters, keep, cursor);
}

void HistoryCounts::countFrom(const char* letters, int from, int cursor) {
  for (int slot = from + 1; slot <= cursor; ++slot) {
    const char letter = letters[slot];
    const Entry& before = entries_[static_cast<std::size_t>(slot - 1)];
    Entry after = before;
    if (isPushLetter(letter)) {
      ++after.pushes;
      if (letter != letters[slot - 1]) ++after.lines;
    }
    // A letter that does not step as it reads leaves the own board after the
    // letters it could follow.
    if (stepped_ == slot - 1 && board_.replay(letter)) {
      stepped_ = slot;
      if (isPushLetter(letter) && after.runs.startsRun(letter, *board_.pusher())) ++after.boxChanges;
    }
    entries_[static_cast<std::size_t>(slot)] = after;
    letters_[static_cast<std::size_t>(slot)] = letter;
  }
  known_ = cursor;
}

void HistoryCounts::restartFrom(const GameState& game, int cursor) {
  board_ = ScratchBoard(game.board);
  for (int slot = cursor; slot >= 1; --slot) board_.unstep(game.history.letters[slot]);
  stepped_ = 0;
  entries_[0] = Entry{};
  letters_[0] = game.history.letters[0];
  countFrom(game.history.letters, 0, cursor);
}

bool HistoryCounts::followsGame(const GameState& game, int cursor) const {
  return stepped_ == cursor && board_.board().cells == game.board.cells;
}

GameCounts HistoryCounts::countsOf(const GameState& game) { return countsOf(game, 0); }

GameCounts HistoryCounts::countsOf(const GameState& game, int unchangedBelow) {
  const int cursor = std::clamp(static_cast<int>(game.history.cursor), 0, kHistoryCapacity);
  catchUp(game.history, cursor, unchangedBelow);
  const Entry& at = entries_[static_cast<std::size_t>(cursor)];
  GameCounts counts{cursor, at.pushes, at.lines, at.boxChanges};
  if (followsGame(game, cursor)) return counts;
  // Another puzzle, or a history the own board could not follow. Steps keep
  // the number of pushers, and with exactly one, taking the letters back
  // and stepping them again shows whether the history fits the board.
  if (game.board.countPushers() == 1) {
    restartFrom(game, cursor);
    if (followsGame(game, cursor)) {
      counts.boxChanges = entries_[static_cast<std::size_t>(cursor)].boxChanges;
      return counts;
    }
  } else {
    stepped_ = -1;
  }
  counts.boxChanges = game.boxChangeCount();
  return counts;
}

}  // namespace kistrel
