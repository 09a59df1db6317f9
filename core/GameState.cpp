// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GameState.h"

#include <cstring>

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
static void followPush(GameState& state, char letter) {
  if (!isPushLetter(letter)) return;
  const auto pusher = state.board.findPusher();
  if (!pusher || pusher->row != state.selectedRow || pusher->col != state.selectedCol) return;
  const Position d = directionOf(letter);
  state.selectedRow += d.row;
  state.selectedCol += d.col;
}

void GameState::moveToward(char letter) {
  if (directionOf(letter) == Position{0, 0}) return;
  if (history.isFull()) return;
  const char answer = board.stepToward(letter);
  if (answer == kBlocked) return;
  history.append(answer);
  followPush(*this, answer);
}

void GameState::moveUp() { moveToward('u'); }
void GameState::moveDown() { moveToward('d'); }
void GameState::moveLeft() { moveToward('l'); }
void GameState::moveRight() { moveToward('r'); }

void GameState::undo() {
  if (history.atStart()) return;
  const char letter = history.stepBack();
  board.unstep(letter);
  if (!isPushLetter(letter)) return;
  const auto pusher = board.findPusher();
  if (!pusher) return;
  // The box the undone push had moved now stands next to the pusher; if the
  // selection is still where the push had left it, it comes back too.
  const Position d = directionOf(letter);
  if (selectedRow == pusher->row + 2 * d.row && selectedCol == pusher->col + 2 * d.col) {
    selectedRow -= d.row;
    selectedCol -= d.col;
  }
}

void GameState::redo() {
  if (history.atEnd()) return;
  const char letter = history.stepForward();
  if (!board.replayLetter(letter)) {
    history.stepBack();
    history.dropRedoTail();
    return;
  }
  followPush(*this, letter);
}

void GameState::restart() {
  while (!history.atStart()) board.unstep(history.stepBack());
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
  Position previous{0, 0};
  int count = 0;
  for (int slot = history.cursor; slot >= 1; --slot) {
    const char letter = history.letters[slot];
    const Position after = pusher;  // where the pusher stands right after this letter
    copy.unstep(letter, pusher);
    if (!isPushLetter(letter)) continue;
    // Walking backwards, previous is where the pusher stood right after the
    // following push; that push moved this same box exactly when it started
    // from the cell where this push left its box.
    const Position d = directionOf(letter);
    const Position boxLeftAt{after.row + d.row, after.col + d.col};
    if (!(previous == boxLeftAt)) ++count;
    previous = after;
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
