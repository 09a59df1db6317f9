// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/HelpCommands.h"

#include "display/AboutDialog.h"
#include "resources/DialogTemplates.h"

namespace kistrel {

// Opens the help text that lies beside the executable, or runs the About box. The help path is
// built from the executable's own path, so the working folder plays no part in it.
void HelpContentsCommand(Program& program) {
  const std::string path = fileBesideExecutable(program.executablePath, kHelpFileName);
  if (program.platform.openWithDefaultProgram(path) == platform::OpenOutcome::NotFound) {
    program.platform.messageBox(true, "Can not find readme.txt.", "Error", platform::MessageIcon::None,
                                platform::MessageButtons::Ok);
  }
}

void AboutCommand(Program& program) {
  AboutProcedure procedure;
  program.platform.runModalDialog(resources::aboutDialog(), procedure);
}

}  // namespace kistrel
