#pragma once

#include "shell/Program.h"

// File, Convert. Comes with the convert dialog; does nothing yet.
namespace kistrel {

void ConvertCommand(Program& program);  // 40043: convert dialog (114)

}  // namespace kistrel
