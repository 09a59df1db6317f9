// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assist/WalkPath.h"
#include "core/Board.h"

namespace kistrel::test {

// The box route search in its plain form: every push tried with a fresh
// scratch board and a pusher route search, every step text kept in full.
// It is far too slow for a click on a large board, but its answers are the
// ones FindBoxRoute must give, letter for letter.
int ReferenceFindBoxRoute(const Board& board, int boxRow, int boxCol, int targetRow, int targetCol,
                          WalkPath& path);

}  // namespace kistrel::test
