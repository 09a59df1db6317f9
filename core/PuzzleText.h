// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

// Puzzles as people pass them around: pasted from a forum or a web page, or
// many to a file. Besides the rows of a puzzle file they write floor as "-"
// or "_", shorten runs of one cell with a count before it ("4#" is "####"),
// put several rows on one line with "|" between them, and surround the rows
// with comment lines, "Title:" and "Author:" lines and further puzzles.
namespace kistrel {

// One puzzle of such a text: its rows, with floor as spaces and counts spelt
// out, at most 48 rows of at most 48 cells (what lies beyond is dropped, as
// the puzzle file reader drops it), and the title and author its lines give.
struct PuzzleEntry {
  std::vector<std::string> rows;
  std::optional<std::string> title;
  std::optional<std::string> author;
};

// Reads a text line by line (the line rules of every reader) and hands on
// each puzzle once its last line has gone by. A puzzle is a run of row lines:
// lines made only of cell characters, "-", "_", counts and "|", at least one
// of them a wall. It ends at a line beginning with ";" (the collection
// converter's separator, which introduces the next puzzle) or where, after
// other lines, row lines begin again. "Title:" and "Author:" lines belong to
// the puzzle above them, or before any rows to the one below; the last of
// each kind wins, its text taken without the spaces around it. Every other
// line is a comment.
class PuzzleTextReader {
 public:
  using Take = std::function<void(PuzzleEntry&&)>;
  explicit PuzzleTextReader(Take take) : take_(std::move(take)) {}

  void line(std::string_view line);
  // The text has ended: the puzzle still open is handed on.
  void finish();

 private:
  void close();

  Take take_;
  PuzzleEntry current_;
  bool inRows_ = false;  // the previous line was a row line
};

// Every puzzle of a text, in order.
std::vector<PuzzleEntry> readPuzzleEntries(std::string_view text);

// The first puzzle of a text as a game at its start: blank board with the
// puzzle's rows from row 1, column 1, empty history, the title and author
// (cut to their fields), no selection. Nothing when the text holds no puzzle.
std::optional<GameState> readPuzzleText(std::string_view text);

// Whether a line is a row line of such a text.
bool isPuzzleTextRow(std::string_view line);

// A board with the entry's rows placed from row 1, column 1, the rest blank.
Board boardOf(const PuzzleEntry& entry);

// A puzzle to be passed on: the rows of a puzzle file (the board moved left to
// column 1, empty rows left out, no trailing spaces), then a "Title:" and an
// "Author:" line, each key followed by a space and the text, every line
// ending in a line feed.
std::string puzzleCopyText(const Board& board, std::string_view title, std::string_view author);

// Move letters as people pass them on: a text of walk and push letters only,
// apart from white space (a long solution may come broken over lines), with
// the white space taken out. Nothing for any other text, or one without a
// letter.
std::optional<std::string> moveLettersOf(std::string_view text);

// The rows of a board as a puzzle file holds them: the board moved left to
// column 1, then each row that is not empty, without trailing spaces, with
// the line end after it.
std::string puzzleRowsText(Board board, std::string_view lineEnd);

}  // namespace kistrel
