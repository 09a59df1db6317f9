#pragma once

#include "shell/Program.h"

// The Replay menu's criteria. Comes with Replay mode; does nothing yet.
namespace kistrel {

// 40027..40030: replay stored solution 1 By Move .. 4 By Box.
void ReplayCriterionCommand(Program& program, int criterion);

}  // namespace kistrel
