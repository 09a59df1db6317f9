#include "shell/EditCommands.h"

namespace kistrel {

void EditToolCommand(Program&, int) {}
void EditTitleCommand(Program&) {}
void EditAuthorCommand(Program&) {}

}  // namespace kistrel
