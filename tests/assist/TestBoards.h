// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/Board.h"
#include "core/GameState.h"
#include "support/BoardText.h"

namespace kistrel::test {

// A blank board with the rows placed from (1, 1), as the puzzle reader does.
using test_support::boardFrom;

// A fresh game on such a board.
inline GameState gameFrom(std::initializer_list<std::string_view> rows) {
  GameState game{};
  game.reset();
  game.board = boardFrom(rows);
  return game;
}

// Performs letters with the game's moves; false as soon as one of them does
// not record exactly that letter.
inline bool play(GameState& game, std::string_view letters) {
  for (char letter : letters) {
    const int before = game.history.end;
    game.moveToward(letter);
    if (game.history.end != before + 1 || game.history.letters[game.history.end] != letter) return false;
  }
  return true;
}

}  // namespace kistrel::test
