// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PuzzleCollection.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/FileReplacement.h"
#include "core/Paths.h"
#include "core/PuzzleFile.h"
#include "core/PuzzleText.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

namespace fs = std::filesystem;

// Hands every puzzle of the file, with its number from 1, to `take`, which
// answers whether to go on. Answers false when the file cannot be read.
template <typename Take>
bool forEachPuzzle(const std::string& path, Take&& take) {
  auto lines = LineReader::open(path, kMaxCollectionFileBytes);
  if (!lines) return false;
  int number = 0;
  bool goOn = true;
  PuzzleTextReader reader([&](PuzzleEntry&& entry) {
    if (goOn) goOn = take(entry, ++number);
  });
  std::string_view line;
  while (goOn && lines->next(line)) reader.line(line);
  reader.finish();
  return true;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool exists(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Whether the folder already holds every puzzle of the collection, byte for
// byte as the split writes it.
bool holdsThePuzzles(const std::string& path, const CollectionPlace& place, int& puzzles) {
  bool same = true;
  puzzles = 0;
  const bool read = forEachPuzzle(path, [&](const PuzzleEntry& entry, int number) {
    const std::string expected = collectionPuzzleText(entry, place.base, number);
    const std::optional<FilePrefix> stored = readFilePrefix(place.puzzlePath(number), expected.size());
    same = stored && !stored->cut && stored->bytes == expected;
    puzzles = number;
    return same;
  });
  return read && same && puzzles > 0;
}

// The hidden folder a split is written in before it takes its name; the
// same for every split of one collection, so the next one finds what a
// killed one left.
std::string workFolderFor(const std::string& folder) {
  return folderOf(folder) + "/.~" + std::string(nameOf(folder)) + ".split";
}

// Empties and removes a work folder a killed split left: only the puzzle
// files and temporaries a split writes are removed, so a folder that holds
// anything else stays and the split does not go ahead.
bool clearWorkFolder(const std::string& work, const std::string& base) {
  if (!exists(work)) return true;
  if (!isDirectory(work)) return false;
  std::error_code error;
  for (fs::directory_iterator it(work, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool ours = (name.starts_with(base + "_") && name.ends_with(".xsb")) || name.starts_with(".~");
    if (ours && it->is_regular_file(error)) removeFile(it->path().string());
  }
  return fs::remove(work, error);
}

}  // namespace

std::string CollectionPlace::puzzlePath(int number) const {
  return folder + "/" + base + "_" + std::to_string(number) + ".xsb";
}

CollectionPlace collectionPlaceFor(const std::string& path) {
  const std::string name(nameOf(path));
  const std::size_t dot = name.rfind('.');
  CollectionPlace place;
  place.base = (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
  const std::string folderName = place.base == name ? name + "_puzzles" : place.base;
  place.folder = folderOf(path) + "/" + folderName;
  return place;
}

std::string collectionPuzzleText(const PuzzleEntry& entry, const std::string& base, int number) {
  const std::string title = entry.title ? *entry.title : base + " " + std::to_string(number);
  return puzzleFileText(boardOf(entry), title, entry.author.value_or(""));
}

int countCollectionPuzzles(const std::string& path) {
  int count = 0;
  forEachPuzzle(path, [&count](const PuzzleEntry&, int number) {
    count = number;
    return true;
  });
  return count;
}

CollectionSplit splitCollection(const std::string& path) {
  const CollectionPlace place = collectionPlaceFor(path);
  CollectionSplit split;
  if (exists(place.folder)) {
    int puzzles = 0;
    if (isDirectory(place.folder) && holdsThePuzzles(path, place, puzzles)) {
      split.outcome = CollectionSplit::Outcome::AlreadySplit;
      split.puzzles = puzzles;
      split.firstPuzzle = place.puzzlePath(1);
    } else {
      split.outcome = CollectionSplit::Outcome::FolderTaken;
    }
    return split;
  }

  if (!LineReader::open(path)) return split;
  const std::string work = workFolderFor(place.folder);
  std::error_code error;
  if (!clearWorkFolder(work, place.base) || !fs::create_directory(work, error)) return split;
  const CollectionPlace workPlace{work, place.base};
  bool written = true;
  int puzzles = 0;
  const bool read = forEachPuzzle(path, [&](const PuzzleEntry& entry, int number) {
    // A new folder: every name is free, so each file takes its name whole
    // at once, and one flush below covers them all.
    FileReplacement file(workPlace.puzzlePath(number));
    written = file.append(collectionPuzzleText(entry, place.base, number)) &&
              file.installIfAbsent() == FileReplacement::Placed::Done;
    puzzles = number;
    return written;
  });
  written = written && read && puzzles > 0 && flushFileSystem(work) && flushFolder(work);
  // Whatever took the name meanwhile is not replaced.
  if (written && !exists(place.folder)) {
    fs::rename(work, place.folder, error);
    written = !error;
  } else {
    written = false;
  }
  if (!written) {
    clearWorkFolder(work, place.base);
    return split;
  }
  flushFolder(folderOf(place.folder));
  split.outcome = CollectionSplit::Outcome::Written;
  split.puzzles = puzzles;
  split.firstPuzzle = place.puzzlePath(1);
  return split;
}

}  // namespace kistrel
