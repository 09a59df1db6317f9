// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Solution.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/MoveLetters.h"

namespace kistrel::solver {

namespace {

// Appends the pusher's shortest walk on the board from its cell to `target`
// (cells of the level), over cells free of boxes; among equally short walks
// the first in the order up, down, left, right. False when there is none.
bool appendWalk(const Board& board, const Level& level, int from, int target, std::vector<int>& parent,
                std::vector<int>& queue, std::string& moves) {
  if (from == target) return true;
  // The buffer comes back filled from the walk before. A parent of -1 marks a cell not yet
  // reached, and the start is its own parent so that the search never enters it again.
  std::fill(parent.begin(), parent.end(), -1);
  parent[from] = from;
  queue.assign(1, from);
  // Breadth first, so the first time the target gets a parent the walk to it is a shortest one.
  for (std::size_t head = 0; head < queue.size() && parent[target] < 0; ++head) {
    for (const std::int16_t next : level.next[queue[head]]) {
      if (next < 0 || parent[next] >= 0) continue;
      const Position at = level.position[next];
      // The level knows only the floor; where the boxes stand now, after the pushes played so far,
      // is asked of the board.
      if (!board.isWalkable(at.row, at.col)) continue;
      parent[next] = queue[head];
      queue.push_back(next);
    }
  }
  if (parent[target] < 0) return false;
  std::string walk;
  // Followed back from the target, the letters come out last first, hence the reversed append.
  for (int cell = target; cell != from; cell = parent[cell]) {
    const int previous = parent[cell];
    int d = 0;
    while (level.next[previous][d] != cell) ++d;
    walk += kWalkLetter[d];
  }
  moves.append(walk.rbegin(), walk.rend());
  return true;
}

}  // namespace

std::optional<std::string> expandPushes(const Board& start, const Level& level, const std::vector<PushStep>& pushes) {
  const auto pusher = start.findPusher();
  if (!pusher || level.cellAt[Board::index(pusher->row, pusher->col)] < 0) return std::nullopt;
  Board board = start;
  int at = level.cellAt[Board::index(pusher->row, pusher->col)];
  std::string moves;
  std::vector<int> parent(level.cellCount), queue;
  queue.reserve(level.cellCount);
  for (const PushStep& step : pushes) {
    if (step.from < 0 || step.from >= level.cellCount || step.direction >= kDirections) return std::nullopt;
    // Directions lie in opposite pairs, so flipping the lowest bit turns one round: left, 2,
    // becomes right, 3.
    const int behind = level.next[step.from][step.direction ^ 1];
    if (behind < 0) return std::nullopt;
    const std::size_t walked = moves.size();
    if (!appendWalk(board, level, at, behind, parent, queue, moves)) return std::nullopt;
    // The walk is played on the board too, which keeps it in step for the next search; another
    // letter coming back means the step went differently.
    for (std::size_t i = walked; i < moves.size(); ++i) {
      if (board.stepToward(moves[i]) != moves[i]) return std::nullopt;
    }
    const char push = kPushLetter[step.direction];
    at = behind;
    for (int i = 0; i < step.count; ++i) {
      if (board.stepToward(push) != push) return std::nullopt;
      moves += push;
      at = level.next[at][step.direction];
    }
  }
  return moves;
}

bool replaySolves(const Board& start, std::string_view moves) {
  if (moves.size() > static_cast<std::size_t>(kHistoryCapacity)) return false;
  GameState game{};
  game.reset();
  game.board = start;
  if (moves.empty()) return game.isSolved();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (game.isSolved()) return false;
    const int before = game.history.end;
    game.moveToward(moves[i]);
    // The end is the index of the last letter recorded: from 4 it must go to 5, with this letter
    // at 5. A blocked step, or a push where a walk was named, fails here.
    if (game.history.end != before + 1 || game.history.letters[game.history.end] != moves[i]) return false;
  }
  return game.isSolved();
}

int countPushes(std::string_view moves) {
  int pushes = 0;
  // A macro of three cells counts as three, having a letter for each.
  for (const char c : moves) pushes += isPushLetter(c);
  return pushes;
}

}  // namespace kistrel::solver
