#pragma once

#include <cstdint>
#include <vector>

#include "core/GameState.h"

namespace kistrel {

// The four counts the status bar shows for a game, counted up to the cursor.
struct GameCounts {
  int moves = 0;
  int pushes = 0;
  int lines = 0;
  int boxChanges = 0;
  friend bool operator==(const GameCounts&, const GameCounts&) = default;
};

// The counts by their definitions: the history's moveCount, pushCount and
// lineCount and the game's boxChangeCount, each a pass over the done part.
GameCounts CountGame(const GameState& game);

// The counts of a game at every cursor position of its history, kept beside
// the game (whose record has a fixed size) so that a step, an undo, a redo or
// a restart costs the same at any game length.
//
// countsOf compares the history's letters with the letters it last counted,
// at memory speed, and counts again only from the first one that changed:
// whatever changed the history (a step after undos, a restart, a loaded
// stored solution, a new puzzle), what it answers is what CountGame answers.
// Box changes follow the pusher by the letters alone: every letter moves it
// one cell, and a push moves the box the previous push left exactly when it
// starts from that box's cell. That is the count by the board whenever the
// board stepped the done letters with its one pusher, as in every game
// played; on a board with any other number of pushers the count by the
// board is taken.
//
// Working memory for a whole history is reserved once, at construction.
class HistoryCounts {
 public:
  HistoryCounts();

  GameCounts countsOf(const GameState& game);

 private:
  // After the letters of slots 1..i: the counts, the pusher's cell relative
  // to where it stood before slot 1, and the cell where the last push left
  // its box (meaningful once a push was counted).
  struct Entry {
    std::int16_t pushes, lines, boxChanges;
    std::int16_t pusherRow, pusherCol;
    std::int16_t boxRow, boxCol;
  };
  static_assert(kHistoryCapacity < INT16_MAX, "counts and relative cells fit 16 bits");

  void catchUp(const MoveHistory& history);

  std::vector<char> letters_;     // slots 0..known_ as they were counted
  std::vector<Entry> entries_;    // entries_[i] after slots 1..i, for i in 0..known_
  int known_ = 0;
};

}  // namespace kistrel
