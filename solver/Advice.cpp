// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Advice.h"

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

std::vector<Position> DeadSquares(const Board& board) {
  const Level level = analyseLevel(board);
  std::vector<Position> dead;
  if (level.status == LevelStatus::Illegal) return dead;
  for (int cell = 0; cell < level.cellCount; ++cell) {
    if (level.dead[cell]) dead.push_back(level.position[cell]);
  }
  return dead;
}

std::vector<Position> FrozenBoxes(const Board& board) {
  std::vector<Position> frozen;
  const Level level = analyseLevel(board);
  if (level.status == LevelStatus::Illegal) return frozen;
  std::vector<std::uint8_t> occupied(level.cellCount, 0);
  for (const std::int16_t box : level.startBoxes) occupied[box] = 1;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) {
      if (board.cell(row, col) != '$') continue;
      const int cell = level.cellAt[Board::index(row, col)];
      // Outside the pusher's area a box is never pushed.
      if (cell < 0 || isFreezeDeadlock(level, occupied, cell)) frozen.push_back({row, col});
    }
  }
  return frozen;
}

}  // namespace kistrel::solver
