// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the solution file: any bytes in a puzzle's solution
// file are read without leaving the data, loaded as histories that redo only
// as far as they replay, counted, and then brought up to date by a solve
// without changing the game; a rewritten file holds four lines of letters.
#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzFolder.h"
#include "assist/SolutionFile.h"
#include "core/MoveLetters.h"
#include "core/TextFile.h"

using kistrel::fuzz::require;

namespace {

// "######/#@$ .#/# $ .#/#    #/######": two boxes to take right.
kistrel::GameState puzzle() {
  kistrel::GameState game{};
  game.reset();
  const char* rows[] = {"######", "#@$ .#", "# $ .#", "#    #", "######"};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; rows[r][c] != '\0'; ++c) game.board.setCell(1 + r, 1 + c, rows[r][c]);
  }
  return game;
}

bool isRewrittenShape(const std::string& text) {
  int lineEnds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      require(i + 1 < text.size() && text[i + 1] == '\n');
      ++lineEnds;
      ++i;
    } else if (!kistrel::isMoveLetter(text[i])) {
      return false;
    }
  }
  return lineEnds == 4 && text.ends_with("\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kistrel::fuzz::FuzzFolder folder;
  const std::string puzzlePath = folder.file("level.xsb");
  const std::string solutionPath = folder.write("level.slt", data, size);

  const kistrel::GameState start = puzzle();
  for (int k = 0; k <= 5; ++k) {
    kistrel::GameState game = start;
    require(LoadStoredSolution(game, puzzlePath, static_cast<kistrel::SolutionCriterion>(k)) == 1);
    require(game.history.cursor == 0 && game.history.end <= kistrel::kHistoryCapacity);
    while (!game.history.atEnd()) game.redo();
    while (!game.history.atStart()) game.undo();
    require(game.board.cells == start.board.cells);
  }
  int moves = -1, pushes = -1, lines = -1, boxes = -1;
  require(ReadStoredSolutionStats(start, puzzlePath, moves, pushes, lines, boxes) == 1);
  require(moves >= 0 && moves <= kistrel::kHistoryCapacity && pushes >= 0 && lines >= 0 && boxes >= 0);

  kistrel::GameState solved = start;
  for (const char letter : std::string_view("RRlldRR")) solved.moveToward(letter);
  require(solved.isSolved());
  const kistrel::GameState before = solved;
  const kistrel::SolutionUpdate result = UpdateSolutionFile(solved, puzzlePath);
  require(std::memcmp(&before, &solved, sizeof solved) == 0);
  // Rewritten, the file holds at most four lines of 9999 letters and their
  // line ends; unchanged, the input.
  const auto after = kistrel::readFilePrefix(solutionPath, std::max<std::size_t>(size, 4 * 10001) + 1);
  require(after.has_value());
  if (result == kistrel::SolutionUpdate::Rewritten) require(isRewrittenShape(after->bytes));
  if (result == kistrel::SolutionUpdate::Unchanged) {
    require(after->bytes == std::string(reinterpret_cast<const char*>(data), size));
  }
  require(result == kistrel::SolutionUpdate::Rewritten || result == kistrel::SolutionUpdate::Unchanged);
  return 0;
}
