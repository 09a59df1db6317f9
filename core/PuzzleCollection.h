// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// A file of many puzzles, opened as it is published: in the collection
// converter's form (each puzzle introduced by a line beginning with ";") or
// in the common one (puzzles between blank, comment, "Title:" and "Author:"
// lines), read as PuzzleTextReader reads them. Such a file is split into a
// folder of puzzle files, which the game then walks with Next and Last.
namespace kistrel {

// A collection is read no further than this: many thousands of puzzles.
inline constexpr std::uint64_t kMaxCollectionFileBytes = 64 * 1024 * 1024;

// How many puzzles the file holds; 0 when it cannot be read.
int countCollectionPuzzles(const std::string& path);

// Where the puzzles of a collection go: a folder beside the file named after
// it (its name cut before the last "."; a name without an extension gets
// "_puzzles" added, so the folder never takes the file's own name), holding
// <base>_1.xsb, <base>_2.xsb, ... in the collection's order.
struct CollectionPlace {
  std::string folder;
  std::string base;  // the file's name without its extension
  std::string puzzlePath(int number) const;
};
CollectionPlace collectionPlaceFor(const std::string& path);

// The text of the file of a collection's number-th puzzle (from 1), as a
// puzzle file is written: its own title and author where the collection
// gives them; otherwise the title is the base name, a space and the number,
// and the author empty.
struct PuzzleEntry;
std::string collectionPuzzleText(const PuzzleEntry& entry, const std::string& base, int number);

struct CollectionSplit {
  enum class Outcome {
    Written,       // a new folder holds the puzzles
    AlreadySplit,  // the folder was there with these very puzzles: kept as it is
    FolderTaken,   // something else has the folder's name: nothing was written
    Failed,        // the folder could not be written; nothing was left behind
  };
  Outcome outcome = Outcome::Failed;
  int puzzles = 0;
  std::string firstPuzzle;  // the path of <base>_1.xsb for Written and AlreadySplit
};

// Splits the file into its folder. A folder already there is never written
// to: when its <base>_N.xsb files hold exactly what the split would write
// (solution files and other files beside them do not matter) it is used as
// it is, otherwise the split is refused. A new folder is written under a
// hidden name beside it, every file through FileReplacement, flushed to the
// disk and only then given its name: a crash leaves no folder or the whole
// one, never a part of it.
CollectionSplit splitCollection(const std::string& path);

}  // namespace kistrel
