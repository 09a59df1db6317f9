// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Advice.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "solver/Deadlocks.h"
#include "solver/Level.h"

namespace kistrel::solver {

SolveReport SearchFromPosition(const Board& board, const PositionSearch& search) {
  SolveOptions options;
  options.seconds = search.seconds;
  options.memoryBytes = search.memoryBytes;
  options.threads = search.threads;
  options.cancel = search.cancel;
  options.progress = search.progress;
  return SolvePuzzle(board, options);
}

namespace {

// What a cell is for the analysis that cannot change in play: a wall (or
// any cell the pusher cannot enter), a destination, or other floor.
enum class Fixed : std::uint8_t { Floor, Destination, Wall };

Fixed fixedAt(const Board& board, int at) {
  switch (board.cells[static_cast<std::size_t>(at)]) {
    case ' ': case '$': case '@': return Fixed::Floor;
    case '.': case '*': case '+': return Fixed::Destination;
    default: return Fixed::Wall;
  }
}

}  // namespace

struct PuzzleAnalysis::Analysed {
  Level level;
  std::array<Fixed, kBoardSize * kBoardSize> fixed{};
  std::vector<Position> outside;  // boxes off a destination where the pusher never comes
};

PuzzleAnalysis::PuzzleAnalysis(const Board& board) {
  auto analysed = std::make_unique<Analysed>();
  analysed->level = analyseLevel(board);
  for (int at = 0; at < kBoardSize * kBoardSize; ++at) analysed->fixed[static_cast<std::size_t>(at)] = fixedAt(board, at);
  const Level& level = analysed->level;
  if (level.status != LevelStatus::Illegal) {
    for (int cell = 0; cell < level.cellCount; ++cell) {
      if (level.dead[cell]) dead_.push_back(level.position[cell]);
    }
    for (int row = kFirstCell; row <= kLastCell; ++row) {
      for (int col = kFirstCell; col <= kLastCell; ++col) {
        if (board.cell(row, col) == '$' && level.cellAt[Board::index(row, col)] < 0) analysed->outside.push_back({row, col});
      }
    }
  }
  analysed_ = std::move(analysed);
}

PuzzleAnalysis::~PuzzleAnalysis() = default;

bool PuzzleAnalysis::fits(const Board& board) const {
  for (int at = 0; at < kBoardSize * kBoardSize; ++at) {
    if (fixedAt(board, at) != analysed_->fixed[static_cast<std::size_t>(at)]) return false;
  }
  return true;
}

std::vector<Position> PuzzleAnalysis::frozenBoxes(const Board& board) const {
  std::vector<Position> frozen;
  const Level& level = analysed_->level;
  if (level.status == LevelStatus::Illegal) return frozen;
  // Only the cells of the pusher's area are looked at: a box outside it is
  // never pushed, so those stand where they stood when analysed.
  std::vector<std::uint8_t> occupied(static_cast<std::size_t>(level.cellCount), 0);
  for (int cell = 0; cell < level.cellCount; ++cell) {
    const Position at = level.position[static_cast<std::size_t>(cell)];
    if (board.isBox(at.row, at.col)) occupied[static_cast<std::size_t>(cell)] = 1;
  }
  std::vector<Position> area;
  for (int cell = 0; cell < level.cellCount; ++cell) {
    const Position at = level.position[static_cast<std::size_t>(cell)];
    if (board.cell(at.row, at.col) == '$' && isFreezeDeadlock(level, occupied, cell)) area.push_back(at);
  }
  // Both lists are in row-major order; so is their merge.
  std::merge(area.begin(), area.end(), analysed_->outside.begin(), analysed_->outside.end(), std::back_inserter(frozen),
             [](const Position& a, const Position& b) { return Board::index(a.row, a.col) < Board::index(b.row, b.col); });
  return frozen;
}

std::vector<Position> DeadSquares(const Board& board) { return PuzzleAnalysis(board).deadSquares(); }

std::vector<Position> FrozenBoxes(const Board& board) { return PuzzleAnalysis(board).frozenBoxes(board); }

}  // namespace kistrel::solver
