#include "solver/Solution.h"

#include <array>

#include "assist/PusherRoute.h"
#include "core/GameState.h"
#include "core/MoveLetters.h"

namespace kistrel::solver {

std::optional<std::string> expandPushes(const Board& start, const Level& level, const std::vector<PushStep>& pushes) {
  Board board = start;
  std::string moves;
  std::array<char, kLongestWalk + 1> walk{};
  for (const PushStep& step : pushes) {
    const int behind = level.next[step.from][step.direction ^ 1];
    if (behind < 0) return std::nullopt;
    Board scratch = board;
    const Position target = level.position[behind];
    if (FindPusherRoute(scratch, target.row, target.col, walk) != 1) return std::nullopt;
    for (const char* letter = walk.data(); *letter != '\0'; ++letter) {
      if (board.stepToward(*letter) != *letter) return std::nullopt;
      moves += *letter;
    }
    const char push = kPushLetter[step.direction];
    for (int i = 0; i < step.count; ++i) {
      if (board.stepToward(push) != push) return std::nullopt;
      moves += push;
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
    if (game.history.end != before + 1 || game.history.letters[game.history.end] != moves[i]) return false;
  }
  return game.isSolved();
}

int countPushes(std::string_view moves) {
  int pushes = 0;
  for (const char c : moves) pushes += isPushLetter(c);
  return pushes;
}

}  // namespace kistrel::solver
