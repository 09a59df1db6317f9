// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/PusherRoute.h"

#include <array>
#include <cstdint>

namespace kistrel {

namespace {

constexpr int kCells = kBoardSize * kBoardSize;

// One breadth-first record per reached cell. No cell is entered twice, and
// only the 48 x 48 playable area is entered, so the queue never fills.
struct Queue {
  std::array<std::int16_t, kCells> cell;
  std::array<std::int16_t, kCells> parent;
  std::array<char, kCells> letter;
};

bool insideArea(int row, int col) {
  return row >= kFirstCell && row <= kLastCell && col >= kFirstCell && col <= kLastCell;
}

}  // namespace

void CopyBoard(const Board& source, Board& destination) { destination.cells = source.cells; }

int FindPusherRoute(Board& scratch, int targetRow, int targetCol, std::span<char> path) {
  const auto pusher = scratch.findPusher();
  if (!pusher || !insideArea(pusher->row, pusher->col)) return 0;
  scratch.setCell(pusher->row, pusher->col, '#');
  if (pusher->row == targetRow && pusher->col == targetCol) {
    if (path.empty()) return 0;
    path[0] = '\0';
    return 1;
  }

  Queue queue;
  const int target = insideArea(targetRow, targetCol) ? Board::index(targetRow, targetCol) : -1;
  queue.cell[0] = static_cast<std::int16_t>(Board::index(pusher->row, pusher->col));
  queue.parent[0] = -1;
  int tail = 1;
  int found = -1;  // record from which the target was stepped into
  char lastLetter = 0;
  for (int head = 0; head < tail && found < 0; ++head) {
    const int here = queue.cell[head];
    const int row = here / kBoardSize, col = here % kBoardSize;
    struct Neighbour {
      bool allowed;
      int cell;
      char letter;
    };
    // This order decides which of several shortest walks is returned.
    const Neighbour neighbours[4] = {
        {row != kFirstCell, here - kBoardSize, 'u'},
        {row != kLastCell, here + kBoardSize, 'd'},
        {col != kFirstCell, here - 1, 'l'},
        {col != kLastCell, here + 1, 'r'},
    };
    for (const Neighbour& next : neighbours) {
      if (!next.allowed) continue;
      const char c = scratch.cells[next.cell];
      if (c != ' ' && c != '.') continue;
      if (next.cell == target) {
        found = head;
        lastLetter = next.letter;
        break;
      }
      queue.cell[tail] = static_cast<std::int16_t>(next.cell);
      queue.parent[tail] = static_cast<std::int16_t>(head);
      queue.letter[tail] = next.letter;
      ++tail;
      scratch.cells[next.cell] = '#';
    }
  }
  if (found < 0) return 0;

  int length = 1;
  for (int record = found; record != 0; record = queue.parent[record]) ++length;
  if (static_cast<std::size_t>(length) + 1 > path.size()) return 0;
  // Filled from the far end, so the text reads from the pusher to the target.
  path[length] = '\0';
  int at = length - 1;
  path[at] = lastLetter;
  for (int record = found; record != 0; record = queue.parent[record]) {
    path[--at] = queue.letter[record];
  }
  return 1;
}

int RoutePusherTo(const GameState& game, int targetRow, int targetCol, std::span<char> path) {
  Board scratch;
  CopyBoard(game.board, scratch);
  return FindPusherRoute(scratch, targetRow, targetCol, path) != 0 ? 1 : 0;
}

}  // namespace kistrel
