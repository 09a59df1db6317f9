#pragma once

#include "shell/Program.h"

// The Help menu. Comes with the help text and the About box; does nothing yet.
namespace kistrel {

void HelpContentsCommand(Program& program);  // 40006: readme.txt with the desktop's program
void AboutCommand(Program& program);         // 40007: the About box (dialog 104)

}  // namespace kistrel
