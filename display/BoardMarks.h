// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bitset>

#include "core/Board.h"

namespace kistrel {

// The cells drawn marked when dead squares are shown, by Board::index.
struct BoardMarks {
  std::bitset<kBoardSize * kBoardSize> dead;    // floor no box can ever leave for a destination
  std::bitset<kBoardSize * kBoardSize> frozen;  // boxes that can never move again, off a destination
  friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};

}  // namespace kistrel
