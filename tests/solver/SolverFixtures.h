// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/GameState.h"
#include "solver/Level.h"
#include "solver/Search.h"
#include "support/BoardText.h"

namespace kistrel::solver::test_support {

using kistrel::test_support::boardFrom;
using kistrel::test_support::boardFromRows;

// The board of a puzzle file of the source tree, as the game reads it.
inline Board puzzleAt(const std::string& relativePath) {
  GameState game{};
  game.reset();
  game.readPuzzle(std::string(KISTREL_SOURCE_DIR) + "/" + relativePath);
  return game.board;
}

// A room with two boxes and two destinations in its bottom corners.
inline Board twoBoxRoom() {
  return boardFrom({
      "########",
      "#      #",
      "# $  $ #",
      "#  @   #",
      "#.    .#",
      "########",
  });
}

// Two rooms joined by a gap in the wall between them, a box and a
// destination each, the pusher on the right: small enough for a search of
// every push.
inline Board twoRooms() {
  return boardFrom({
      "##########",
      "#   #    #",
      "# $   $. #",
      "#  .# @  #",
      "##########",
  });
}

// A large generated board: `boxRows` rows of `pairs` box and destination
// pairs ("$." side by side, the destination right of its box), in groups of
// `stacked` rows between floor rows, walls around and the pusher in the
// top-left corner. Every box is one push from home, yet hundreds of boxes
// make each bound and each check of a search costly: for the limits.
// (20, 12, 1) is 44 x 27 with 240 boxes; (20, 24, 2) holds 480.
inline Board pairedRows(int pairs, int boxRows, int stacked) {
  const std::string wall(static_cast<std::size_t>(pairs) * 2 + 4, '#');
  const std::string floor = "#" + std::string(wall.size() - 2, ' ') + "#";
  std::string boxes = "# ";
  for (int i = 0; i < pairs; ++i) boxes += "$.";
  boxes += " #";
  std::vector<std::string> rows{wall, floor};
  for (int row = 0; row < boxRows; ++row) {
    rows.push_back(boxes);
    if ((row + 1) % stacked == 0 || row + 1 == boxRows) rows.push_back(floor);
  }
  rows.push_back(wall);
  rows[1][1] = '@';
  return boardFromRows(rows);
}

// pairedRows with a shaft below its bottom floor row: two boxes above two
// destinations, the upper box in the shaft's mouth. Pushed down it jams
// against the lower one, so there is no solution, and no rule short of a
// search through the whole board shows it: a search that never ends on its
// own.
inline Board pairedRowsWithTrap(int pairs, int boxRows, int stacked) {
  Board board = pairedRows(pairs, boxRows, stacked);
  int bottom = kFirstCell;  // the wall row below the last floor row
  while (board.rowText(bottom + 1).length > 0) ++bottom;
  const char* shaft[] = {"#$#", "# #", "#$#", "#.#", "#.#", "###"};
  for (int i = 0; i < 6; ++i) {
    for (int c = 0; c < 3; ++c) board.setCell(bottom + i, 2 + c, shaft[i][c]);
  }
  return board;
}

// A puzzle of 50 boxes that no search finishes, small enough for many
// positions a second: for the limits. It is pairedRowsWithTrap(8, 6, 1),
// kept as a file so that the desktop's tests open it too.
inline constexpr const char* kEndlessPuzzle = "tests/solver/data/endless.xsb";
inline Board endlessPuzzle() { return puzzleAt(kEndlessPuzzle); }

// A solution of pairedRows as pushes: every box one cell right, the
// rightmost of each row first, so that the pusher's cell left of each box is
// free when its turn comes.
inline std::vector<PushStep> pairedRowsPushes(const Level& level, const Board& board) {
  std::vector<PushStep> pushes;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kLastCell; col >= kFirstCell; --col) {
      if (board.cell(row, col) == '$') pushes.push_back({level.cellAt[Board::index(row, col)], 3, 1});
    }
  }
  return pushes;
}

// The text of a puzzle file holding the board, as the game writes one.
inline std::string puzzleText(const Board& board) {
  std::string text;
  for (int row = kFirstCell; row <= kLastCell && board.rowText(row).length > 0; ++row) {
    text += std::string(board.rowText(row).view()) + "\r\n";
  }
  return text + "Author:A\r\nTitle:T";
}

// A case's name as a test name: letters and digits kept, anything else "_".
inline std::string testName(std::string name) {
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// The level cell of board cell (row, col), rows counted from 1 as in the texts.
inline int cellOf(const Level& level, int row, int col) { return level.cellAt[Board::index(row, col)]; }

// The boxes of a board as level cells, ascending.
inline std::vector<std::int16_t> boxesOf(const Level& level, const Board& board) {
  std::vector<std::int16_t> boxes;
  for (int cell = 0; cell < level.cellCount; ++cell) {
    const Position p = level.position[cell];
    if (board.isBox(p.row, p.col)) boxes.push_back(static_cast<std::int16_t>(cell));
  }
  return boxes;
}

// The cells the pusher walks to from `from` among the boxes, ascending.
inline std::vector<std::int16_t> walkedRegion(const Level& level, const std::vector<std::uint8_t>& occupied, int from) {
  std::vector<std::uint8_t> seen(level.cellCount, 0);
  std::vector<std::int16_t> region{static_cast<std::int16_t>(from)};
  seen[from] = 1;
  for (std::size_t i = 0; i < region.size(); ++i) {
    for (const std::int16_t n : level.next[region[i]]) {
      if (n >= 0 && !seen[n] && !occupied[n]) {
        seen[n] = 1;
        region.push_back(n);
      }
    }
  }
  std::sort(region.begin(), region.end());
  return region;
}

// A plain breadth-first search over every push, on boards and the game's own
// steps, written apart from the solver so that it can judge it: the fewest
// pushes from each position reachable from the start to a solved one.
// Positions are board texts with the pusher moved to the first cell of its
// region. Meant for puzzles with a few hundred positions at most.
class ExhaustivePushes {
 public:
  explicit ExhaustivePushes(const Board& start) {
    std::deque<int> queue{intern(normalised(start))};
    while (!queue.empty()) {
      const int id = queue.front();
      queue.pop_front();
      for (const Board& next : pushesFrom(boards_[id])) {
        const std::size_t before = boards_.size();
        const int child = intern(normalised(next));
        successors_[id].push_back(child);
        if (boards_.size() > before) queue.push_back(child);
      }
    }
    // Backwards from the solved positions, one push at a time.
    fewest_.assign(boards_.size(), -1);
    std::vector<std::vector<int>> predecessors(boards_.size());
    std::deque<int> back;
    for (std::size_t id = 0; id < boards_.size(); ++id) {
      for (const int child : successors_[id]) predecessors[child].push_back(static_cast<int>(id));
      if (boards_[id].allBoxesPlaced()) {
        fewest_[id] = 0;
        back.push_back(static_cast<int>(id));
      }
    }
    while (!back.empty()) {
      const int id = back.front();
      back.pop_front();
      for (const int parent : predecessors[id]) {
        if (fewest_[parent] < 0) {
          fewest_[parent] = fewest_[id] + 1;
          back.push_back(parent);
        }
      }
    }
  }

  int positions() const { return static_cast<int>(boards_.size()); }
  const Board& board(int id) const { return boards_[id]; }
  // -1 when no solution exists from there.
  int fewestPushes(int id) const { return fewest_[id]; }

 private:
  // The cells the pusher can walk to, its own first.
  static std::vector<Position> regionOf(const Board& board) {
    const Position pusher = *board.findPusher();
    std::vector<bool> seen(kBoardSize * kBoardSize, false);
    std::vector<Position> region{pusher};
    seen[Board::index(pusher.row, pusher.col)] = true;
    for (std::size_t i = 0; i < region.size(); ++i) {
      const Position p = region[i];
      for (const Position n : {Position{p.row - 1, p.col}, Position{p.row + 1, p.col}, Position{p.row, p.col - 1},
                               Position{p.row, p.col + 1}}) {
        if (!seen[Board::index(n.row, n.col)] && board.isWalkable(n.row, n.col)) {
          seen[Board::index(n.row, n.col)] = true;
          region.push_back(n);
        }
      }
    }
    return region;
  }

  static Board normalised(Board board) {
    const std::vector<Position> region = regionOf(board);
    Position first = region[0];
    for (const Position p : region) {
      if (Board::index(p.row, p.col) < Board::index(first.row, first.col)) first = p;
    }
    board.pusherLeaves(region[0].row, region[0].col);
    board.pusherEnters(first.row, first.col);
    return board;
  }

  // Every board one push away: the pusher walks to any cell of its region
  // and steps once, pushing.
  static std::vector<Board> pushesFrom(const Board& board) {
    std::vector<Board> result;
    const std::vector<Position> region = regionOf(board);
    const Position pusher = region[0];
    for (const Position p : region) {
      for (const char letter : {'U', 'D', 'L', 'R'}) {
        const Position d = directionOf(letter);
        const Position beyond{p.row + 2 * d.row, p.col + 2 * d.col};
        if (!board.isBox(p.row + d.row, p.col + d.col) ||
            !(board.isWalkable(beyond.row, beyond.col) || beyond == pusher)) {
          continue;
        }
        Board moved = board;
        moved.pusherLeaves(pusher.row, pusher.col);
        moved.pusherEnters(p.row, p.col);
        if (moved.stepToward(letter) == letter) result.push_back(moved);
      }
    }
    return result;
  }

  // Small puzzles lie in the first rows and columns: their rows' texts name
  // a position.
  static std::string keyOf(const Board& board) {
    std::string key;
    for (int row = kFirstCell; row <= kLastCell; ++row) {
      const RowText text = board.rowText(row);
      if (text.length == 0) break;
      key.append(text.view());
      key += '|';
    }
    return key;
  }

  int intern(const Board& board) {
    const std::string key = keyOf(board);
    const auto [it, added] = ids_.emplace(key, static_cast<int>(boards_.size()));
    if (added) {
      boards_.push_back(board);
      successors_.emplace_back();
    }
    return it->second;
  }

  std::map<std::string, int> ids_;
  std::vector<Board> boards_;
  std::vector<std::vector<int>> successors_;
  std::vector<int> fewest_;
};

}  // namespace kistrel::solver::test_support
