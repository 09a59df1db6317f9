// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PuzzleText.h"

#include <algorithm>

#include "core/MoveLetters.h"
#include "core/PuzzleFile.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

// Turns pasted text into puzzles and boards back into text. PuzzleTextReader sorts each line into
// row line, separator, title, author or comment, and gathers the expanded rows in one open entry.
// That entry goes to the callback at a separator, when rows begin again after other lines, or at
// finish(), without which the last puzzle would be lost. Going out, the rows are written first,
// then the title and author lines.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isFloorMark(char c) { return c == '-' || c == '_'; }
bool isCellMark(char c) { return kRowCharacters.find(c) != std::string_view::npos || isFloorMark(c); }

std::string_view trimmed(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The rows a row line stands for, each handed to `row` in order: counts
// spelt out, floor marks made spaces, "|" starting the next row. A row takes
// at most 48 cells, so a count never needs to go past that.
template <typename Row>
void expandRowLine(std::string_view line, Row&& row) {
  std::string cells;
  int count = 0;
  bool counted = false;
  for (const char c : line) {
    if (isDigit(c)) {
      // Capped after every digit, so that a long number cannot overflow: "1234" runs 1, 12, 48,
      // 48.
      count = std::min(count * 10 + (c - '0'), kLastCell);
      counted = true;
      continue;
    }
    if (c == '|') {
      // An empty row is handed on too, so "#||#" gives three rows and the last keeps its place.
      row(cells);
      cells.clear();
    } else {
      const char cell = isFloorMark(c) ? ' ' : c;
      // A written zero differs from no count: "0#" gives no cell, "#" gives one.
      const int times = counted ? count : 1;
      for (int i = 0; i < times && cells.size() < static_cast<std::size_t>(kLastCell); ++i) cells += cell;
    }
    // A count serves only the character right after it; one before "|" is dropped.
    count = 0;
    counted = false;
  }
  // A line ending in "|" has no row after it.
  if (!cells.empty()) row(cells);
}

void appendLine(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  // An empty value leaves the bare key, with no space trailing it.
  if (!value.empty()) {
    text += ' ';
    text += value;
  }
  text += '\n';
}

}  // namespace

bool isPuzzleTextRow(std::string_view line) {
  bool wall = false;
  for (const char c : line) {
    if (!isCellMark(c) && !isDigit(c) && c != '|') return false;
    wall = wall || c == '#';
  }
  // Without a wall it is no row, so an empty line or a line of digits ends the run of rows.
  return wall;
}

void PuzzleTextReader::line(std::string_view line) {
  if (isPuzzleTextRow(line)) {
    // Rows after other lines begin the next puzzle.
    if (!inRows_ && !current_.rows.empty()) close();
    inRows_ = true;
    expandRowLine(line, [this](const std::string& row) {
      if (current_.rows.size() < static_cast<std::size_t>(kLastCell)) current_.rows.push_back(row);
    });
    return;
  }
  // The entry stays open, so a title or author line below the rows still lands in it.
  inRows_ = false;
  if (line.starts_with(';')) {
    close();
  } else if (line.starts_with(kTitleKey)) {
    current_.title = std::string(trimmed(line.substr(kTitleKey.size())));
  } else if (line.starts_with(kAuthorKey)) {
    current_.author = std::string(trimmed(line.substr(kAuthorKey.size())));
  }
}

void PuzzleTextReader::finish() {
  close();
  inRows_ = false;
}

void PuzzleTextReader::close() {
  // Title and author lines without rows of their own (a header, a section
  // between two separators) belong to no puzzle.
  if (!current_.rows.empty()) take_(std::move(current_));
  // The entry has been moved from or holds only stray lines; either way the next puzzle must start
  // blank, without an old title.
  current_ = {};
}

std::vector<PuzzleEntry> readPuzzleEntries(std::string_view text) {
  std::vector<PuzzleEntry> entries;
  PuzzleTextReader reader([&entries](PuzzleEntry&& entry) { entries.push_back(std::move(entry)); });
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) reader.line(line);
  reader.finish();
  return entries;
}

Board boardOf(const PuzzleEntry& entry) {
  Board board;
  board.clear();
  int row = kFirstCell;
  for (const std::string& cells : entry.rows) {
    // No bounds are checked here: the entry must keep to 48 rows of 48 cells, as the reader's
    // entries do.
    for (std::size_t i = 0; i < cells.size(); ++i) board.setCell(row, kFirstCell + static_cast<int>(i), cells[i]);
    ++row;
  }
  return board;
}

std::optional<GameState> readPuzzleText(std::string_view text) {
  std::vector<PuzzleEntry> entries = readPuzzleEntries(text);
  if (entries.empty()) return std::nullopt;
  const PuzzleEntry& first = entries.front();
  GameState game{};
  game.reset();
  game.board = boardOf(first);
  game.setTitle(first.title.value_or(""));
  game.setAuthor(first.author.value_or(""));
  return game;
}

std::optional<std::string> moveLettersOf(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    if (isMoveLetter(c)) {
      letters += c;
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      return std::nullopt;
    }
  }
  if (letters.empty()) return std::nullopt;
  return letters;
}

// The board is taken by value, so moving it left leaves the caller's board alone.
std::string puzzleRowsText(Board board, std::string_view lineEnd) {
  board.trimLeft();
  std::string text;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    const RowText rowText = board.rowText(row);
    if (rowText.length == 0) continue;
    text += rowText.view();
    text += lineEnd;
  }
  return text;
}

std::string puzzleCopyText(const Board& board, std::string_view title, std::string_view author) {
  std::string text = puzzleRowsText(board, "\n");
  appendLine(text, kTitleKey, title);
  appendLine(text, kAuthorKey, author);
  return text;
}

}  // namespace kistrel
