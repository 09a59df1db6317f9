// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MoveHistory.h"

#include <algorithm>
#include <cstring>

#include "core/MoveLetters.h"

namespace kistrel {

// Keeps a game's letters in a fixed array and moves two marks over it instead of erasing anything.
// Undo and redo shift the cursor alone, while recording a letter or installing a text also sets
// the end. Reset must come first, since it alone writes the sentinel in slot 0.
void MoveHistory::reset() {
  letters[0] = 'b';
  end = 0;
  cursor = 0;
}

void MoveHistory::append(char letter) {
  ++cursor;
  end = cursor;
  letters[cursor] = letter;
}

char MoveHistory::stepBack() { return letters[cursor--]; }

char MoveHistory::stepForward() { return letters[++cursor]; }

int MoveHistory::pushCount() const {
  int count = 0;
  for (int i = 1; i <= cursor; ++i) count += isPushLetter(letters[i]);
  return count;
}

int MoveHistory::lineCount() const {
  int count = 0;
  // For "RRrRU" this counts slots 1, 4 and 5, giving 3: the second R repeats its neighbour and r
  // is no push.
  for (int i = 1; i <= cursor; ++i) count += isPushLetter(letters[i]) && letters[i] != letters[i - 1];
  return count;
}

void MoveHistory::copyText(std::span<char> destination) const {
  if (destination.empty()) return;
  // One place is kept for the terminator, so 5 letters into a destination of 4 leave 3.
  const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(end), destination.size() - 1);
  std::memcpy(destination.data(), letters + 1, length);
  destination[length] = '\0';
}

void MoveHistory::copyTextAndMarks(std::span<char> destination, int& cursorOut, int& endOut) const {
  copyText(destination);
  cursorOut = cursor;
  endOut = end;
}

void MoveHistory::load(std::string_view text, int newCursor, int newEnd) {
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), kHistoryCapacity));
  if (length > 0) std::memcpy(letters + 1, text.data(), static_cast<std::size_t>(length));
  // A full history has no slot left for the terminator; end marks the text.
  if (length + 1 < kHistoryBufferSize) letters[length + 1] = '\0';
  // The end is settled first because it bounds the cursor: for 5 letters, a cursor of 8 and an end
  // of 9 both become 5.
  end = std::clamp(newEnd, 0, length);
  cursor = std::clamp(newCursor, 0, static_cast<int>(end));
}

void MoveHistory::replaceRedoTail(std::string_view text) {
  // With the cursor at 9990 only 9 letters fit; at 9999 none do, and the end stays at the cursor.
  const int length = static_cast<int>(std::min(text.size(), static_cast<std::size_t>(kHistoryCapacity - cursor)));
  if (length > 0) std::memcpy(letters + cursor + 1, text.data(), static_cast<std::size_t>(length));
  end = cursor + length;
  if (end + 1 < kHistoryBufferSize) letters[end + 1] = '\0';
}

void MoveHistory::loadAll(std::string_view text) {
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), kHistoryCapacity));
  load(text, length, length);
}

}  // namespace kistrel
