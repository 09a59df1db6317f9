// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/GraphicsConvertDialogs.h"

#include <string_view>

#include "core/CollectionConverter.h"
#include "core/GameState.h"
#include "core/Paths.h"
#include "core/ReadableFile.h"
#include "core/TextCut.h"
#include "resources/DialogTemplates.h"

namespace kistrel {

namespace control = resources::control;

using platform::DialogContext;
using platform::FileDialogOptions;
using platform::FileFilter;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Handles the commands of two dialogs, one that loads a tile bitmap and one that splits a puzzle
// collection into files. Both take their path from the same field when Ok is pressed and put it
// through fileCheck before doing any work; browsing merely fills that field. A path that fails the
// check leaves the dialog open, so the user can correct it and press Ok again.
constexpr FileFilter kBitmapFilters[] = {
    {"Bitmap Files (*.bmp)", "*.bmp"},
    {"All Files (*.*)", "*.*"},
};
constexpr FileFilter kCollectionFilters[] = {
    {"Multiple ASCII Puzzle File (*.txt)", "*.txt"},
    {"All Files (*.*)", "*.*"},
};

void error(DialogContext& dialog, std::string_view text) {
  dialog.messageBox(text, "Error", MessageIcon::None, MessageButtons::Ok);
}

// The Open dialog starts with an empty name, not with the field's text; a
// cancelled one leaves the field alone.
void browse(DialogContext& dialog, std::span<const FileFilter> filters, std::string_view extension) {
  FileDialogOptions options;
  options.filters = filters;
  options.defaultExtension = extension;
  options.mustExist = true;
  std::string chosen;
  // Writes to the control that Ok reads later, so a chosen path goes through the same checks as a
  // typed one.
  if (dialog.openFileDialog(options, chosen)) dialog.setControlText(control::Field, chosen);
}

// The field's text as its buffer holds it, `length` bytes at most and never
// half a UTF-8 character.
std::string fieldText(const DialogContext& dialog, int field, std::size_t length) {
  return std::string(cutToFit(dialog.controlText(field), length));
}

// Shared by the progress text and the message after a cancelled run, so both count in the same
// words.
std::string writtenText(int puzzles) { return "Puzzle files written: " + std::to_string(puzzles); }

// A long collection is split on a thread of its own under a progress dialog
// that counts the puzzle files written and offers to stop.
ConversionResult convertWithProgress(DialogContext& dialog, const std::string& path, const std::string& author,
                                     const std::string& title) {
  // The work fills this through a reference capture and it is returned right after
  // runWithProgress, so that call must not come back before the work has ended.
  ConversionResult result;
  const std::string firstText = writtenText(0);
  dialog.runWithProgress({"Convert", firstText}, [&](platform::ProgressReport& progress) {
    // The answer of progress.report is handed back to convertCollection after each count; this is
    // how a request to stop reaches the splitting.
    result = convertCollection(path, author, title,
                               [&progress](int written) { return progress.report(writtenText(written)); });
  });
  return result;
}

// Shows the error itself, so a caller only has to return on false. The empty path is tested first
// to get a message of its own instead of the one for an unreadable file.
bool fileCheck(DialogContext& dialog, const std::string& path) {
  if (path.empty()) {
    error(dialog, "No file was selected.");
    return false;
  }
  if (!isReadableFile(path)) {
    error(dialog, "File do not exist.");
    return false;
  }
  return true;
}

}  // namespace

void GraphicsProcedure::onCommand(DialogContext& dialog, int id) {
  switch (id) {
    case control::Ok: {
      const std::string path = fieldText(dialog, control::Field, kPathCapacity);
      if (!fileCheck(dialog, path)) return;
      // Testing and loading are one call, so the dialog ends with 1 only once the tile set has
      // accepted the bitmap; a refused file leaves it open.
      if (!tiles_.loadIfUsable(path)) {
        error(dialog, "The file is not a usable tile bitmap.");
        return;
      }
      dialog.endDialog(1);
      break;
    }
    case control::GraphicsBrowse:
      browse(dialog, kBitmapFilters, "bmp");
      break;
    case control::GraphicsCancel:
      dialog.endDialog(kCancelled);
      break;
    default:
      break;
  }
}

// Closing the window gives the same result as the cancel button, so the caller has one value to
// test for both.
void GraphicsProcedure::onClose(DialogContext& dialog) { dialog.endDialog(kCancelled); }

void ConvertProcedure::onCommand(DialogContext& dialog, int id) {
  switch (id) {
    case control::Ok: {
      const std::string path = fieldText(dialog, control::Field, kPathCapacity);
      // Author and title are cut to one byte less than their size constants, while the path may
      // fill its whole capacity.
      const std::string author = fieldText(dialog, control::ConvertAuthor, kAuthorSize - 1);
      const std::string title = fieldText(dialog, control::ConvertTitle, kTitleSize - 1);
      if (!fileCheck(dialog, path)) return;
      const ConversionResult result = convertWithProgress(dialog, path, author, title);
      // The order decides what is reported: a run that was cancelled after a failed write shows
      // the write error alone. Whichever message appears, the dialog then ends with 1, unlike a
      // failed fileCheck, which keeps it open.
      if (result.writeFailed) {
        error(dialog, "Some puzzle files could not be written.");
      } else if (result.cancelled) {
        dialog.messageBox("Convert cancelled. " + writtenText(result.puzzlesWritten) + ".", "Info",
                          MessageIcon::None, MessageButtons::Ok);
      } else {
        dialog.messageBox("Convert complete.", "Info", MessageIcon::None, MessageButtons::Ok);
      }
      dialog.endDialog(1);
      break;
    }
    case control::ConvertBrowse:
      browse(dialog, kCollectionFilters, "txt");
      break;
    case control::ConvertCancel:
      dialog.endDialog(1);
      break;
    default:
      break;
  }
}

void ConvertProcedure::onClose(DialogContext& dialog) { dialog.endDialog(0); }

}  // namespace kistrel
