#include "shell/ReplayCommands.h"

namespace kistrel {

void ReplayCriterionCommand(Program&, int) {}

}  // namespace kistrel
