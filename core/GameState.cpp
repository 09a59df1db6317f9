// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GameState.h"

#include <cstring>

#include "core/BoxRun.h"
#include "core/TextCut.h"

namespace kistrel {

namespace {

// A text longer than the field keeps what fits, never half a character.
void copyField(char* field, std::size_t size, std::string_view text) {
  const std::string_view kept = cutToFit(text, size - 1);
  std::memcpy(field, kept.data(), kept.size());
  field[kept.size()] = '\0';
}

std::string_view fieldText(const char* field, std::size_t size) {
  return {field, strnlen(field, size)};
}

}  // namespace

void GameState::reset() {
  board.clear();
  history.reset();
  clearSelection();
  title[0] = '\0';
  author[0] = '\0';
}

// After a recorded push of this direction the pusher stands where the box
// was; if that box was the selected one, the selection moves on with it.
static void followPush(GameState& state, char letter, Position pusher) {
  if (!isPushLetter(letter)) return;
  if (pusher.row != state.selectedRow || pusher.col != state.selectedCol) return;
  const Position d = directionOf(letter);
  state.selectedRow += d.row;
  state.selectedCol += d.col;
}

void GameState::moveToward(char letter) {
  std::optional<Position> pusher = board.findPusher();
  moveToward(letter, pusher);
}

void GameState::moveToward(char letter, std::optional<Position>& pusher) {
  if (directionOf(letter) == Position{0, 0}) return;
  if (history.isFull()) return;
  // A board without a pusher steps nothing.
  if (!pusher) return;
  const char answer = board.stepToward(letter, *pusher);
  if (answer == kBlocked) return;
  history.append(answer);
  followPush(*this, answer, *pusher);
}

void GameState::moveUp() { moveToward('u'); }
void GameState::moveDown() { moveToward('d'); }
void GameState::moveLeft() { moveToward('l'); }
void GameState::moveRight() { moveToward('r'); }

void GameState::undo() {
  std::optional<Position> pusher = board.findPusher();
  undo(pusher);
}

void GameState::undo(std::optional<Position>& pusher) {
  if (history.atStart()) return;
  const char letter = history.stepBack();
  if (!pusher) return;
  board.unstep(letter, *pusher);
  if (!isPushLetter(letter)) return;
  // The box the undone push had moved now stands next to the pusher; if the
  // selection is still where the push had left it, it comes back too.
  const Position d = directionOf(letter);
  if (selectedRow == pusher->row + 2 * d.row && selectedCol == pusher->col + 2 * d.col) {
    selectedRow -= d.row;
    selectedCol -= d.col;
  }
}

void GameState::redo() {
  std::optional<Position> pusher = board.findPusher();
  redo(pusher);
}

void GameState::redo(std::optional<Position>& pusher) {
  if (history.atEnd()) return;
  const char letter = history.stepForward();
  if (!pusher || !board.replayLetter(letter, *pusher)) {
    history.stepBack();
    history.dropRedoTail();
    return;
  }
  followPush(*this, letter, *pusher);
}

void GameState::restart() {
  std::optional<Position> pusher = board.findPusher();
  restart(pusher);
}

void GameState::restart(std::optional<Position>& pusher) {
  // Without a pusher nothing was ever stepped that could be taken back.
  if (pusher) {
    while (!history.atStart()) board.unstep(history.stepBack(), *pusher);
  }
  history.reset();
  clearSelection();
}

bool GameState::isSolved() {
  if (!board.allBoxesPlaced()) return false;
  clearSelection();
  return true;
}

int GameState::boxChangeCount() const {
  // Steps neither make nor remove pushers: a board without one takes
  // nothing back and counts nothing.
  const std::optional<Position> found = board.findPusher();
  if (!found) return 0;
  Board copy = board;
  Position pusher = *found;
  BoxRuns runs;
  int count = 0;
  for (int slot = history.cursor; slot >= 1; --slot) {
    const char letter = history.letters[slot];
    const Position after = pusher;  // where the pusher stands right after this letter
    copy.unstep(letter, pusher);
    if (isPushLetter(letter) && runs.endsRun(letter, after)) ++count;
  }
  return count;
}

void GameState::getTitleAuthor(char (&titleOut)[kTitleSize], char (&authorOut)[kAuthorSize]) const {
  copyField(titleOut, kTitleSize, titleText());
  copyField(authorOut, kAuthorSize, authorText());
}

std::string_view GameState::titleText() const { return fieldText(title, kTitleSize); }
std::string_view GameState::authorText() const { return fieldText(author, kAuthorSize); }

void GameState::setTitle(std::string_view text) { copyField(title, kTitleSize, text); }
void GameState::setAuthor(std::string_view text) { copyField(author, kAuthorSize, text); }

}  // namespace kistrel
