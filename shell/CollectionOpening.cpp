// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CollectionOpening.h"

#include "core/PuzzleCollection.h"

namespace kistrel {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Settles which file is really opened when the chosen path may hold several puzzles. The path
// passes through a count, a question to the player and the split, and each stage can end the
// matter early: with the path unchanged, with the first of the split-off puzzles, or with nothing
// once an error box has been shown.
void refuse(Program& program, const std::string& text) {
  program.platform.messageBox(true, text, "Error", MessageIcon::None, MessageButtons::Ok);
}

}  // namespace

std::optional<std::string> PuzzleToOpen(Program& program, const std::string& path) {
  const int puzzles = countCollectionPuzzles(path);
  if (puzzles < 2) return path;
  const std::string question = "This file holds " + std::to_string(puzzles) +
                               " puzzles. Split it into a folder of puzzle files and open the first?";
  if (program.platform.messageBox(true, question, "Kistrel", MessageIcon::None, MessageButtons::OkCancel) !=
      MessageAnswer::Ok) {
    return path;
  }
  const CollectionSplit split = splitCollection(path);
  switch (split.outcome) {
    case CollectionSplit::Outcome::Written:
    case CollectionSplit::Outcome::AlreadySplit:
      // A path of exactly kPathCapacity characters still passes. Beyond that only the opening is
      // refused: the folder of puzzle files is not removed again.
      if (split.firstPuzzle.size() > kPathCapacity) {
        refuse(program, "The puzzle files' path is too long to open.");
        return std::nullopt;
      }
      return split.firstPuzzle;
    case CollectionSplit::Outcome::FolderTaken:
      refuse(program, "Something else of the name " + collectionPlaceFor(path).folder +
                          " is already there; the puzzles were not split.");
      return std::nullopt;
    case CollectionSplit::Outcome::Failed:
      break;
  }
  refuse(program, "The puzzle files could not be written.");
  return std::nullopt;
}

}  // namespace kistrel
