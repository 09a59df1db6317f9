// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "core/Board.h"

namespace kistrel::test {

// Replays a box route on a copy of the board: every letter must perform the
// step it names and every push must move the selected box. Answers the
// number of pushes, or -1 when the replay breaks or the box does not end on
// the target.
inline int replayBoxRoute(Board board, Position box, Position target, std::string_view route) {
  int pushes = 0;
  for (char letter : route) {
    if (board.stepToward(letter) != letter) return -1;
    if (!isPushLetter(letter)) continue;
    if (board.findPusher() != box) return -1;  // another box was pushed
    const Position d = directionOf(letter);
    box = {box.row + d.row, box.col + d.col};
    ++pushes;
  }
  if (!(box == target) || !board.isBox(target.row, target.col)) return -1;
  return pushes;
}

// Fewest pushes of the box to the target, from a search of its own over
// (box cell, pusher cell) in which walks cost nothing and pushes one; -1
// when the target cannot be reached. Other boxes never move.
inline int fewestPushes(const Board& board, Position box, Position target) {
  const auto pusher = board.findPusher();
  if (!pusher) return -1;
  Board base = board;
  base.boxLeaves(box.row, box.col);
  base.pusherLeaves(pusher->row, pusher->col);
  constexpr int kCells = kBoardSize * kBoardSize;
  std::vector<int> id(kCells, -1);
  int count = 0;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (base.isWalkable(row, col)) id[Board::index(row, col)] = count++;
    }
  }
  const std::size_t n = static_cast<std::size_t>(count);
  std::vector<int> distance(n * n, -1);
  std::vector<char> done(n * n, 0);
  auto key = [&](int b, int p) { return static_cast<std::size_t>(id[b]) * n + static_cast<std::size_t>(id[p]); };
  std::deque<std::pair<int, int>> queue;  // (box cell, pusher cell), nearest first
  const int startBox = Board::index(box.row, box.col), startPusher = Board::index(pusher->row, pusher->col);
  const int targetCell = Board::index(target.row, target.col);
  distance[key(startBox, startPusher)] = 0;
  queue.emplace_back(startBox, startPusher);
  constexpr int offset[4] = {-kBoardSize, kBoardSize, -1, 1};
  while (!queue.empty()) {
    const auto [b, p] = queue.front();
    queue.pop_front();
    if (done[key(b, p)]) continue;
    done[key(b, p)] = 1;
    const int d = distance[key(b, p)];
    if (b == targetCell) return d;
    for (int k = 0; k < 4; ++k) {
      const int next = p + offset[k];
      // Cells outside the area never got an id, so nothing steps there.
      if (next == b) {
        const int moved = b + offset[k];
        if (id[moved] < 0) continue;
        const std::size_t at = key(moved, b);
        if (distance[at] < 0 || distance[at] > d + 1) {
          distance[at] = d + 1;
          queue.emplace_back(moved, b);
        }
      } else if (id[next] >= 0) {
        const std::size_t at = key(b, next);
        if (distance[at] < 0 || distance[at] > d) {
          distance[at] = d;
          queue.emplace_front(b, next);
        }
      }
    }
  }
  return -1;
}

}  // namespace kistrel::test
