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

void HistoryCounts::catchUp(const MoveHistory& history) {
  const int cursor = std::clamp(static_cast<int>(history.cursor), 0, kHistoryCapacity);
  // Slot 0 takes part: the first push line compares slot 1 with it.
  const int checked = std::min(known_, cursor) + 1;
  const int same = commonPrefix(letters_.data(), history.letters, checked);
  if (same < checked) known_ = same - 1;  // -1: even slot 0 changed, and entry 0 holds for any
  if (known_ < 0) {
    letters_[0] = history.letters[0];
    known_ = 0;
  }
  for (int slot = known_ + 1; slot <= cursor; ++slot) {
    const char letter = history.letters[slot];
    const Entry& before = entries_[static_cast<std::size_t>(slot - 1)];
    Entry after = before;
    const Position d = directionOf(letter);
    after.pusherRow = static_cast<std::int16_t>(before.pusherRow + d.row);
    after.pusherCol = static_cast<std::int16_t>(before.pusherCol + d.col);
    if (isPushLetter(letter)) {
      ++after.pushes;
      if (letter != letters_[static_cast<std::size_t>(slot - 1)]) ++after.lines;
      // The pusher now stands where the box stood: the box the last push
      // left there, or another one.
      if (before.pushes == 0 || after.pusherRow != before.boxRow || after.pusherCol != before.boxCol) {
        ++after.boxChanges;
      }
      after.boxRow = static_cast<std::int16_t>(after.pusherRow + d.row);
      after.boxCol = static_cast<std::int16_t>(after.pusherCol + d.col);
    }
    entries_[static_cast<std::size_t>(slot)] = after;
    letters_[static_cast<std::size_t>(slot)] = letter;
  }
  known_ = std::max(known_, cursor);
}

GameCounts HistoryCounts::countsOf(const GameState& game) {
  catchUp(game.history);
  const int cursor = std::clamp(static_cast<int>(game.history.cursor), 0, kHistoryCapacity);
  const Entry& at = entries_[static_cast<std::size_t>(cursor)];
  GameCounts counts{cursor, at.pushes, at.lines, at.boxChanges};
  // With several pushers the board's count depends on which of them comes
  // last in the grid at each letter taken back; without one it is 0.
  if (game.board.countPushers() != 1) counts.boxChanges = game.boxChangeCount();
  return counts;
}

}  // namespace kistrel
