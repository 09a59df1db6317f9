// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/BoxRoute.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "assist/PusherRegions.h"
#include "assist/PusherRoute.h"

namespace kistrel {

namespace {

constexpr int kCells = kBoardSize * kBoardSize;

// Sides of a box where the pusher can stand: 0 above, 1 below, 2 left, 3 right.
constexpr int kSideOffset[4] = {-kBoardSize, kBoardSize, -1, 1};

// A push moves the box by `step`; the pusher stands on `side` of the box
// before it (the side opposite the direction), and on the same side of the
// box's new cell after it.
struct PushRule {
  char letter;
  int step;
  int side;
};
constexpr PushRule kPushes[4] = {
    {'U', -kBoardSize, 1},
    {'D', kBoardSize, 0},
    {'L', -1, 3},
    {'R', 1, 2},
};

// Whether the box on `cell` is on the edge of the playable area that the
// push would cross.
bool atPushEdge(int cell, const PushRule& push) {
  const int row = cell / kBoardSize, col = cell % kBoardSize;
  switch (push.letter) {
    case 'U': return row == kFirstCell;
    case 'D': return row == kLastCell;
    case 'L': return col == kFirstCell;
    default: return col == kLastCell;
  }
}

// Every search state takes a (cell, side) pair that no earlier state had, so
// the whole space of box cells and sides, plus the start, bounds the queue.
constexpr int kMaxStates = kLastCell * kLastCell * 4 + 1;

struct SearchState {
  std::int16_t box;
  std::int16_t pusher;
  std::int32_t parent;
  char push;          // the push that made this state; none for the start
  std::uint8_t reach; // sides of the box the pusher can walk to
};

struct Workspace {
  std::array<std::uint8_t, kCells> reached{};  // per cell, the sides already known
  std::array<SearchState, kMaxStates> states;
  std::array<std::int32_t, kMaxStates> chain;
  PusherRegions regions;
  Board base;
};

bool insideArea(int row, int col) {
  return row >= kFirstCell && row <= kLastCell && col >= kFirstCell && col <= kLastCell;
}

int countPushers(const Board& board) {
  int count = 0;
  for (char c : board.cells) count += (c == '@' || c == '+');
  return count;
}

// The sides of the box on `box` that the pusher on `pusher` can walk to; the
// side it stands on is always among them.
std::uint8_t reachableSides(const PusherRegions& regions, int box, int pusher) {
  std::uint8_t sides = 0;
  for (int side = 0; side < 4; ++side) {
    const int cell = box + kSideOffset[side];
    if (cell == pusher || (regions.passable(cell) && regions.joinedAround(box, pusher, cell))) {
      sides = static_cast<std::uint8_t>(sides | (1u << side));
    }
  }
  return sides;
}

// Appends the walk from the state's pusher cell to the cell behind its box
// for `push`, then the push letter. The walk is recomputed with the same
// finder on the same board as when the push was found, so it is the same
// walk. False when the text would outgrow `capacity` letters.
bool appendStep(const Workspace& work, const SearchState& from, const PushRule& push,
                WalkPath& text, int& length, int capacity) {
  const int behind = from.box - push.step;
  if (behind == from.pusher) {
    // Already behind the box: the finder's walk would be empty.
    if (length >= capacity) return false;
    text[length++] = push.letter;
    return true;
  }
  Board scratch;
  CopyBoard(work.base, scratch);
  scratch.boxEnters(from.box / kBoardSize, from.box % kBoardSize);
  scratch.pusherEnters(from.pusher / kBoardSize, from.pusher % kBoardSize);
  std::array<char, kLongestWalk + 1> walk;
  if (FindPusherRoute(scratch, behind / kBoardSize, behind % kBoardSize, walk) == 0) return false;
  for (int i = 0; walk[i] != '\0'; ++i) {
    if (length >= capacity) return false;
    text[length++] = walk[i];
  }
  if (length >= capacity) return false;
  text[length++] = push.letter;
  return true;
}

const PushRule& ruleOf(char letter) {
  for (const PushRule& push : kPushes) {
    if (push.letter == letter) return push;
  }
  return kPushes[0];  // not reached: states carry push letters only
}

int finish(Workspace& work, int last, const PushRule& finalPush, std::span<char> path) {
  if (path.empty()) return 0;
  const int capacity = static_cast<int>(std::min<std::size_t>(path.size(), kWalkPathSize)) - 1;
  int links = 0;
  for (int at = last; at != 0; at = work.states[at].parent) work.chain[links++] = at;
  WalkPath text;
  int length = 0;
  // From the start outwards: each state's push made from its parent's position.
  for (int i = links - 1; i >= 0; --i) {
    const SearchState& state = work.states[work.chain[i]];
    const SearchState& parent = work.states[state.parent];
    if (!appendStep(work, parent, ruleOf(state.push), text, length, capacity)) return 0;
  }
  if (!appendStep(work, work.states[last], finalPush, text, length, capacity)) return 0;
  text[length] = '\0';
  std::copy(text.begin(), text.begin() + length + 1, path.begin());
  return 1;
}

}  // namespace

// The plain form of this search asks the pusher route finder, on a freshly
// built board, about every push it tries and about every side of every state
// it makes. All those questions are whether the pusher can walk somewhere
// with the box on one cell, and the answer for a state's pushes is the one
// found for its sides when it was made. So each state carries its reachable
// sides, found in constant time from PusherRegions, and walks are worked out
// only for the pushes of the route settled on, by the same finder on the same
// boards. States, their order, and so the route and its text, are those of
// the plain form; the tests compare the two.
int FindBoxRoute(const Board& board, int boxRow, int boxCol, int targetRow, int targetCol,
                 std::span<char> path) {
  if (!insideArea(boxRow, boxCol) || !insideArea(targetRow, targetCol)) return 0;
  if (!board.isBox(boxRow, boxCol)) return 0;
  if (!board.isWalkable(targetRow, targetCol) && !board.isPusher(targetRow, targetCol)) return 0;
  // With several pushers the steps move whichever comes last on the board, so
  // a route worked out for one of them could not be performed.
  if (countPushers(board) != 1) return 0;
  const Position pusher = *board.findPusher();
  if (!insideArea(pusher.row, pusher.col)) return 0;

  auto work = std::make_unique<Workspace>();
  work->base = board;
  work->base.boxLeaves(boxRow, boxCol);
  work->base.pusherLeaves(pusher.row, pusher.col);
  work->regions.analyse(work->base);
  const PusherRegions& regions = work->regions;

  const int start = Board::index(boxRow, boxCol);
  const int target = Board::index(targetRow, targetCol);
  const int pusherCell = Board::index(pusher.row, pusher.col);
  const std::uint8_t startSides = reachableSides(regions, start, pusherCell);
  work->states[0] = {static_cast<std::int16_t>(start), static_cast<std::int16_t>(pusherCell), -1, 0,
                     startSides};
  work->reached[start] = startSides;
  int tail = 1;

  for (int head = 0; head < tail; ++head) {
    const SearchState here = work->states[head];
    for (const PushRule& push : kPushes) {
      if (atPushEdge(here.box, push)) continue;
      const int next = here.box + push.step;
      const std::uint8_t side = static_cast<std::uint8_t>(1u << push.side);
      if (!regions.passable(next) || !(here.reach & side) || (work->reached[next] & side)) continue;
      if (next == target) return finish(*work, head, push, path);
      if (tail == kMaxStates) continue;  // not reached: see kMaxStates
      const std::uint8_t sides = reachableSides(regions, next, here.box);
      work->states[tail++] = {static_cast<std::int16_t>(next), here.box, head, push.letter, sides};
      work->reached[next] |= sides;
    }
  }
  return 0;
}

}  // namespace kistrel
