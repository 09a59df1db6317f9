// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assist/ReferenceBoxRoute.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "assist/PusherRoute.h"

namespace kistrel::test {

namespace {

// Searches breadth first over the places of the selected box and the pusher, one push per level,
// so the first route to touch the target has the fewest pushes. Each state keeps the walk and push
// that led to it and the index of its parent, and the answer is put together by following those
// indexes back to the start. A table of the sides already reached around each box cell keeps the
// search finite.
struct State {
  int boxRow, boxCol;
  int pusherRow, pusherCol;
  int parent;
  std::string stepText;
};

struct Push {
  char letter;
  int dr, dc;
  int side;  // side of the box the pusher pushes from, and stands on afterwards
};

constexpr Push kPushes[4] = {{'U', -1, 0, 1}, {'D', 1, 0, 0}, {'L', 0, -1, 3}, {'R', 0, 1, 2}};
// Side 0 is above the box, 1 below, 2 left and 3 right. Pushing U from (4, 3) moves a box from (3,
// 3) to (2, 3) and leaves the pusher on (3, 3), again side 1.
constexpr int kSideRow[4] = {-1, 1, 0, 0};
constexpr int kSideCol[4] = {0, 0, -1, 1};

using Walk = std::array<char, kLongestWalk + 1>;

bool insideArea(int row, int col) {
  return row >= kFirstCell && row <= kLastCell && col >= kFirstCell && col <= kLastCell;
}

bool atEdge(const Push& push, int row, int col) {
  switch (push.letter) {
    case 'U': return row == kFirstCell;
    case 'D': return row == kLastCell;
    case 'L': return col == kFirstCell;
    default: return col == kLastCell;
  }
}

Board scratchOf(const Board& base, int boxRow, int boxCol, int pusherRow, int pusherCol) {
  Board scratch;
  CopyBoard(base, scratch);
  scratch.boxEnters(boxRow, boxCol);
  scratch.pusherEnters(pusherRow, pusherCol);
  return scratch;
}

}  // namespace

int ReferenceFindBoxRoute(const Board& board, int boxRow, int boxCol, int targetRow, int targetCol,
                          WalkPath& path) {
  if (!insideArea(boxRow, boxCol) || !insideArea(targetRow, targetCol)) return 0;
  if (!board.isBox(boxRow, boxCol)) return 0;
  // The pusher's own cell counts as free, because the pusher must have left it before a box can be
  // pushed there.
  if (!board.isWalkable(targetRow, targetCol) && !board.isPusher(targetRow, targetCol)) return 0;
  int pushers = 0;
  for (char c : board.cells) pushers += (c == '@' || c == '+');
  if (pushers != 1) return 0;
  const Position pusher = *board.findPusher();
  if (!insideArea(pusher.row, pusher.col)) return 0;

  std::vector<std::array<bool, 4>> reached(kBoardSize * kBoardSize, {false, false, false, false});
  std::vector<State> states;
  states.push_back({boxRow, boxCol, pusher.row, pusher.col, -1, {}});

  Board base = board;
  base.boxLeaves(boxRow, boxCol);
  base.pusherLeaves(pusher.row, pusher.col);

  Walk walk;
  for (int side = 0; side < 4; ++side) {
    Board copy = board;
    if (FindPusherRoute(copy, boxRow + kSideRow[side], boxCol + kSideCol[side], walk)) {
      reached[Board::index(boxRow, boxCol)][side] = true;
    }
  }

  for (std::size_t head = 0; head < states.size(); ++head) {
    // A copy, since push_back below may move the vector's elements while this state is still in
    // use.
    const State here = states[head];
    for (const Push& push : kPushes) {
      Board scratch = scratchOf(base, here.boxRow, here.boxCol, here.pusherRow, here.pusherCol);
      if (atEdge(push, here.boxRow, here.boxCol)) continue;
      const int newRow = here.boxRow + push.dr, newCol = here.boxCol + push.dc;
      if (!scratch.isWalkable(newRow, newCol) && !scratch.isPusher(newRow, newCol)) continue;
      if (!FindPusherRoute(scratch, here.boxRow - push.dr, here.boxCol - push.dc, walk)) continue;
      // The pusher stands on this side after the push. If an earlier state with the box here
      // already had that side within reach, both allow the same further pushes, so this one is
      // dropped.
      if (reached[Board::index(newRow, newCol)][push.side]) continue;
      const std::string step = std::string(walk.data()) + push.letter;

      if (newRow == targetRow && newCol == targetCol) {
        // Built backwards from the last push, as the chain is followed.
        std::string text(step.rbegin(), step.rend());
        // For the steps R, ddrruuL, L and L the text grows to LLLuurrddR, which the final reverse
        // turns into RddrruuLLL. State 0 is the start and has no step text, so the chain ends
        // there.
        for (int at = static_cast<int>(head); at != 0; at = states[at].parent) {
          text.append(states[at].stepText.rbegin(), states[at].stepText.rend());
        }
        std::reverse(text.begin(), text.end());
        // Tested before the first letter is copied, so that a refused route leaves path untouched.
        if (text.size() > static_cast<std::size_t>(kWalkPathCapacity)) return 0;
        std::copy(text.begin(), text.end(), path.begin());
        path[text.size()] = '\0';
        return 1;
      }

      states.push_back({newRow, newCol, here.boxRow, here.boxCol, static_cast<int>(head), step});
      for (int side = 0; side < 4; ++side) {
        Board sides = scratchOf(base, newRow, newCol, here.boxRow, here.boxCol);
        if (FindPusherRoute(sides, newRow + kSideRow[side], newCol + kSideCol[side], walk)) {
          reached[Board::index(newRow, newCol)][side] = true;
        }
      }
    }
  }
  return 0;
}

}  // namespace kistrel::test
