#pragma once

#include "shell/Program.h"

// The Edit menu. Comes with Edit mode and the title and author dialogs; does
// nothing yet.
namespace kistrel {

// 40031..40037: EditTool 1 Box .. 7 Wall.
void EditToolCommand(Program& program, int tool);
void EditTitleCommand(Program& program);   // 40040: title dialog (111)
void EditAuthorCommand(Program& program);  // 40041: author dialog (112)

}  // namespace kistrel
