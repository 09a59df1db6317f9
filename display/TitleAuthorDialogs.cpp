// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TitleAuthorDialogs.h"

#include "resources/DialogTemplates.h"

namespace kistrel {

namespace control = resources::control;

// The choice made at construction decides both the text shown here and the one OK replaces, so one
// procedure serves both dialogs.
void TitleAuthorProcedure::onInit(platform::DialogContext& dialog) {
  dialog.setControlText(control::Field, edited_ == EditedText::Title ? game_.title() : game_.author());
}

void TitleAuthorProcedure::onCommand(platform::DialogContext& dialog, int id) {
  switch (id) {
    case control::Ok: {
      // Stored as typed, spaces at the start included.
      const std::string text = dialog.controlText(control::Field);
      // An empty field is passed on like any other text; nothing is checked here.
      if (edited_ == EditedText::Title) {
        game_.setTitle(text);
      } else {
        game_.setAuthor(text);
      }
      dialog.endDialog(1);
      break;
    }
    // The same result as OK, so the caller cannot tell from it whether a text was stored.
    case control::EditCancel:
      dialog.endDialog(1);
      break;
    default:
      break;
  }
}

void TitleAuthorProcedure::onClose(platform::DialogContext& dialog) { dialog.endDialog(0); }

}  // namespace kistrel
