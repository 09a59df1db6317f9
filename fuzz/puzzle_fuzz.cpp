// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the puzzle reader and the play on what it read: any
// bytes read as a puzzle keep every cell inside the grid's ring blank, and the
// bytes played as keys (steps, undo, redo, restart, stored histories) never
// change the walls, the boxes or the pushers' number. On a board with one
// pusher, undo also always brings back the board before the step, and a
// tracked replay of the history gives the same board as the game. (With
// several pushers each step moves the one found last, which need not be the
// one that made the step before, so undo is no inverse there.)
#include <cstring>
#include <string>

#include "FuzzFolder.h"
#include "core/GameState.h"
#include "core/ScratchReplay.h"

using kistrel::fuzz::require;

namespace {

struct Census {
  int walls = 0, pushers = 0, boxes = 0, ring = 0;
  bool operator==(const Census&) const = default;
};

Census censusOf(const kistrel::Board& board) {
  Census census;
  for (int row = 0; row < kistrel::kBoardSize; ++row) {
    for (int col = 0; col < kistrel::kBoardSize; ++col) {
      const char c = board.cell(row, col);
      census.walls += c == '#';
      census.pushers += board.isPusher(row, col);
      census.boxes += board.isBox(row, col);
      const bool inRing = row == 0 || col == 0 || row == kistrel::kBoardSize - 1 || col == kistrel::kBoardSize - 1;
      census.ring += inRing && c != ' ';
    }
  }
  return census;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kistrel::fuzz::FuzzFolder folder;
  const std::string path = folder.write("p.xsb", data, size);

  kistrel::GameState game{};
  game.reset();
  game.readPuzzle(path);
  const kistrel::Board start = game.board;
  const Census census = censusOf(start);
  require(census.ring == 0);
  const bool onePusher = census.pushers == 1;
  require(std::strlen(game.title) < kistrel::kTitleSize && std::strlen(game.author) < kistrel::kAuthorSize);

  // The same bytes as keys, at most a thousand of them; the board is
  // counted over after every few, and after the last.
  static constexpr char kActions[] = "udlrUDLR<>!*";
  const std::size_t keys = size < 1000 ? size : 1000;
  for (std::size_t i = 0; i < keys; ++i) {
    const char action = kActions[data[i] % (sizeof kActions - 1)];
    switch (action) {
      case '<': {
        const bool hadDone = !game.history.atStart();
        const kistrel::Board before = game.board;
        game.undo();
        game.redo();
        // An undo followed by a redo of the same letter returns to the board.
        if (hadDone && onePusher) require(game.board.cells == before.cells);
        game.undo();
        break;
      }
      case '>': game.redo(); break;
      case '!':
        game.restart();
        if (onePusher) require(game.board.cells == start.cells);
        break;
      case '*': {
        // A history from elsewhere, as a stale solution file gives one.
        const std::size_t length = (size - i) < 64 ? size - i : 64;
        std::string letters;
        for (std::size_t k = 0; k < length; ++k) letters += "udlrUDLR"[data[i + k] % 8];
        game.restart();
        game.history.load(letters, 0, static_cast<int>(letters.size()));
        break;
      }
      default: game.moveToward(action); break;
    }
    if (i % 16 == 15 || i + 1 == keys) require(censusOf(game.board) == census);
  }

  if (!onePusher) return 0;
  // The done letters, replayed from the start on a board of their own, give
  // the game's board; taking them all back gives the start.
  kistrel::ScratchBoard replay(start);
  for (int i = 1; i <= game.history.cursor; ++i) require(replay.replay(game.history.letters[i]));
  require(replay.board().cells == game.board.cells);
  require(kistrel::startPositionOf(game).cells == start.cells);
  require(kistrel::replayedBoxChanges(start, {game.history.letters + 1, static_cast<std::size_t>(game.history.cursor)}) ==
          game.boxChangeCount());
  while (!game.history.atStart()) game.undo();
  require(game.board.cells == start.cells);
  return 0;
}
