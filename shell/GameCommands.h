#pragma once

#include "shell/Program.h"

// Walks handed over by the board view's click handling. The step, undo, redo
// and fast commands themselves are declared in shell/Commands.h.
namespace kistrel {

// Performs the letters of program.walkPath: up to 100 in place, each but the
// last followed by RedrawCells, longer walks on the walking thread. Either
// way the last letter arrives as the step command of its direction, which
// repaints with the counters and runs solve detection.
void PerformWalk(Program& program);

}  // namespace kistrel
