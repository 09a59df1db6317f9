#include "display/StatusBar.h"

#include "assist/SolutionFile.h"
#include "display/BoardPainter.h"

namespace kistrel {

namespace {

// The best stored figures, by moves, pushes, lines and box changes in that
// order, or "Unsolved" when the puzzle has no solution file yet.
std::string storedSolutionText(const GameState& snapshot, const std::string& puzzlePath) {
  int moves = 0;
  int pushes = 0;
  int lines = 0;
  int boxChanges = 0;
  if (ReadStoredSolutionStats(snapshot, puzzlePath, moves, pushes, lines, boxChanges) == 0) return "Unsolved";
  return std::to_string(moves) + "-" + std::to_string(pushes) + "-" + std::to_string(lines) + "-" +
         std::to_string(boxChanges);
}

}  // namespace

std::string puzzleCaption(std::string_view title) {
  std::string caption = "Kistrel - [";
  caption += title;
  caption += "]";
  return caption;
}

void WriteGameCounts(platform::Platform& window, const GameState& snapshot) {
  window.setStatusText(status::Moves, std::to_string(snapshot.history.moveCount()));
  window.setStatusText(status::Pushes, std::to_string(snapshot.history.pushCount()));
  window.setStatusText(status::Lines, std::to_string(snapshot.history.lineCount()));
  window.setStatusText(status::BoxChanges, std::to_string(snapshot.boxChangeCount()));
}

void RefreshPuzzleView(platform::Platform& window, GameState snapshot, const TileBitmap& tiles,
                       const std::string& puzzlePath) {
  RedrawBoard(window, snapshot, tiles);
  WriteGameCounts(window, snapshot);
  // Title and author are the file's own bytes; the backend decides how to
  // show them.
  char title[kTitleSize];
  char author[kAuthorSize];
  snapshot.getTitleAuthor(title, author);
  window.setCaption(puzzleCaption(title));
  window.setStatusText(status::Author, author);
  window.setStatusText(status::BoxCount, "Box: " + std::to_string(snapshot.boxCount()));
  window.setStatusText(status::Stored, storedSolutionText(snapshot, puzzlePath));
}

}  // namespace kistrel
