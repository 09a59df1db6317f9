// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "core/GameState.h"

// The game the keypress benchmarks play: a room with boxes to push about,
// and games of any length played on it.
namespace kistrel::bench {

// A room of 30 x 30 cells with 36 boxes. One destination lies walled in,
// out of reach, so that no play ever solves the puzzle.
inline std::string roomPuzzle() {
  std::string text;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 36; ++col) {
      const bool room = row > 0 && row < 31 && col > 0 && col < 31;
      char c = room ? ' ' : '#';
      if (room && row % 5 == 2 && col % 5 == 2) c = '$';
      if (room && row % 5 == 2 && col % 5 == 4 && !(row == 2 && col == 4)) c = '.';
      if (row == 2 && col == 33) c = '.';
      if (row == 16 && col == 16) c = '@';
      text += c;
    }
    text += "\r\n";
  }
  return text + "Title:Room\r\n";
}

// The room on a game's board, as the puzzle file places it.
inline GameState roomGame() {
  GameState game{};
  game.reset();
  int row = 1;
  std::string_view rest = roomPuzzle();
  while (!rest.empty() && rest.front() != 'T') {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    for (std::size_t col = 0; col < line.size(); ++col) game.board.setCell(row, 1 + static_cast<int>(col), line[col]);
    ++row;
    rest.remove_prefix(end + 2);
  }
  return game;
}

// Random arrow keys until the game holds `letters` letters: walks, and
// pushes of whatever box is in the way.
inline void playRandomly(GameState& game, int letters) {
  std::mt19937 random(1234);
  while (game.history.cursor < letters) game.moveToward("udlr"[random() % 4]);
}

}  // namespace kistrel::bench
