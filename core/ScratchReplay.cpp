#include "core/ScratchReplay.h"

#include "core/MoveLetters.h"

namespace kistrel {

namespace {

std::optional<Position> onlyPusher(const Board& board) {
  std::optional<Position> found;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int col = 0; col < kBoardSize; ++col) {
      if (!board.isPusher(row, col)) continue;
      if (found) return std::nullopt;
      found = Position{row, col};
    }
  }
  return found;
}

}  // namespace

ScratchBoard::ScratchBoard(const Board& board) : board_(board), pusher_(onlyPusher(board)) {}

bool ScratchBoard::replay(char letter) {
  if (pusher_) return board_.replayLetterFrom(*pusher_, letter);
  return board_.replayLetter(letter);
}

std::optional<Position> ScratchBoard::pusher() const { return pusher_ ? pusher_ : board_.findPusher(); }

void ScratchBoard::unstep(char letter) {
  if (pusher_) {
    board_.unstepFrom(*pusher_, letter);
  } else {
    board_.unstep(letter);
  }
}

Rewound rewoundToStart(const GameState& game) {
  ScratchBoard scratch(game.board);
  const MoveHistory& history = game.history;
  Position previous{0, 0};  // where the pusher stood right after the following push
  int count = 0;
  for (int i = history.cursor; i >= 1; --i) {
    const auto pusher = scratch.pusher();
    const char letter = history.letters[i];
    scratch.unstep(letter);
    if (!isPushLetter(letter) || !pusher) continue;
    // That following push moved the same box exactly when it started from
    // the cell where this push left its box.
    const Position d = directionOf(letter);
    if (!(previous == Position{pusher->row + d.row, pusher->col + d.col})) ++count;
    previous = *pusher;
  }
  return {scratch.board(), count};
}

int replayedBoxChanges(const Board& start, std::string_view letters) {
  ScratchBoard scratch(start);
  Position lastBoxCell{-1, -1};  // where the latest push left its box
  int count = 0;
  for (const char letter : letters) {
    if (!scratch.replay(letter)) break;
    if (!isPushLetter(letter)) continue;
    // After a push the pusher stands where the box was: the same box as the
    // push before exactly when that push had left it there.
    const Position boxWas = scratch.pusher().value_or(Position{});
    if (!(boxWas == lastBoxCell)) ++count;
    const Position d = directionOf(letter);
    lastBoxCell = {boxWas.row + d.row, boxWas.col + d.col};
  }
  return count;
}

}  // namespace kistrel
