// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ConvertCommand.h"

#include "display/GraphicsConvertDialogs.h"
#include "resources/DialogTemplates.h"

namespace kistrel {

// Runs the convert dialog modally, with a procedure object that lives only for this call.
void ConvertCommand(Program& program) {
  ConvertProcedure procedure;
  program.platform.runModalDialog(resources::convertDialog(), procedure);
}

}  // namespace kistrel
