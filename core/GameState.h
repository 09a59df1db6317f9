// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Board.h"
#include "core/MoveHistory.h"

namespace kistrel {

inline constexpr int kTitleSize = 80;   // 79 characters and a terminator
inline constexpr int kAuthorSize = 40;  // 39 characters and a terminator

// The one live puzzle: board, moves, title, author and the selected box.
// A plain record, copied whole wherever a stable view is needed (every
// repaint gets a copy). A box is selected while the selection is not (0, 0).
struct GameState {
  Board board;
  MoveHistory history;
  char title[kTitleSize];
  char author[kAuthorSize];
  std::int32_t selectedRow;
  std::int32_t selectedCol;

  // Blank board, empty history, title and author, no selection.
  void reset();
  void clearSelection() { selectedRow = selectedCol = 0; }
  bool hasSelection() const { return selectedRow != 0 || selectedCol != 0; }

  // One step: a blocked step records nothing; a recorded push of the
  // selected box carries the selection along. A full history refuses the
  // move before the board is stepped, so board and history stay in step.
  void moveUp();
  void moveDown();
  void moveLeft();
  void moveRight();
  // The move of a letter's direction (either case); other letters do nothing.
  void moveToward(char letter);

  // Takes back the letter at the cursor; the selection follows a box it puts
  // back. Nothing at the start of the history.
  void undo();
  // Steps the next letter of the redo tail; the selection follows as in the
  // moves. Nothing at the end of the history. A letter whose step does not
  // give exactly that letter (blocked, or a walk where a push was stored, or
  // the reverse: a stale or hand-edited solution) ends the tail there: the
  // board stays as it was and that letter and all after it are dropped, so
  // an undo never takes back a step that was not made.
  void redo();
  // Takes back every done letter, empties the history and the selection.
  void restart();

  // The same moves, undo, redo and restart for a caller that follows the
  // pusher itself, as the live game does: `pusher` holds what findPusher
  // answers before the call (nothing on a board without one) and holds its
  // answer after it, worked out from the cells the pusher left and entered
  // instead of a search of the grid. The state changes exactly as with the
  // forms above, which search once and then follow.
  void moveToward(char letter, std::optional<Position>& pusher);
  void undo(std::optional<Position>& pusher);
  void redo(std::optional<Position>& pusher);
  void restart(std::optional<Position>& pusher);

  // No "$" left on the board; a solved board loses its selection.
  bool isSolved();
  // Runs of consecutive pushes that move one and the same box, counted over
  // the done part of the history, taken back letter by letter on a copy of
  // the board; the state is not touched. One pass, the pusher followed from
  // cell to cell rather than searched for.
  int boxChangeCount() const;
  int boxCount() const { return board.countBoxes(); }
  char cell(int row, int col) const { return board.cell(row, col); }

  void getTitleAuthor(char (&titleOut)[kTitleSize], char (&authorOut)[kAuthorSize]) const;
  std::string_view titleText() const;
  std::string_view authorText() const;
  // Keep the first 79 (title) or 39 (author) bytes, less when that would
  // cut a UTF-8 character.
  void setTitle(std::string_view text);
  void setAuthor(std::string_view text);

  // Reads a puzzle file: rows onto the board, title and author from their
  // lines. The caller resets the state first. A file that cannot be opened
  // reads as empty; a very long one as its first kMaxPuzzleFileBytes.
  void readPuzzle(const std::string& path);
  // Trims the board to column 1 and writes it with author and title. The new
  // file is complete on the disk before the solution file beside the path is
  // deleted, and takes the path's name only then: whenever the write stops,
  // the path holds the old puzzle with or without its solutions, or the new
  // one without any. A write that fails before the solution file goes keeps
  // it. Answers whether the file was written.
  bool writePuzzle(const std::string& path);
};

static_assert(sizeof(GameState) == 12636);
static_assert(std::is_trivially_copyable_v<GameState>);

}  // namespace kistrel
