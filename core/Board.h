// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/MoveLetters.h"

namespace kistrel {

// A cell of the grid, row first.
struct Position {
  int row = 0;
  int col = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

enum class LegalityResult : int { Legal = 0, PusherCountWrong = 1, BoxesUnmatched = 2 };

// The message a refused board is reported with, wherever it is refused;
// empty for a legal one.
std::string_view legalityMessage(LegalityResult result);

inline constexpr int kBoardSize = 50;   // rows and columns of the grid, ring included
inline constexpr int kFirstCell = 1;    // first row and column of the playable area
inline constexpr int kLastCell = 48;    // last row and column of the playable area

// The text of one board row: at most 48 characters and a terminator.
struct RowText {
  char text[kLastCell + 1] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// 50 x 50 cell characters in XSB notation, row after row. The playable area is
// rows and columns 1..48; the ring around it stays blank and nothing enters
// it, yet a pusher one cell from the edge looks two cells ahead into it, so
// that look never leaves the grid.
//
// A plain value: copied whole by the route finders and by every snapshot.
struct Board {
  std::array<char, kBoardSize * kBoardSize> cells;

  // Every cell becomes a space.
  void clear();

  char cell(int row, int col) const { return cells[index(row, col)]; }
  void setCell(int row, int col, char ch) { cells[index(row, col)] = ch; }
  // Stores only inside the playable area, rows and columns 1..48; any other
  // cell, the ring included, is left alone.
  void setCellInArea(int row, int col, char ch);

  bool isWall(int row, int col) const { return cell(row, col) == '#'; }
  bool isWalkable(int row, int col) const {
    const char c = cell(row, col);
    return c == ' ' || c == '.';
  }
  bool isPusher(int row, int col) const {
    const char c = cell(row, col);
    return c == '@' || c == '+';
  }
  bool isBox(int row, int col) const {
    const char c = cell(row, col);
    return c == '$' || c == '*';
  }

  // The six cell transitions. Each writes the first result when it finds the
  // character it expects and the second otherwise; on the cell kind it is
  // meant for, that is the result on floor and on a destination.
  void boxLeaves(int row, int col);            // "$" -> " ", else "."
  void boxEnters(int row, int col);            // " " -> "$", else "*"
  void pusherLeaves(int row, int col);         // "@" -> " ", else "."
  void pusherEnters(int row, int col);         // " " -> "@", else "+"
  void pusherEntersBoxCell(int row, int col);  // "$" -> "@", else "+"
  void boxEntersPusherCell(int row, int col);  // "@" -> "$", else "*"

  // The last pusher in row-major order over the whole grid, or nothing when
  // the board holds none.
  std::optional<Position> findPusher() const;
  // Boxes ("$" and "*") over the whole grid, ring included.
  int countBoxes() const;
  // Pushers ("@" and "+") over the whole grid, ring included.
  int countPushers() const;
  // No "$" anywhere on the grid; a board without boxes counts as placed.
  bool allBoxesPlaced() const;
  // Over the playable area: exactly one pusher, then as many boxes as
  // destinations ("+" and "*" count as destinations too).
  LegalityResult checkLegal() const;
  // Columns 1..48 of a playable row without trailing spaces; empty otherwise.
  RowText rowText(int row) const;

  // True (and nothing moved) when column 1 of rows 1..48 holds anything but
  // spaces; otherwise every playable row moves one column left and false.
  bool shiftLeftOnce();
  // Moves the puzzle left until it touches column 1. An all-space area stops
  // at once: shifting it would change nothing.
  void trimLeft();

  // Pusher steps. Each moves the pusher one cell, pushing the box ahead of it
  // when the cell behind that box is walkable, and answers the walk letter
  // ("u" "d" "l" "r"), the push letter ("U" "D" "L" "R"), or "f" when blocked.
  // The board changes only when the answer is not "f". A board without a
  // pusher answers "f".
  char stepUp();
  char stepDown();
  char stepLeft();
  char stepRight();
  // The step of a letter's direction, either case; "f" for any other letter.
  char stepToward(char letter);
  // Takes back the last letter stepped on this board and not yet taken back:
  // when it returns, the board is exactly as before that step. Letters other
  // than the eight move letters, and a board without a pusher, change nothing;
  // so does a push letter without a box ahead of the pusher and a free cell
  // of the playable area behind it, which this board cannot have stepped.
  void unstep(char letter);

  // The same step and taking back for a caller that follows the pusher
  // itself, as a replay of many letters does: `pusher` holds what findPusher
  // answers before the call and holds its answer after it, worked out from
  // the cells the pusher left and entered instead of a search of the grid.
  // The board changes exactly as with stepToward and unstep. The board holds
  // a pusher.
  char stepToward(char letter, Position& pusher);
  void unstep(char letter, Position& pusher);

  // A recorded letter stepped again (redo, replays of stored solutions): the
  // step is kept only when it gives exactly that letter, not a block, not a
  // walk for a push or a push for a walk; otherwise the board stays as it
  // was and the answer is false. The second form follows the pusher as
  // stepToward(letter, pusher) does.
  bool replayLetter(char letter);
  bool replayLetter(char letter, Position& pusher);

  // Places the board rows of a puzzle file from row 1 and column 1; lines
  // that are no board row take up no row. Row lines after the 48th and
  // characters after the 48th of a row line are ignored, so the ring stays
  // blank. Only the cells of row lines are written: the caller passes a blank
  // board. A file that cannot be opened places nothing.
  void readRows(const std::string& path);

  static constexpr int index(int row, int col) { return row * kBoardSize + col; }
};

static_assert(sizeof(Board) == 2500);

// One cell in the direction of a move letter (either case); (0, 0) otherwise.
Position directionOf(char letter);

}  // namespace kistrel
