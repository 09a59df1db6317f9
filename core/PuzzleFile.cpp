// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PuzzleFile.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/FileReplacement.h"
#include "core/Paths.h"
#include "core/GameState.h"
#include "core/PuzzleText.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

bool isRowLine(std::string_view line) {
  return !line.empty() && kRowCharacters.find(line.front()) != std::string_view::npos;
}

// One pass over the file's readable part: rows onto the board, and title and
// author lines to the game when one is given.
void readPuzzleLines(const std::string& path, Board& board, GameState* game) {
  auto lines = LineReader::open(path, kMaxPuzzleFileBytes);
  if (!lines) return;
  BoardRows rows(board);
  std::string_view line;
  while (lines->next(line)) {
    if (rows.take(line) || game == nullptr) continue;
    // The last line of each kind wins.
    if (line.starts_with(kAuthorKey)) game->setAuthor(line.substr(kAuthorKey.size()));
    else if (line.starts_with(kTitleKey)) game->setTitle(line.substr(kTitleKey.size()));
  }
}

}  // namespace

std::string puzzleFileText(const Board& board, std::string_view title, std::string_view author) {
  std::string text = puzzleRowsText(board, "\r\n");
  text += kAuthorKey;
  text += author;
  text += "\r\n";
  text += kTitleKey;
  text += title;
  return text;
}

bool BoardRows::take(std::string_view line) {
  if (!isRowLine(line)) return false;
  // A puzzle fits the 48 x 48 playable area; whatever lies beyond it is
  // dropped so that the ring stays blank for the steps.
  if (row_ > kLastCell) return true;
  const int width = static_cast<int>(std::min<std::size_t>(line.size(), kLastCell));
  for (int i = 0; i < width; ++i) board_.setCell(row_, kFirstCell + i, line[i]);
  ++row_;
  return true;
}

bool isOwnSolutionPath(std::string_view puzzlePath) { return puzzlePath.ends_with("slt"); }

std::string solutionPathFor(std::string_view puzzlePath) {
  // The three characters replaced must be the file name's extension. Of a
  // shorter name they would take the folder's, and every such puzzle of the
  // folder would share one solution file outside it; of a name without such
  // an extension they would take its own last letters, and "set001" and
  // "set002" would share "setslt".
  const std::string_view name = nameOf(puzzlePath);
  if (name.size() < 4 || name[name.size() - 4] != '.' || isOwnSolutionPath(puzzlePath)) return {};
  std::string path(puzzlePath.substr(0, puzzlePath.size() - 3));
  path += "slt";
  return path;
}

std::string solutionLockFolder(const std::string& solutionPath) {
  return folderOf(writeTarget(solutionPath).value_or(solutionPath));
}

std::vector<std::string> solutionPathsOfReplaced(std::string_view path, std::string_view target) {
  std::vector<std::string> paths;
  for (const std::string_view puzzlePath : {path, target}) {
    std::string solutionPath = solutionPathFor(puzzlePath);
    if (!solutionPath.empty() && std::find(paths.begin(), paths.end(), solutionPath) == paths.end()) {
      paths.push_back(std::move(solutionPath));
    }
  }
  return paths;
}

void Board::readRows(const std::string& path) { readPuzzleLines(path, *this, nullptr); }

void GameState::readPuzzle(const std::string& path) {
  history.reset();
  setTitle("");
  setAuthor("");
  readPuzzleLines(path, board, this);
}

bool GameState::writePuzzle(const std::string& path) {
  board.trimLeft();
  const std::string text = puzzleFileText(board, titleText(), authorText());
  // The new puzzle is complete on the disk before the old one's solutions
  // go, and takes the name only after that: whenever the write stops, the
  // path holds the old puzzle, with or without its solutions, or the new
  // one without any.
  FileReplacement file(path);
  if (!file.append(text) || !file.flush()) return false;
  // A folder in the file's place cannot be replaced: its solutions stay.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  // The removal is on the disk before the new puzzle takes the name, so
  // that not even a power cut brings the old solutions back beside it, and
  // no solve of the old puzzle stores them again in between. Old solutions
  // that may not be removed keep the name from the new puzzle, whose own
  // they would be taken for.
  // Through a link the new puzzle lands beside the target's solutions too.
  const std::vector<std::string> solutionPaths = solutionPathsOfReplaced(path, file.target());
  // The locks are taken in the order of their folders, as any other writer
  // of many takes them.
  std::set<std::string> lockFolders;
  for (const std::string& solutionPath : solutionPaths) lockFolders.insert(solutionLockFolder(solutionPath));
  std::vector<FolderLock> locks;
  for (const std::string& lockFolder : lockFolders) {
    if (!locks.emplace_back(lockFolder).held()) return false;
  }
  for (const std::string& solutionPath : solutionPaths) {
    const Removal removal = removeFile(solutionPath);
    if (removal == Removal::Failed) return false;
    if (removal == Removal::Removed) flushFolder(folderOf(solutionPath));
  }
  return file.install();
}

}  // namespace kistrel
