// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/BoxRun.h"
#include "core/GameState.h"
#include "core/ScratchReplay.h"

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
// the game (whose record has a fixed size and stays plain) so that a step, an
// undo, a redo or a restart costs the same at any game length.
//
// countsOf answers what CountGame answers, whatever changed the game since
// the last call (steps, undos, redos, a restart, a stored solution loaded, a
// new puzzle). It compares the history's letters with those it counted, at
// memory speed, and counts again only from the first one that changed; a
// step, an undo or a redo costs one letter.
//
// Moves, pushes and push lines depend on the letters alone. The box-change
// count is defined by taking the letters back on the board as it stands, so
// it is kept by stepping the letters forward on a board of its own, the
// pusher followed: while every letter steps as it reads and the result is
// the game's board, taking them back retraces those steps exactly and the
// kept count is the defined one. A history that does not fit its board (a
// stored solution of another puzzle, redone where it is blocked) and a board
// with other than one pusher are counted by the definition instead.
//
// Working memory for a whole history is reserved once, at construction.
class HistoryCounts {
 public:
  HistoryCounts();

  GameCounts countsOf(const GameState& game);
  // The same for a caller that sees every change of the game, as the live
  // game does, and so knows that slots 0 .. unchangedBelow - 1 hold the
  // letters they held at the last call: those are not compared again.
  GameCounts countsOf(const GameState& game, int unchangedBelow);

 private:
  // After the letters of slots 1..i: the counts, and the box runs up to the
  // last push. The box changes and the runs hold only for i <= stepped_.
  struct Entry {
    std::int16_t pushes, lines, boxChanges;
    BoxRuns runs;
  };
  static_assert(kHistoryCapacity < INT16_MAX, "counts fit 16 bits");

  // Takes the letters up to the cursor in: those that changed are counted
  // again and the own board is moved to the cursor where it can follow.
  // Slots below unchangedBelow are taken as they were.
  void catchUp(const MoveHistory& history, int cursor, int unchangedBelow);
  // Counts slots from + 1 .. cursor of `letters` and steps them on the own
  // board as far as each steps as it reads.
  void countFrom(const char* letters, int from, int cursor);
  // Starts the own board afresh from the game's: its board with the done
  // letters taken back, then every letter stepped forward again.
  void restartFrom(const GameState& game, int cursor);
  bool followsGame(const GameState& game, int cursor) const;

  std::vector<char> letters_;   // slots 0..known_ as they were counted
  std::vector<Entry> entries_;  // entries_[i] after slots 1..i, for i in 0..known_
  int known_ = -1;              // -1: nothing counted yet
  // The board after slots 1..stepped_, each stepped as it reads.
  ScratchBoard board_{Board{}};
  int stepped_ = -1;  // -1: the own board follows nothing
};

}  // namespace kistrel
