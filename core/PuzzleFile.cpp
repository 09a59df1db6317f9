#include "core/PuzzleFile.h"

#include <algorithm>
#include <string_view>

#include "core/GameState.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

constexpr std::string_view kRowCharacters = " #$*+.@";
constexpr std::string_view kTitleKey = "Title:";
constexpr std::string_view kAuthorKey = "Author:";

bool isRowLine(std::string_view line) {
  return !line.empty() && kRowCharacters.find(line.front()) != std::string_view::npos;
}

void placeRows(Board& board, std::string_view text) {
  LineReader lines(text);
  std::string_view line;
  int row = kFirstCell;
  while (lines.next(line)) {
    if (!isRowLine(line)) continue;
    // A puzzle fits the 48 x 48 playable area; whatever lies beyond it is
    // dropped so that the ring stays blank for the steps.
    if (row > kLastCell) break;
    const int width = static_cast<int>(std::min<std::size_t>(line.size(), kLastCell));
    for (int i = 0; i < width; ++i) board.setCell(row, kFirstCell + i, line[i]);
    ++row;
  }
}

}  // namespace

std::string solutionPathFor(std::string_view puzzlePath) {
  if (puzzlePath.size() < 3) return {};
  std::string path(puzzlePath.substr(0, puzzlePath.size() - 3));
  path += "slt";
  return path;
}

void Board::readRows(const std::string& path) {
  if (const auto text = readWholeFile(path)) placeRows(*this, *text);
}

void GameState::readPuzzle(const std::string& path) {
  history.reset();
  setTitle("");
  setAuthor("");
  const auto text = readWholeFile(path);
  if (!text) return;
  placeRows(board, *text);
  LineReader lines(*text);
  std::string_view line;
  while (lines.next(line)) {
    // The last line of each kind wins.
    if (line.starts_with(kAuthorKey)) setAuthor(line.substr(kAuthorKey.size()));
    else if (line.starts_with(kTitleKey)) setTitle(line.substr(kTitleKey.size()));
  }
}

bool GameState::writePuzzle(const std::string& path) {
  board.trimLeft();
  std::string text;
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    const RowText rowText = board.rowText(row);
    if (rowText.length == 0) continue;
    text += rowText.view();
    text += "\r\n";
  }
  text += kAuthorKey;
  text += authorText();
  text += "\r\n";
  text += kTitleKey;
  text += titleText();
  if (!writeFileAtomically(path, text)) return false;
  // The stored solutions belong to the puzzle that stood there before; they
  // go only once the new puzzle is safely in place.
  const std::string solutionPath = solutionPathFor(path);
  if (!solutionPath.empty()) removeFile(solutionPath);
  return true;
}

}  // namespace kistrel
