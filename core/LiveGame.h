// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/Board.h"
#include "core/GameState.h"
#include "core/HistoryCounts.h"

namespace kistrel {

// Whether this build checks the live game after every change (see LiveGame):
// every build but Release, so the tests run the checks and the game a player
// runs does not.
#ifdef KISTREL_INVARIANT_CHECKS
inline constexpr bool kChecksInvariants = true;
#else
inline constexpr bool kChecksInvariants = false;
#endif

// The one live game: the GameState record, the four counts the status bar
// shows for it, the cell of its pusher, and the lock that guards them
// together. Every change of the game goes through the methods below, from
// the user-interface thread and from the one worker alike. Each takes the
// lock, keeps the pusher and the counts current, and (where the build checks
// invariants) ends by checking the whole:
//   - 0 <= cursor <= end <= 9999: the cursor and the end lie within the
//     history;
//   - the followed pusher is the cell findPusher answers on the grid;
//   - every kRecountEvery changes, the kept counts equal CountGame's recount.
// A failed check stops the program with a message naming it.
//
// Readers take a snapshot: a copy of the whole record, with the counts when
// they ask for them, taken under the lock, so a repaint never reads half a
// step. The record itself stays a plain record, copied whole wherever another
// part needs a stable view of the game.
class LiveGame {
 public:
  // A blank board, an empty history, no title, author or selection.
  LiveGame();
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  // ---- changes ---------------------------------------------------------------
  // The game state's move of a letter's direction (either case; any other
  // letter moves nothing), its undo, redo and restart, with the pusher
  // followed from cell to cell instead of searched for. A walk or a box move
  // is one step per letter.
  void step(char letter);
  void undo();
  void redo();
  void restart();
  // The solved test: no "$" left on the board. A solved board loses its
  // selection.
  bool isSolved();
  // Blank board, empty history, no title, author or selection.
  void reset();
  // A puzzle file read in place of the game, as a reset and the file would
  // leave it.
  void readPuzzle(const std::string& path);
  // A whole game put in place of the live one as it stands: a puzzle drawn or
  // pasted elsewhere, or a game kept aside.
  void replace(const GameState& game);
  // The letters after the cursor become `letters`, as far as the history has
  // room; the done part stays, and so does the board. After a restart this
  // loads a stored solution for replay (every letter a redo); from the
  // position shown it installs a solution found for it. The letters are taken
  // as given: one that does not step as it reads ends the tail when a redo
  // reaches it.
  void setRedoTail(std::string_view letters);
  // The selected box, (0, 0) for none, as the click interpretation leaves it.
  void select(int row, int col);
  void clearSelection();
  // Edit painting: the cell replaced outright when it lies in the playable
  // area (setCellInArea); nothing is recorded and no rule is checked.
  void paintCell(int row, int col, char ch);
  // Cut as the game state's setTitle and setAuthor cut them.
  void setTitle(std::string_view text);
  void setAuthor(std::string_view text);

  // ---- readers -----------------------------------------------------------------
  GameState snapshot() const;
  struct CountedSnapshot {
    GameState game;
    GameCounts counts;
  };
  // The snapshot and its counts, those CountGame would give. Only the part of
  // the history that changed since the counts were last asked for is counted
  // again, so they cost the same at any game length.
  CountedSnapshot countedSnapshot() const;
  std::string title() const;
  std::string author() const;
  // The board's legality (Board::checkLegal), as the opening and saving of a
  // puzzle test it.
  LegalityResult checkLegal() const;

  // How many changes lie between two recounts of the invariant checks.
  static constexpr int kRecountEvery = 64;

 private:
  // Runs a change of the record under the lock and checks the whole after it.
  template <typename Change>
  void change(Change&& apply);
  // The letters of slots `slot` and on may differ from those counted last.
  void lettersChangedFrom(int slot);
  // The pusher looked for afresh, after a change that is no step.
  void findPusher();
  GameCounts currentCounts() const;
  void checkInvariants();

  mutable std::mutex mutex_;
  GameState state_{};
  std::optional<Position> pusher_;  // what state_.board.findPusher() answers
  mutable HistoryCounts counts_;
  // Slots below this hold the letters they held when the counts were last
  // taken.
  mutable int unchangedBelow_ = 0;
  int changes_ = 0;  // since the start, for the recount of the checks
};

}  // namespace kistrel
