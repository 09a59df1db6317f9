// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kistrel {

inline constexpr int kHistoryCapacity = 9999;          // move letters a history holds
inline constexpr int kHistoryBufferSize = kHistoryCapacity + 1;

// The move letters of one game in order, with a cursor at the last letter done
// on the board. Slot 0 holds a sentinel that is never a move letter, so the
// push-line count can compare slot 1 with the slot before it.
//
// Invariant: 0 <= cursor <= end <= 9999. Slots 1..cursor are done, slots
// cursor+1..end are the redo tail; slots after end carry no meaning.
struct MoveHistory {
  char letters[kHistoryBufferSize];
  std::int32_t end;
  std::int32_t cursor;

  // Empty history: sentinel "b", end and cursor 0.
  void reset();
  bool atStart() const { return cursor == 0; }
  bool atEnd() const { return cursor == end; }
  bool isFull() const { return cursor >= kHistoryCapacity; }

  // Records a letter after the cursor and drops the redo tail. The caller
  // makes sure the history is not full.
  void append(char letter);
  // The letter at the cursor, which then moves back. The caller tests atStart.
  char stepBack();
  // Moves the cursor forward and answers that letter. The caller tests atEnd.
  char stepForward();
  // Forgets the redo tail: the end moves back to the cursor.
  void dropRedoTail() { end = cursor; }

  int moveCount() const { return cursor; }
  int pushCount() const;
  // Push letters that differ from the letter before them: a run of equal
  // pushes is one line, a walk between two pushes splits them.
  int lineCount() const;

  // The text form, slots 1..end with the redo tail, and a terminator; cut to
  // fit a destination smaller than a whole history.
  void copyText(std::span<char> destination) const;
  void copyTextAndMarks(std::span<char> destination, int& cursorOut, int& endOut) const;
  std::string_view text() const { return {letters + 1, static_cast<std::size_t>(end)}; }

  // Installs a text of at most 9999 letters (longer texts are cut) with the
  // given marks, which are kept within 0 <= cursor <= end <= length.
  void load(std::string_view text, int cursor, int end);
  // Installs a text with both marks at its end.
  void loadAll(std::string_view text);
  // Keeps the done part and puts a text after it as the redo tail, cut to
  // the room left; the cursor stays. At the start of the history this is
  // load(text, 0, its length).
  void replaceRedoTail(std::string_view text);
};

static_assert(sizeof(MoveHistory) == 10008);

}  // namespace kistrel
