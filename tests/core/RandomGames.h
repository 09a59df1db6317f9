// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>

#include "core/Board.h"
#include "core/GameState.h"

namespace kistrel::test {

// A room of random floor, walls, boxes and destinations somewhere on the
// grid, with `pushers` pushers in it (one, nearly always).
inline GameState randomGame(std::mt19937& random, int pushers) {
  GameState game{};
  game.reset();
  const char kinds[] = {' ', ' ', ' ', ' ', ' ', '.', '#', '$', '$', '*'};
  const int size = 4 + static_cast<int>(random() % 7);
  const int top = 1 + static_cast<int>(random() % (kLastCell - size + 1));
  const int left = 1 + static_cast<int>(random() % (kLastCell - size + 1));
  for (int r = top; r < top + size; ++r) {
    for (int c = left; c < left + size; ++c) game.board.setCell(r, c, kinds[random() % 10]);
  }
  for (int i = 0; i < pushers; ++i) {
    game.board.setCell(top + static_cast<int>(random() % size), left + static_cast<int>(random() % size),
                       random() % 4 == 0 ? '+' : '@');
  }
  return game;
}

// The done part as the text of a solution file's line: the letters from the
// puzzle's start up to the cursor.
inline std::string donePart(const GameState& game) {
  return std::string(game.history.letters + 1, static_cast<std::size_t>(game.history.cursor));
}

}  // namespace kistrel::test
