// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "display/TileSet.h"
#include "platform/Platform.h"

// The two dialogs that collect a file for a command: Change graphics (115)
// picks a tile strip, Convert (114) a collection of puzzles with the author
// and title to give them. Both have a Browse button that opens the Open
// dialog with the file name empty and puts a confirmed path into field 1001,
// and both check the path in field 1001 before acting on it: "No file was
// selected." for an empty one, "File do not exist." for one that is no
// readable file (a folder included); the dialog then stays open. Escape does
// nothing in either.
namespace kistrel {

// OK loads the file into the tile set and ends with 1. A file that is no
// usable tile strip keeps the tiles in use: "The file is not a usable tile
// bitmap." and the dialog stays open. Cancel (1007) and the close box end
// with 1007.
class GraphicsProcedure final : public platform::DialogProcedure {
 public:
  static constexpr int kCancelled = 1007;
  explicit GraphicsProcedure(TileSet& tiles) : tiles_(tiles) {}

  void onInit(platform::DialogContext&) override {}
  void onCommand(platform::DialogContext& dialog, int control) override;
  void onClose(platform::DialogContext& dialog) override;

 private:
  TileSet& tiles_;
};

// Convert reads the path (at most 259 bytes), the author (39) and the title
// (79), each cut where no UTF-8 character is split, checks the path, splits
// the collection beside it, says "Convert complete." (or "Some puzzle files
// could not be written." when the converter says so) and ends with 1. The
// split runs under a progress dialog "Convert" that counts the puzzle files
// written ("Puzzle files written: N"); its Cancel stops the split after the
// puzzle in hand, and the message is then "Convert cancelled. Puzzle files
// written: N.". Cancel (1003) ends with 1, the close box with 0; nothing is
// converted then.
class ConvertProcedure final : public platform::DialogProcedure {
 public:
  void onInit(platform::DialogContext&) override {}
  void onCommand(platform::DialogContext& dialog, int control) override;
  void onClose(platform::DialogContext& dialog) override;
};

}  // namespace kistrel
