// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "core/Board.h"
#include "core/GameState.h"

namespace kistrel {

// A board of its own on which recorded letters are stepped and taken back as
// the live game would, without touching the live game. The pusher that the
// steps move is followed from step to step, so a replay of 9999 letters is
// one pass with no search of the grid. A board without a pusher steps
// nothing.
class ScratchBoard {
 public:
  explicit ScratchBoard(const Board& board);

  // The stored letter stepped as redo steps it: false, and the board as it
  // was, when the step does not give exactly that letter.
  bool replay(char letter);
  // The step of a letter's direction, whatever it gives, as stepToward
  // answers it.
  char step(char letter);
  // A done letter taken back, as undo does.
  void unstep(char letter);

  const Board& board() const { return board_; }
  // The cell of the pusher that the steps move: what findPusher answers.
  std::optional<Position> pusher() const { return pusher_; }

 private:
  Board board_;
  std::optional<Position> pusher_;
};

// The game's board with every done letter taken back: its start position.
Board startPositionOf(const GameState& game);

// The box changes of a solution replayed from a start position with redo's
// rule, so counted up to the first letter that does not replay: runs of
// consecutive pushes that move one and the same box, as the game state's
// boxChangeCount counts them after the same replay.
int replayedBoxChanges(const Board& start, std::string_view letters);

// How many of the letters, from the first, replay from a start position with
// redo's rule: the letters before the first that does not.
int replayableLength(const Board& start, std::string_view letters);

}  // namespace kistrel
