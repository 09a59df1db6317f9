#include "shell/ConvertCommand.h"

namespace kistrel {

void ConvertCommand(Program&) {}

}  // namespace kistrel
