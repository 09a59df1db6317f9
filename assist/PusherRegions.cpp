// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/PusherRegions.h"

#include <algorithm>

namespace kistrel {

namespace {

constexpr int kNeighbourOffset[4] = {-kBoardSize, kBoardSize, -1, 1};

bool passableCell(const Board& board, int cell) {
  const int row = cell / kBoardSize, col = cell % kBoardSize;
  if (row < kFirstCell || row > kLastCell || col < kFirstCell || col > kLastCell) return false;
  const char c = board.cells[cell];
  return c == ' ' || c == '.';
}

}  // namespace

void PusherRegions::analyse(const Board& board) {
  for (int cell = 0; cell < kCells; ++cell) {
    order_[cell] = passableCell(board, cell) ? 0 : -1;
    parent_[cell] = -1;
  }
  // 0 marks a passable cell not yet discovered; numbers are given from 1 on
  // and shifted down by one at the end, so that passable() stays a sign test.
  struct Frame {
    std::int16_t cell;
    std::int8_t next;  // neighbour to look at next
  };
  std::array<Frame, kCells> stack;
  std::int16_t counter = 0;
  for (int root = 0; root < kCells; ++root) {
    if (order_[root] != 0) continue;
    int depth = 0;
    stack[depth++] = {static_cast<std::int16_t>(root), 0};
    order_[root] = low_[root] = ++counter;
    component_[root] = static_cast<std::int16_t>(root);
    while (depth > 0) {
      Frame& frame = stack[depth - 1];
      const int cell = frame.cell;
      if (frame.next < 4) {
        // Playable cells have all four neighbours on the grid; the ring is
        // never passable, so the search never steps off it.
        const int neighbour = cell + kNeighbourOffset[frame.next++];
        if (order_[neighbour] == 0) {
          parent_[neighbour] = static_cast<std::int16_t>(cell);
          order_[neighbour] = low_[neighbour] = ++counter;
          component_[neighbour] = static_cast<std::int16_t>(root);
          stack[depth++] = {static_cast<std::int16_t>(neighbour), 0};
        } else if (order_[neighbour] > 0 && neighbour != parent_[cell]) {
          low_[cell] = std::min(low_[cell], order_[neighbour]);
        }
        continue;
      }
      last_[cell] = counter;
      --depth;
      const int parent = parent_[cell];
      if (parent >= 0) low_[parent] = std::min(low_[parent], low_[cell]);
    }
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (order_[cell] < 0) continue;
    --order_[cell];
    --low_[cell];
    --last_[cell];
  }
}

int PusherRegions::pieceAround(int box, int cell) const {
  if (order_[cell] < order_[box] || order_[cell] > last_[box]) return -1;
  for (int offset : kNeighbourOffset) {
    const int child = box + offset;
    if (parent_[child] != box) continue;
    if (order_[cell] < order_[child] || order_[cell] > last_[child]) continue;
    return low_[child] >= order_[box] ? child : -1;
  }
  return -1;  // not reached: every other cell of the subtree lies below a child
}

bool PusherRegions::joinedAround(int box, int from, int to) const {
  if (component_[from] != component_[to]) return false;
  if (component_[box] != component_[from]) return true;
  return pieceAround(box, from) == pieceAround(box, to);
}

}  // namespace kistrel
