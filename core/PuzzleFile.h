// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"

namespace kistrel {

// A puzzle file is read no further than this many bytes, far more than 48
// rows with any title, author and comments take: a file of any size opens at
// once, as its readable part.
inline constexpr std::uint64_t kMaxPuzzleFileBytes = 1024 * 1024;

// A line that begins with one of these characters is a board row.
inline constexpr std::string_view kRowCharacters = " #$*+.@";
// The keys of the title and the author lines, exactly so, this case.
inline constexpr std::string_view kTitleKey = "Title:";
inline constexpr std::string_view kAuthorKey = "Author:";

// A puzzle file's whole text: the rows of the board moved left to column 1
// (empty rows left out), then "Author:" and the author, then "Title:" and
// the title, with CR LF after every line but the last.
std::string puzzleFileText(const Board& board, std::string_view title, std::string_view author);

// The solution file that belongs to a puzzle path: its last three characters
// replaced by "slt". Empty when those three characters are not an extension
// of the file name (a "." and three characters end the name), and when it
// would be the puzzle file itself (a path that ends in "slt"): such a puzzle
// has no solution file.
std::string solutionPathFor(std::string_view puzzlePath);
// A puzzle path that ends in "slt" is its own solution file's path.
bool isOwnSolutionPath(std::string_view puzzlePath);

// The folder whose lock (FolderLock) every writer of a solution file holds
// from its read, or its removal, to its replacement: where the file's final
// target lies, since that is where it is replaced.
std::string solutionLockFolder(const std::string& solutionPath);

// The solution files a new puzzle written at `path` takes the place of the
// old board for: the one the path names and, when the path is a link whose
// final target `target` lies elsewhere, the one beside that target, where
// the new puzzle lands.
std::vector<std::string> solutionPathsOfReplaced(std::string_view path, std::string_view target);

// Places the board rows among a puzzle file's lines onto a board, line by
// line, as the reader does: a line that begins with a cell character is the
// next row, from row 1 on; what lies beyond 48 rows or 48 columns is dropped,
// so that the ring stays blank. Other lines are no rows.
class BoardRows {
 public:
  explicit BoardRows(Board& board) : board_(board) {}
  // Answers whether the line was a board row.
  bool take(std::string_view line);

 private:
  Board& board_;
  int row_ = kFirstCell;  // where the next row line goes
};

}  // namespace kistrel
