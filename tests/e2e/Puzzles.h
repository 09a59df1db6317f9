// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

// Puzzle texts the end-to-end tests play.
namespace kistrel::e2e {

// Small puzzle files: a legal one with title and author, and one that holds
// two pushers.
inline constexpr std::string_view kLegalPuzzle = "#####\n#@$.#\n#####\nTitle:Tiny\nAuthor:Tester\n";
inline constexpr std::string_view kTwoPushersPuzzle = "######\n#@@$.#\n######\n";

// One push to the right solves it.
inline std::string onePushPuzzle(std::string_view title, std::string_view author = "Tester") {
  return "#####\r\n#@$.#\r\n#####\r\nAuthor:" + std::string(author) + "\r\nTitle:" + std::string(title) + "\r\n";
}

// Two pushes to the right solve it; "rlRR" is a longer way than "RR".
inline std::string twoPushPuzzle(std::string_view title) {
  return "#######\r\n# @$ .#\r\n#######\r\nTitle:" + std::string(title) + "\r\n";
}

// A winding corridor: the pusher walks `walk` cells along it to a box, and
// pushes it `pushes` cells on to the destination. Long histories thus come
// from plain play, one arrow key per letter.
struct Corridor {
  std::string text;     // the puzzle file
  std::string letters;  // the solution: the walk, then the pushes
};

// The solution file a first solve creates: the one solution on all four
// lines, with no line end after the last.
inline std::string firstSolutionFile(const std::string& letters) {
  return letters + "\r\n" + letters + "\r\n" + letters + "\r\n" + letters;
}

inline Corridor corridorPuzzle(int walk, int pushes) {
  // The corridor runs right along row 2, down at the right end, left along
  // row 4, down at the left end, right along row 6, and so on.
  constexpr int kFirstCol = 2;
  constexpr int kLastCol = 45;
  struct Cell {
    int row, col;
  };
  std::vector<Cell> cells{{2, kFirstCol}};
  std::vector<char> moves;
  const int needed = walk + pushes + 1;  // cells after the start: walk, box, pushes
  int direction = 1;
  while (static_cast<int>(cells.size()) <= needed) {
    Cell next = cells.back();
    const bool turning = (direction > 0 && next.col == kLastCol) || (direction < 0 && next.col == kFirstCol);
    if (turning) {
      for (int i = 0; i < 2 && static_cast<int>(cells.size()) <= needed; ++i) {
        ++next.row;
        cells.push_back(next);
        moves.push_back('d');
      }
      direction = -direction;
      continue;
    }
    next.col += direction;
    cells.push_back(next);
    moves.push_back(direction > 0 ? 'r' : 'l');
  }
  const int lastRow = cells.back().row + 1;
  std::vector<std::string> rows(lastRow, std::string(kLastCol + 1, '#'));
  for (int i = 0; i <= needed; ++i) rows[cells[i].row - 1][cells[i].col - 1] = ' ';
  rows[cells[0].row - 1][cells[0].col - 1] = '@';
  rows[cells[walk + 1].row - 1][cells[walk + 1].col - 1] = '$';
  rows[cells[needed].row - 1][cells[needed].col - 1] = '.';

  Corridor corridor;
  for (const std::string& row : rows) corridor.text += row + "\r\n";
  corridor.text += "Title:Corridor\r\n";
  corridor.letters.assign(moves.begin(), moves.begin() + walk);
  // The box is pushed straight on from the pusher's last cell.
  for (int i = walk; i < walk + pushes; ++i) {
    assert(moves[i] == moves[walk]);
    corridor.letters += static_cast<char>(moves[i] - 'a' + 'A');
  }
  return corridor;
}

// The kept solution of a bundled puzzle (tests/puzzles/solutions.txt: one line
// per puzzle, its file name, a space, the letters); empty when none is kept.
inline std::string bundledSolution(std::string_view file) {
  std::ifstream list(std::string(KISTREL_SOURCE_DIR) + "/tests/puzzles/solutions.txt");
  std::string name;
  std::string letters;
  while (list >> name >> letters) {
    if (name == file) return letters;
  }
  return {};
}

// A box brought from one cell to another by one run of its pushes.
struct BoxMove {
  Position from;
  Position to;
};

// The runs of a solution, one per box segment: consecutive pushes, each
// moving the box the push before it left. Clicking each run's box and then
// its last cell plays the puzzle with the mouse.
inline std::vector<BoxMove> boxMovesOf(GameState game, std::string_view letters) {
  std::vector<BoxMove> moves;
  for (char letter : letters) {
    const Position pusher = *game.board.findPusher();
    game.moveToward(letter);
    if (letter < 'A' || letter > 'Z') continue;
    const Position now = *game.board.findPusher();
    const Position box{2 * now.row - pusher.row, 2 * now.col - pusher.col};
    if (!moves.empty() && moves.back().to == now) {
      moves.back().to = box;
    } else {
      moves.push_back({now, box});
    }
  }
  return moves;
}

}  // namespace kistrel::e2e
