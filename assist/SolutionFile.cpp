#include "assist/SolutionFile.h"

#include <array>
#include <optional>
#include <string>

#include "core/MoveLetters.h"
#include "core/PuzzleFile.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

constexpr int kLineCount = 4;
constexpr std::string_view kLineEnd = "\r\n";

// The four lines of a solution file as views into its data; a line that is
// no stored solution is left empty.
struct StoredLines {
  std::array<std::string_view, kLineCount> line{"", "", "", ""};
};

bool isSolutionText(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(kHistoryCapacity)) return false;
  for (char c : text) {
    if (!isMoveLetter(c)) return false;
  }
  return true;
}

// Lines 1 to 3 end at a CR whose following byte (the LF) is skipped unseen;
// line 4 ends at the next CR or at the end of the data. A file that ends
// early leaves its later lines missing.
StoredLines splitLines(std::string_view data) {
  StoredLines lines;
  std::size_t at = 0;
  for (int k = 0; k < kLineCount && at <= data.size(); ++k) {
    const std::size_t cr = data.find('\r', at);
    const std::size_t stop = cr == std::string_view::npos ? data.size() : cr;
    const std::string_view text = data.substr(at, stop - at);
    if (isSolutionText(text)) lines.line[k] = text;
    if (cr == std::string_view::npos) break;
    at = cr + 2;
  }
  return lines;
}

std::optional<StoredLines> readLines(std::string_view puzzlePath, std::string& data) {
  const std::string path = solutionPathFor(puzzlePath);
  if (path.empty()) return std::nullopt;
  auto bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  data = std::move(*bytes);
  return splitLines(data);
}

MoveHistory historyOf(std::string_view text) {
  MoveHistory history;
  history.reset();
  history.loadAll(text);
  return history;
}

// The moves of line 1, the pushes of line 2 and the push lines of line 3,
// counted from the letters alone exactly as the move history counts a game.
std::array<int, 3> countedLines(const StoredLines& stored) {
  return {historyOf(stored.line[0]).moveCount(), historyOf(stored.line[1]).pushCount(),
          historyOf(stored.line[2]).lineCount()};
}

// Box changes of a solution, replayed on a copy of the game from its start.
int countBoxChanges(const GameState& game, std::string_view solution) {
  GameState scratch = game;
  while (!scratch.history.atStart()) scratch.undo();
  const int length = static_cast<int>(solution.size());
  scratch.history.load(solution, 0, length);
  while (!scratch.history.atEnd()) scratch.redo();
  return scratch.boxChangeCount();
}

std::string joinLines(const std::array<std::string_view, kLineCount>& lines, bool endLast) {
  std::string text;
  for (int k = 0; k < kLineCount; ++k) {
    text += lines[k];
    if (k + 1 < kLineCount || endLast) text += kLineEnd;
  }
  return text;
}

}  // namespace

SolutionUpdate UpdateSolutionFile(const GameState& game, std::string_view puzzlePath) {
  const std::string path = solutionPathFor(puzzlePath);
  if (path.empty()) return SolutionUpdate::WriteFailed;
  const MoveHistory& history = game.history;
  // The letters that solved the board; the counts below cover the same ones.
  const std::string_view solution(history.letters + 1, static_cast<std::size_t>(history.cursor));

  const auto data = readWholeFile(path);
  if (!data) {
    const std::string text = joinLines({solution, solution, solution, solution}, false);
    return writeFileAtomically(path, text) ? SolutionUpdate::Created : SolutionUpdate::WriteFailed;
  }

  StoredLines stored = splitLines(*data);
  bool changed = false;
  // Moves, pushes and push lines: the stored line's letters are counted as
  // they stand. A missing line is beaten by any solution.
  const int current[3] = {history.moveCount(), history.pushCount(), history.lineCount()};
  const std::array<int, 3> best = countedLines(stored);
  for (int k = 0; k < 3; ++k) {
    if (stored.line[k].empty() || current[k] < best[k]) {
      stored.line[k] = solution;
      changed = true;
    }
  }
  const std::string_view lastLine = stored.line[3];
  if (lastLine.empty() || game.boxChangeCount() < countBoxChanges(game, lastLine)) {
    stored.line[3] = solution;
    changed = true;
  }

  if (!changed) return SolutionUpdate::Unchanged;
  return writeFileAtomically(path, joinLines(stored.line, true)) ? SolutionUpdate::Rewritten
                                                                 : SolutionUpdate::WriteFailed;
}

int LoadStoredSolution(GameState& game, std::string_view puzzlePath, SolutionCriterion criterion) {
  std::string data;
  const auto stored = readLines(puzzlePath, data);
  if (!stored) return 0;
  const int k = static_cast<int>(criterion);
  if (k < 1 || k > kLineCount) return 1;
  const std::string_view line = stored->line[k - 1];
  game.history.load(line, 0, static_cast<int>(line.size()));
  return 1;
}

int ReadStoredSolutionStats(const GameState& game, std::string_view puzzlePath, int& moves,
                            int& pushes, int& lines, int& boxChanges) {
  moves = pushes = lines = boxChanges = 0;
  std::string data;
  const auto stored = readLines(puzzlePath, data);
  if (!stored) return 0;
  const std::array<int, 3> counts = countedLines(*stored);
  moves = counts[0];
  pushes = counts[1];
  lines = counts[2];
  boxChanges = countBoxChanges(game, stored->line[3]);
  return 1;
}

void CurrentGameStats(const GameState& game, int& moves, int& pushes, int& lines) {
  moves = game.history.moveCount();
  pushes = game.history.pushCount();
  lines = game.history.lineCount();
}

}  // namespace kistrel
