// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CollectionConverter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/FileReplacement.h"
#include "core/Paths.h"
#include "core/PuzzleFile.h"
#include "core/ReadableFile.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

// Replacements of existing files wait, written but not yet in place, until
// this many have gathered; then one flush of the file system covers them all
// before they take their names. It bounds the files held open at once.
constexpr std::size_t kBatchSize = 256;

// The input path cut before the last "." of its file name. A dot in a folder
// name is no extension: cutting there would name the outputs after the folder
// and put them beside it, over another collection's files.
std::string outputBase(const std::string& inputPath) {
  const std::size_t nameStart = inputPath.size() - nameOf(inputPath).size();
  const std::size_t dot = inputPath.rfind('.');
  return dot == std::string::npos || dot < nameStart ? inputPath : inputPath.substr(0, dot);
}

std::string outputPath(const std::string& base, int number) {
  return base + "_" + std::to_string(number) + ".xsb";
}

// The number N of a name "<baseName>_N<extension>", N written as the
// converter writes it (decimal, no leading zeros).
std::optional<int> outputNumber(std::string_view name, std::string_view baseName, std::string_view extension) {
  if (!name.starts_with(baseName) || !name.ends_with(extension)) return std::nullopt;
  name.remove_prefix(baseName.size());
  name.remove_suffix(extension.size());
  if (name.size() < 2 || name.front() != '_') return std::nullopt;
  name.remove_prefix(1);
  if (name.size() > 1 && name.front() == '0') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

bool contains(const std::vector<int>& sorted, int number) {
  return std::binary_search(sorted.begin(), sorted.end(), number);
}

// What the output folder holds before the conversion, read in one listing so
// that no output costs a look-up of names that are not there.
struct FolderContents {
  std::vector<int> puzzles;    // numbers of base_N.xsb
  std::vector<int> solutions;  // numbers of base_N.slt
  std::vector<std::string> leftovers;  // temporaries of killed writes

  static FolderContents of(const std::string& folder, std::string_view baseName) {
    FolderContents contents;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (const auto n = outputNumber(name, baseName, ".xsb")) contents.puzzles.push_back(*n);
      else if (const auto m = outputNumber(name, baseName, ".slt")) contents.solutions.push_back(*m);
      else if (name.starts_with(".~")) contents.leftovers.push_back(name);
    }
    std::sort(contents.puzzles.begin(), contents.puzzles.end());
    std::sort(contents.solutions.begin(), contents.solutions.end());
    std::sort(contents.leftovers.begin(), contents.leftovers.end());
    return contents;
  }
};

// Puts finished puzzle files in place. A file with a name that is free, with
// no solution file beside it, takes the name at once with its whole content:
// a kill leaves it whole or absent, and nothing stood there that a power cut
// could take. (Flushing each such file before its name, or holding thousands
// open until one flush, would cost a collection of new puzzles a third more
// time than writing it at all.) Any other waits for the flush of its batch:
// the contents reach the disk, then the old solution files go and that is
// flushed too, and only then do the new puzzles take their names, so that no
// puzzle ever sits beside the solutions of another board, as when a puzzle
// is saved. Solutions of the very board the new puzzle has stay.
class OutputBatch {
 public:
  OutputBatch(std::string folder, FolderContents existing, ConversionResult& result)
      : folder_(std::move(folder)), existing_(std::move(existing)), result_(result) {}

  // The old solutions a new puzzle in the file's place would stand beside:
  // base_N.slt, and, where base_N.xsb is a link, the ones beside its target.
  std::vector<std::string> solutionsUnder(const FileReplacement& file, int number) const {
    std::vector<std::string> paths = solutionPathsOfReplaced(file.path(), file.target());
    std::erase_if(paths, [&](const std::string& path) {
      std::error_code error;
      return path == solutionPathFor(file.path()) ? !contains(existing_.solutions, number)
                                                  : !std::filesystem::exists(std::filesystem::symlink_status(path, error));
    });
    return paths;
  }
  // Puzzles in place or written and waiting for their batch.
  int written() const { return result_.puzzlesWritten + static_cast<int>(pending_.size()); }

  // `rows` is the new puzzle's board where solutions lie under its number.
  void place(FileReplacement&& file, int number, const Board* rows) {
    removeLeftovers(file.target());
    if (!contains(existing_.puzzles, number) && !contains(existing_.solutions, number)) {
      switch (file.installIfAbsent()) {
        case FileReplacement::Placed::Done:
          ++result_.puzzlesWritten;
          wroteNewFiles_ = true;
          return;
        case FileReplacement::Placed::Failed:
          result_.writeFailed = true;
          return;
        case FileReplacement::Placed::TargetExists:
          break;  // made by someone else since the listing: replaced below
      }
    }
    if (!file.finishWriting()) {
      result_.writeFailed = true;
      return;
    }
    const bool keepSolutions = rows != nullptr && sameBoardIn(file.path(), *rows);
    std::vector<std::string> oldSolutions = keepSolutions ? std::vector<std::string>() : solutionsUnder(file, number);
    pending_.push_back({std::move(file), std::move(oldSolutions)});
    if (pending_.size() >= kBatchSize) flushPending();
  }

  // Everything in place and on the disk.
  void finish() {
    flushPending();
    if (wroteNewFiles_) {
      flushFileSystem(folder_);
      flushFolder(folder_);
    }
  }

 private:
  struct Pending {
    FileReplacement file;
    std::vector<std::string> oldSolutions;  // of another board: they go first
    bool blocked = false;  // other solutions that could not be removed lie there
  };

  // A puzzle file there holds these board rows: the solutions stored for it
  // are solutions of the new puzzle too.
  static bool sameBoardIn(const std::string& path, const Board& rows) {
    if (!isReadableFile(path)) return false;
    Board old;
    old.clear();
    old.readRows(path);
    return old.cells == rows.cells;
  }

  void flushPending() {
    if (pending_.empty()) return;
    // Without the contents on the disk nothing may be replaced.
    const bool flushed = flushFileSystem(folder_);
    // No solve of an old puzzle stores its solutions between their removal
    // and the new puzzle taking the name. The locks are taken in the order
    // of their folders, as any other writer of many takes them.
    std::set<std::string> lockFolders;
    for (const Pending& entry : pending_) {
      for (const std::string& solutionPath : entry.oldSolutions) lockFolders.insert(solutionLockFolder(solutionPath));
    }
    std::vector<FolderLock> locks;
    std::set<std::string> unlocked;
    for (const std::string& lockFolder : lockFolders) {
      FolderLock lock(lockFolder);
      if (lock.held()) locks.push_back(std::move(lock));
      else unlocked.insert(lockFolder);
    }
    if (flushed) {
      std::set<std::string> changedFolders;
      for (Pending& entry : pending_) {
        if (entry.oldSolutions.empty()) continue;
        // A folder in the puzzle's place is not replaced: what lies beside it stays.
        std::error_code error;
        if (std::filesystem::is_directory(entry.file.path(), error)) continue;
        // Old solutions that stay, or that a solve may be storing, keep the
        // new puzzle from the name.
        entry.blocked = std::any_of(entry.oldSolutions.begin(), entry.oldSolutions.end(),
                                    [&](const std::string& path) { return unlocked.contains(solutionLockFolder(path)); });
        for (auto path = entry.oldSolutions.begin(); !entry.blocked && path != entry.oldSolutions.end(); ++path) {
          const Removal removal = removeFile(*path);
          if (removal == Removal::Removed) changedFolders.insert(folderOf(*path));
          entry.blocked = removal == Removal::Failed;
        }
      }
      for (const std::string& changed : changedFolders) flushFolder(changed);
    }
    for (Pending& entry : pending_) {
      // A puzzle file that links elsewhere is replaced there, out of reach
      // of this folder's flushes: it flushes itself.
      const FileReplacement::Flush flush =
          inFolder(entry.file.target()) ? FileReplacement::Flush::ByCaller : FileReplacement::Flush::Now;
      if (flushed && !entry.blocked && entry.file.install(flush)) {
        ++result_.puzzlesWritten;
      } else {
        result_.writeFailed = true;
      }
    }
    pending_.clear();
    flushFolder(folder_);
  }

  bool inFolder(const std::string& path) const { return folderOf(path) == folder_; }

  // The temporaries that killed writes of this output left, found in the
  // one listing.
  void removeLeftovers(const std::string& path) {
    if (existing_.leftovers.empty() || !inFolder(path)) return;
    const std::string_view name = nameOf(path);
    const std::string folderPart = path.substr(0, path.size() - name.size());
    const std::string start = temporaryNameStart(name);
    for (auto it = std::lower_bound(existing_.leftovers.begin(), existing_.leftovers.end(), start);
         it != existing_.leftovers.end() && it->starts_with(start); ++it) {
      if (isLeftoverTemporary(*it, name)) removeFile(folderPart + *it);
    }
  }

  std::string folder_;
  FolderContents existing_;
  ConversionResult& result_;
  std::vector<Pending> pending_;
  bool wroteNewFiles_ = false;
};

}  // namespace

ConversionResult convertCollection(const std::string& inputPath, std::string_view author, std::string_view title,
                                   const ConversionProgress& progress) {
  ConversionResult result;
  auto lines = LineReader::open(inputPath);
  if (!lines) return result;

  const std::string base = outputBase(inputPath);
  const std::string folder = folderOf(base);
  OutputBatch outputs(folder, FolderContents::of(folder, nameOf(base)), result);

  // Each puzzle streams into its own replacement, which takes the file's
  // name only once complete: a puzzle file that existed before is either
  // replaced whole or left alone. Number 0 gathers the header before the
  // first separator, which is not a puzzle and is not written at all.
  int number = 0;
  std::optional<FileReplacement> puzzle;
  // The board rows of the puzzle, gathered only where solutions lie under
  // its name: they stay if the board is the one they were found on.
  Board rows;
  std::optional<BoardRows> rowReader;
  // Answers whether the conversion goes on: the caller hears of every
  // puzzle done and may stop it there.
  auto finishPuzzle = [&] {
    if (!puzzle) return true;
    std::string ending = "Title:";
    ending += title;
    ending += ' ';
    ending += std::to_string(number);
    ending += "\r\nAuthor:";
    ending += author;
    ending += "\r\n";
    puzzle->append(ending);
    outputs.place(std::move(*puzzle), number, rowReader ? &rows : nullptr);
    puzzle.reset();
    return !progress || progress(outputs.written());
  };

  std::string_view line;
  while (lines->next(line)) {
    // The rest of a long line, read in pieces, is no separator, whatever
    // it begins with.
    if (line.starts_with(';') && lines->startsLine()) {
      // Stopped: the puzzles done so far are put in place whole, the rest
      // of the input is left.
      if (!finishPuzzle()) {
        result.cancelled = true;
        break;
      }
      ++number;
      puzzle.emplace(outputPath(base, number));
      rowReader.reset();
      if (!outputs.solutionsUnder(*puzzle, number).empty()) {
        rows.clear();
        rowReader.emplace(rows);
      }
    } else if (puzzle) {
      if (rowReader) rowReader->take(line);
      puzzle->append(line);
      puzzle->append("\r\n");
    }
  }
  finishPuzzle();
  outputs.finish();
  // The header's file is never kept; one from an earlier run goes, and with
  // it any solutions beside it.
  removeFile(outputPath(base, 0));
  removeFile(solutionPathFor(outputPath(base, 0)));
  return result;
}

}  // namespace kistrel
