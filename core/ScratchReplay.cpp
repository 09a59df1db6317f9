// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ScratchReplay.h"

#include "core/BoxRun.h"
#include "core/MoveLetters.h"

namespace kistrel {

ScratchBoard::ScratchBoard(const Board& board) : board_(board), pusher_(board.findPusher()) {}

bool ScratchBoard::replay(char letter) { return pusher_ && board_.replayLetter(letter, *pusher_); }

char ScratchBoard::step(char letter) { return pusher_ ? board_.stepToward(letter, *pusher_) : kBlocked; }

void ScratchBoard::unstep(char letter) {
  if (pusher_) board_.unstep(letter, *pusher_);
}

Board startPositionOf(const GameState& game) {
  ScratchBoard scratch(game.board);
  for (int i = game.history.cursor; i >= 1; --i) scratch.unstep(game.history.letters[i]);
  return scratch.board();
}

int replayedBoxChanges(const Board& start, std::string_view letters) {
  ScratchBoard scratch(start);
  if (start.countPushers() != 1) {
    // With several pushers a step need not be taken back by the pusher that
    // made it, so the way back is the only definition: the letters that
    // replay are counted as the game counts them.
    GameState replayed{};
    replayed.reset();
    std::size_t done = 0;
    while (done < letters.size() && scratch.replay(letters[done])) ++done;
    replayed.board = scratch.board();
    replayed.history.loadAll(letters.substr(0, done));
    return replayed.boxChangeCount();
  }
  BoxRuns runs;
  int count = 0;
  for (const char letter : letters) {
    if (!scratch.replay(letter)) break;
    if (isPushLetter(letter) && runs.startsRun(letter, *scratch.pusher())) ++count;
  }
  return count;
}

int replayableLength(const Board& start, std::string_view letters) {
  ScratchBoard scratch(start);
  std::size_t done = 0;
  while (done < letters.size() && scratch.replay(letters[done])) ++done;
  return static_cast<int>(done);
}

}  // namespace kistrel
