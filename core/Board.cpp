// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Board.h"

namespace kistrel {

namespace {

bool insideArea(int row, int col) {
  return row >= kFirstCell && row <= kLastCell && col >= kFirstCell && col <= kLastCell;
}

}  // namespace

void Board::clear() { cells.fill(' '); }

void Board::setCellInArea(int row, int col, char ch) {
  // Cells worked out from a mouse position held outside the view can lie
  // before the area as well as after it.
  if (insideArea(row, col)) setCell(row, col, ch);
}

void Board::boxLeaves(int row, int col) { setCell(row, col, cell(row, col) == '$' ? ' ' : '.'); }
void Board::boxEnters(int row, int col) { setCell(row, col, cell(row, col) == ' ' ? '$' : '*'); }
void Board::pusherLeaves(int row, int col) { setCell(row, col, cell(row, col) == '@' ? ' ' : '.'); }
void Board::pusherEnters(int row, int col) { setCell(row, col, cell(row, col) == ' ' ? '@' : '+'); }
void Board::pusherEntersBoxCell(int row, int col) {
  setCell(row, col, cell(row, col) == '$' ? '@' : '+');
}
void Board::boxEntersPusherCell(int row, int col) {
  setCell(row, col, cell(row, col) == '@' ? '$' : '*');
}

std::optional<Position> Board::findPusher() const {
  // Scanning backwards finds the same cell as a forward scan that keeps the
  // last match, without visiting the rest of the grid.
  for (int i = kBoardSize * kBoardSize - 1; i >= 0; --i) {
    if (cells[i] == '@' || cells[i] == '+') return Position{i / kBoardSize, i % kBoardSize};
  }
  return std::nullopt;
}

int Board::countBoxes() const {
  int count = 0;
  for (char c : cells) count += (c == '$' || c == '*');
  return count;
}

int Board::countPushers() const {
  int count = 0;
  for (char c : cells) count += (c == '@' || c == '+');
  return count;
}

bool Board::allBoxesPlaced() const {
  for (char c : cells) {
    if (c == '$') return false;
  }
  return true;
}

std::string_view legalityMessage(LegalityResult result) {
  switch (result) {
    case LegalityResult::PusherCountWrong:
      return "There is no pusher or more than one pusher.";
    case LegalityResult::BoxesUnmatched:
      return "Boxes and destinations do not match.";
    case LegalityResult::Legal:
      break;
  }
  return {};
}

LegalityResult Board::checkLegal() const {
  int pushers = 0, boxes = 0, destinations = 0;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      switch (cell(row, col)) {
        case '@': ++pushers; break;
        case '+': ++pushers; ++destinations; break;
        case '$': ++boxes; break;
        case '*': ++boxes; ++destinations; break;
        case '.': ++destinations; break;
        default: break;
      }
    }
  }
  if (pushers != 1) return LegalityResult::PusherCountWrong;
  if (boxes != destinations) return LegalityResult::BoxesUnmatched;
  return LegalityResult::Legal;
}

RowText Board::rowText(int row) const {
  RowText result;
  if (row < kFirstCell || row > kLastCell) return result;
  int length = kLastCell;
  while (length > 0 && cell(row, length) == ' ') --length;
  for (int col = 1; col <= length; ++col) result.text[col - 1] = cell(row, col);
  result.text[length] = '\0';
  result.length = length;
  return result;
}

bool Board::shiftLeftOnce() {
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    if (cell(row, kFirstCell) != ' ') return true;
  }
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col < kLastCell; ++col) setCell(row, col, cell(row, col + 1));
    setCell(row, kLastCell, ' ');
  }
  return false;
}

void Board::trimLeft() {
  // At most 47 shifts bring any used column to column 1; an area of spaces
  // alone never answers true, and shifting it changes nothing.
  for (int shifts = 0; shifts < kLastCell - kFirstCell; ++shifts) {
    if (shiftLeftOnce()) return;
  }
}

namespace {

struct StepRule {
  int dr, dc;
  char walk, push;
};

constexpr StepRule kUp{-1, 0, 'u', 'U'};
constexpr StepRule kDown{1, 0, 'd', 'D'};
constexpr StepRule kLeft{0, -1, 'l', 'L'};
constexpr StepRule kRight{0, 1, 'r', 'R'};

// The edge of the playable area in the direction of travel: no step from
// there, and no push from one cell short of it, so nothing enters the ring.
bool atEdge(int row, int col, const StepRule& rule, int distance) {
  if (rule.dr < 0) return row <= kFirstCell + distance;
  if (rule.dr > 0) return row >= kLastCell - distance;
  if (rule.dc < 0) return col <= kFirstCell + distance;
  return col >= kLastCell - distance;
}

// One step of the pusher standing at `pusher`.
char stepFrom(Board& board, Position pusher, const StepRule& rule) {
  const int row = pusher.row, col = pusher.col;
  if (atEdge(row, col, rule, 0)) return kBlocked;
  const int nextRow = row + rule.dr, nextCol = col + rule.dc;
  if (board.isWalkable(nextRow, nextCol)) {
    board.pusherLeaves(row, col);
    board.pusherEnters(nextRow, nextCol);
    return rule.walk;
  }
  const int beyondRow = nextRow + rule.dr, beyondCol = nextCol + rule.dc;
  if (board.isBox(nextRow, nextCol) && board.isWalkable(beyondRow, beyondCol) &&
      !atEdge(row, col, rule, 1)) {
    board.pusherLeaves(row, col);
    board.pusherEntersBoxCell(nextRow, nextCol);
    board.boxEnters(beyondRow, beyondCol);
    return rule.push;
  }
  return kBlocked;
}

char step(Board& board, const StepRule& rule) {
  const auto pusher = board.findPusher();
  if (!pusher) return kBlocked;
  return stepFrom(board, *pusher, rule);
}

const StepRule* ruleOf(char letter) {
  switch (letter) {
    case 'u': case 'U': return &kUp;
    case 'd': case 'D': return &kDown;
    case 'l': case 'L': return &kLeft;
    case 'r': case 'R': return &kRight;
    default: return nullptr;
  }
}

// The walk that takes back a walk letter: the cell the pusher came from is
// walkable again, so the opposite step is always a walk.
const StepRule* oppositeOfWalk(char letter) {
  switch (letter) {
    case 'u': return &kDown;
    case 'd': return &kUp;
    case 'l': return &kRight;
    case 'r': return &kLeft;
    default: return nullptr;
  }
}

// Takes back a push letter with the pusher at `pusher`; answers whether the
// board changed.
bool unpush(Board& board, Position pusher, char letter) {
  const Position d = directionOf(letter);
  const int row = pusher.row, col = pusher.col;
  const int backRow = row - d.row, backCol = col - d.col;
  // After the push the box stands ahead and the cell the pusher came from is
  // free inside the area. Anything else means the letter was never stepped
  // here; taking it back would tear down walls and, from the edge, walk the
  // pusher into the ring and past the grid.
  if (!insideArea(row, col) || !insideArea(backRow, backCol) || !board.isWalkable(backRow, backCol) ||
      !board.isBox(row + d.row, col + d.col)) {
    return false;
  }
  // The box goes back into the pusher's cell, the pusher one cell back.
  board.boxLeaves(row + d.row, col + d.col);
  board.boxEntersPusherCell(row, col);
  board.pusherEnters(backRow, backCol);
  return true;
}

// What findPusher answers once the pusher it answered has moved from `from`
// to `to`. Every other pusher lies before `from` in row-major order, so only
// one between `to` and `from` can now come last; a pusher moving down or
// right stays last.
Position lastPusherAfterMove(const Board& board, Position from, Position to) {
  const int toIndex = Board::index(to.row, to.col);
  for (int i = Board::index(from.row, from.col) - 1; i > toIndex; --i) {
    const char c = board.cells[static_cast<std::size_t>(i)];
    if (c == '@' || c == '+') return Position{i / kBoardSize, i % kBoardSize};
  }
  return to;
}

}  // namespace

char Board::stepUp() { return step(*this, kUp); }
char Board::stepDown() { return step(*this, kDown); }
char Board::stepLeft() { return step(*this, kLeft); }
char Board::stepRight() { return step(*this, kRight); }

char Board::stepToward(char letter) {
  const StepRule* rule = ruleOf(letter);
  return rule == nullptr ? kBlocked : step(*this, *rule);
}

char Board::stepToward(char letter, Position& pusher) {
  const StepRule* rule = ruleOf(letter);
  if (rule == nullptr) return kBlocked;
  const char answer = stepFrom(*this, pusher, *rule);
  if (answer != kBlocked) {
    pusher = lastPusherAfterMove(*this, pusher, Position{pusher.row + rule->dr, pusher.col + rule->dc});
  }
  return answer;
}

void Board::unstep(char letter) {
  if (const StepRule* walkBack = oppositeOfWalk(letter)) {
    step(*this, *walkBack);
    return;
  }
  if (!isPushLetter(letter)) return;
  const auto pusher = findPusher();
  if (pusher) unpush(*this, *pusher, letter);
}

void Board::unstep(char letter, Position& pusher) {
  if (const StepRule* walkBack = oppositeOfWalk(letter)) {
    stepToward(walkBack->walk, pusher);
    return;
  }
  if (!isPushLetter(letter) || !unpush(*this, pusher, letter)) return;
  const Position d = directionOf(letter);
  pusher = lastPusherAfterMove(*this, pusher, Position{pusher.row - d.row, pusher.col - d.col});
}

bool Board::replayLetter(char letter) {
  std::optional<Position> pusher = findPusher();
  return pusher && replayLetter(letter, *pusher);
}

bool Board::replayLetter(char letter, Position& pusher) {
  if (!isMoveLetter(letter)) return false;
  const char answer = stepToward(letter, pusher);
  if (answer == letter) return true;
  if (answer != kBlocked) unstep(answer, pusher);
  return false;
}

Position directionOf(char letter) {
  switch (letter) {
    case 'u': case 'U': return {-1, 0};
    case 'd': case 'D': return {1, 0};
    case 'l': case 'L': return {0, -1};
    case 'r': case 'R': return {0, 1};
    default: return {0, 0};
  }
}

}  // namespace kistrel
