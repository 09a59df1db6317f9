#include "shell/Commands.h"

namespace kistrel {

void ModeGameCommand(Program&) {}
void ModeReplayCommand(Program&) {}
void ModeEditCommand(Program&) {}

}  // namespace kistrel
