// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CollectionConverter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/FileReplacement.h"
#include "core/PuzzleFile.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

// Replacements of existing files wait, written but not yet in place, until
// this many have gathered; then one flush of the file system covers them all
// before they take their names. It bounds the files held open at once.
constexpr std::size_t kBatchSize = 256;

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
// puzzle ever sits beside the solutions of the one it replaced, as when a
// puzzle is saved.
class OutputBatch {
 public:
  OutputBatch(std::string folder, FolderContents existing, ConversionResult& result)
      : folder_(std::move(folder)), existing_(std::move(existing)), result_(result) {}

  void place(FileReplacement&& file, int number) {
    removeLeftover(file.path());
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
    pending_.push_back({std::move(file), number});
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
    int number;
  };

  void flushPending() {
    if (pending_.empty()) return;
    // Without the contents on the disk nothing may be replaced.
    const bool flushed = flushFileSystem(folder_);
    if (flushed) {
      bool removed = false;
      for (const Pending& entry : pending_) {
        if (!contains(existing_.solutions, entry.number)) continue;
        // A folder in the puzzle's place is not replaced: what lies beside it stays.
        std::error_code error;
        if (std::filesystem::is_directory(entry.file.path(), error)) continue;
        removed |= removeFile(solutionPathFor(entry.file.path()));
      }
      if (removed) flushFolder(folder_);
    }
    for (Pending& entry : pending_) {
      if (flushed && entry.file.install(FileReplacement::Flush::ByCaller)) {
        ++result_.puzzlesWritten;
      } else {
        result_.writeFailed = true;
      }
    }
    pending_.clear();
    flushFolder(folder_);
  }

  void removeLeftover(const std::string& path) {
    if (existing_.leftovers.empty()) return;
    const std::string temporary = temporaryPathFor(path);
    if (std::binary_search(existing_.leftovers.begin(), existing_.leftovers.end(), std::string(nameOf(temporary)))) {
      removeFile(temporary);
    }
  }

  std::string folder_;
  FolderContents existing_;
  ConversionResult& result_;
  std::vector<Pending> pending_;
  bool wroteNewFiles_ = false;
};

}  // namespace

ConversionResult convertCollection(const std::string& inputPath, std::string_view author,
                                   std::string_view title) {
  ConversionResult result;
  auto lines = LineReader::open(inputPath);
  if (!lines) return result;

  const std::size_t dot = inputPath.rfind('.');
  const std::string base = dot == std::string::npos ? inputPath : inputPath.substr(0, dot);
  const std::string folder = folderOf(base);
  OutputBatch outputs(folder, FolderContents::of(folder, nameOf(base)), result);

  // Each puzzle streams into its own replacement, which takes the file's
  // name only once complete: a puzzle file that existed before is either
  // replaced whole or left alone. Number 0 gathers the header before the
  // first separator, which is not a puzzle and is not written at all.
  int number = 0;
  std::optional<FileReplacement> puzzle;
  auto finishPuzzle = [&] {
    if (!puzzle) return;
    std::string ending = "Title:";
    ending += title;
    ending += ' ';
    ending += std::to_string(number);
    ending += "\r\nAuthor:";
    ending += author;
    ending += "\r\n";
    puzzle->append(ending);
    outputs.place(std::move(*puzzle), number);
    puzzle.reset();
  };

  std::string_view line;
  while (lines->next(line)) {
    if (line.starts_with(';')) {
      finishPuzzle();
      ++number;
      puzzle.emplace(outputPath(base, number));
    } else if (puzzle) {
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
