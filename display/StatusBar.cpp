// SPDX-License-Identifier: GPL-3.0-or-later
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

std::string PuzzleCaption(std::string_view title) {
  std::string caption = "Kistrel - [";
  caption += title;
  caption += "]";
  return caption;
}

void WriteGameCounts(platform::StatusSink& sink, const GameCounts& counts) {
  sink.setStatusText(status::Moves, std::to_string(counts.moves));
  sink.setStatusText(status::Pushes, std::to_string(counts.pushes));
  sink.setStatusText(status::Lines, std::to_string(counts.lines));
  sink.setStatusText(status::BoxChanges, std::to_string(counts.boxChanges));
}

void RefreshPuzzleView(platform::BoardDrawing& view, platform::StatusSink& sink, const GameState& snapshot,
                       const GameCounts& counts, const TileBitmap& tiles, const std::string& puzzlePath) {
  RedrawBoard(view, snapshot, tiles);
  WritePuzzleTexts(sink, snapshot, counts, puzzlePath);
}

void ClearStatusParts(platform::StatusSink& sink) {
  for (int part = 0; part < kStatusPartCount; ++part) sink.setStatusText(part, "");
}

void WritePuzzleTexts(platform::StatusSink& sink, const GameState& snapshot, const GameCounts& counts,
                      const std::string& puzzlePath) {
  WriteGameCounts(sink, counts);
  // Title and author are the file's own bytes; the backend decides how to
  // show them.
  char title[kTitleSize];
  char author[kAuthorSize];
  snapshot.getTitleAuthor(title, author);
  sink.setCaption(PuzzleCaption(title));
  sink.setStatusText(status::Author, author);
  sink.setStatusText(status::BoxCount, "Box: " + std::to_string(snapshot.boxCount()));
  sink.setStatusText(status::Stored, storedSolutionText(snapshot, puzzlePath));
}

}  // namespace kistrel
