// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/AboutDialog.h"

#include "resources/DialogTemplates.h"

namespace kistrel {

// Ends the dialog with a result that tells OK from the close box; other commands leave it open.
void AboutProcedure::onCommand(platform::DialogContext& dialog, int id) {
  if (id == resources::control::Ok) dialog.endDialog(1);
}

void AboutProcedure::onClose(platform::DialogContext& dialog) { dialog.endDialog(0); }

}  // namespace kistrel
