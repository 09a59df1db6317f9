#include "shell/Commands.h"

namespace kistrel {

void StepCommand(Program&, char) {}
void UndoCommand(Program&) {}
void RedoCommand(Program&) {}
void RestartCommand(Program&) {}
void FastUndoCommand(Program&) {}
void FastRedoCommand(Program&) {}

}  // namespace kistrel
