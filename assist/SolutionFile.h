// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/GameState.h"

namespace kistrel {

// The line of the solution file that holds the best solution by each
// criterion, and the argument of the loader.
enum class SolutionCriterion : int { Moves = 1, Pushes = 2, Lines = 3, BoxChanges = 4 };

enum class SolutionUpdate : int {
  Created = 0,      // there was no solution file; one now holds this solution four times
  Rewritten = 1,    // at least one stored line was beaten and the file rewritten
  Unchanged = 2,    // nothing was beaten; the file was not touched
  WriteFailed = 3,  // the file should have been written but could not be
};

// The solution file lies beside the puzzle: the puzzle path with its last
// three characters replaced by "slt". It holds four lines of move letters,
// the best solutions by moves, pushes, push lines and box changes, in one of
// two shapes: S CR LF S CR LF S CR LF S when first written, and every line
// followed by CR LF once rewritten. At most four lines of 9999 letters and
// their line ends are read; nothing past them.
//
// An empty line is a stored solution of no moves where it stands between
// line ends (or as line 4 after the third line end). A line that is missing
// (the file ends before it), longer than 9999 letters or holds anything but
// the eight move letters is no stored solution: the next solve replaces it,
// and the loader gives an empty history for it. A puzzle path whose file
// name has no three-character extension, or one that ends in "slt" and so
// would be its own solution file, has no solution file (solutionPathFor):
// nothing is read or written for it.

// Compares the game just solved (its letters up to the cursor) with the
// stored lines in the order moves, pushes, push lines, box changes; a line is
// replaced only by a strictly smaller count of its own criterion, so a tie
// keeps the stored line. The box changes of both solutions are counted by
// replaying them from the start position on a board of their own, a stored
// one up to its first letter that does not replay there. A rewrite replaces
// the old file in one step, so an interrupted write leaves the old solutions
// in place. WriteFailed when the file cannot be created or rewritten, when
// it is there but cannot be read (it is then left alone: it may hold better
// solutions), and for a path without a solution file. The game is not
// changed.
SolutionUpdate UpdateSolutionFile(const GameState& game, std::string_view puzzlePath);

// Puts the stored line of the criterion into the game's history with the
// cursor at 0 and the end at the line's length; the board is not touched, so
// callers restart the game first. A criterion outside 1..4 leaves the history
// alone. Answers 1 when the solution file could be read, 0 otherwise.
int LoadStoredSolution(GameState& game, std::string_view puzzlePath, SolutionCriterion criterion);

// The stored line of the criterion that LoadStoredSolution puts into a
// history, for a caller that installs it itself (the live game's redo tail),
// and whether the solution file could be read: no letters when it could not
// and for a criterion outside 1..4, whose load leaves the history alone; an
// empty line where the file holds no stored solution of the criterion.
struct StoredLine {
  bool fileRead = false;
  std::optional<std::string> letters;
};
StoredLine ReadStoredLine(std::string_view puzzlePath, SolutionCriterion criterion);

// The moves of line 1, the pushes of line 2, the push lines of line 3 and the
// box changes of line 4, the last found by replaying line 4 as redo would
// from the game's start position, on a board of its own (a game with done
// letters is rewound there first). A line that is no stored solution
// counts 0. Answers 1 when the
// solution file could be read; 0 otherwise, with all four set to 0. The game
// is not changed.
int ReadStoredSolutionStats(const GameState& game, std::string_view puzzlePath, int& moves,
                            int& pushes, int& lines, int& boxChanges);

// Moves, pushes and push lines of the game, counted up to the cursor.
void CurrentGameStats(const GameState& game, int& moves, int& pushes, int& lines);

}  // namespace kistrel
