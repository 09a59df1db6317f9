#include "shell/HelpCommands.h"

namespace kistrel {

void HelpContentsCommand(Program&) {}
void AboutCommand(Program&) {}

}  // namespace kistrel
