// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/PuzzleFile.h"
#include "core/PuzzleText.h"
#include "core/ScratchReplay.h"
#include "resources/CommandIds.h"
#include "shell/ToolsCommands.h"
#include "shell/View.h"

namespace kistrel {

namespace {

bool showsPuzzle(AppMode mode) { return mode == AppMode::Game || mode == AppMode::Replay || mode == AppMode::Edit; }

// The moves become the rest of the game from its start, as far as they
// replay there: the board goes back to the start and F8 and Enter step
// through them.
void pasteMoves(Program& program, std::string_view letters) {
  const int replayable = replayableLength(startPositionOf(program.game.snapshot()), letters);
  program.game.restart();
  program.game.setRedoTail(letters.substr(0, static_cast<std::size_t>(replayable)));
  view::RedrawAfterMove(program);
}

// As File, New with the board drawn: no file, Edit mode, ready for Save as.
void openPastedPuzzle(Program& program, const GameState& puzzle) {
  program.puzzlePath.clear();
  program.game.replace(puzzle);
  program.platform.sendCommand(command::ModeEdit);
}

}  // namespace

void CopyPuzzleCommand(Program& program) {
  if (!showsPuzzle(program.mode)) return;
  const GameState game = program.game.snapshot();
  // In Edit mode the board as drawn is the puzzle; elsewhere the game's
  // start position is.
  const Board start = program.mode == AppMode::Edit ? game.board : startPositionOf(game);
  program.platform.setClipboardText(puzzleCopyText(start, game.titleText(), game.authorText()));
}

void CopyMovesCommand(Program& program) {
  if (program.mode != AppMode::Game && program.mode != AppMode::Replay) return;
  const GameState game = program.game.snapshot();
  const std::string_view done = game.history.text().substr(0, static_cast<std::size_t>(game.history.cursor));
  program.platform.setClipboardText(done);
}

void PasteCommand(Program& program) {
  std::string text = program.platform.clipboardText();
  // As much as a puzzle file is read of; what lies beyond is no puzzle's.
  if (text.size() > kMaxPuzzleFileBytes) text.resize(kMaxPuzzleFileBytes);
  if (const std::optional<std::string> letters = moveLettersOf(text)) {
    if (program.mode == AppMode::Game) pasteMoves(program, *letters);
    return;
  }
  if (const std::optional<GameState> puzzle = readPuzzleText(text)) openPastedPuzzle(program, *puzzle);
}

}  // namespace kistrel
