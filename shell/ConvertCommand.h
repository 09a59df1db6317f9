// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

namespace kistrel {

// 40043: the Convert dialog (114), which splits a collection of puzzles into
// single puzzle files beside it.
void ConvertCommand(Program& program);

}  // namespace kistrel
