// SPDX-License-Identifier: GPL-3.0-or-later
#include "assist/SolutionFile.h"

#include <array>
#include <optional>
#include <string>

#include "core/FileReplacement.h"
#include "core/HistoryCounts.h"
#include "core/MoveLetters.h"
#include "core/PuzzleFile.h"
#include "core/ScratchReplay.h"
#include "core/TextFile.h"

namespace kistrel {

namespace {

constexpr int kLineCount = 4;
constexpr std::string_view kLineEnd = "\r\n";
// Four lines of 9999 letters and their line ends: the most a solution file
// holds. Nothing past them is read.
constexpr std::size_t kMaxSolutionFileBytes = kLineCount * (kHistoryCapacity + kLineEnd.size());

// The four lines of a solution file as views into its data; nothing for a
// line that holds no stored solution.
struct StoredLines {
  std::array<std::optional<std::string_view>, kLineCount> line;
};

bool isSolutionText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kHistoryCapacity)) return false;
  for (char c : text) {
    if (!isMoveLetter(c)) return false;
  }
  return true;
}

// Lines 1 to 3 end at a CR whose following byte (the LF) is skipped unseen;
// line 4 ends at the next CR or at the end of the data. A file that ends
// early lacks its later lines; an empty line is a stored solution of no
// moves where it stands between line ends, or as line 4 after the third.
// A line that runs on past the bytes read is longer than any solution.
StoredLines splitLines(std::string_view data, bool cut) {
  StoredLines lines;
  std::size_t at = 0;
  for (int k = 0; k < kLineCount && at <= data.size(); ++k) {
    const std::size_t cr = data.find('\r', at);
    const bool endsAtLineEnd = cr != std::string_view::npos;
    const std::size_t stop = endsAtLineEnd ? cr : data.size();
    const std::string_view text = data.substr(at, stop - at);
    const bool present = !text.empty() || endsAtLineEnd || k == kLineCount - 1;
    const bool whole = endsAtLineEnd || !cut;
    if (present && whole && isSolutionText(text)) lines.line[k] = text;
    if (!endsAtLineEnd) break;
    at = cr + kLineEnd.size();
  }
  return lines;
}

std::optional<FilePrefix> readSolutionFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return readFilePrefix(path, kMaxSolutionFileBytes);
}

// Views into the file's bytes, which the caller keeps.
StoredLines storedLinesOf(const FilePrefix& file) { return splitLines(file.bytes, file.cut); }

MoveHistory historyOf(std::string_view text) {
  MoveHistory history;
  history.reset();
  history.loadAll(text);
  return history;
}

// The moves of line 1, the pushes of line 2 and the push lines of line 3,
// counted from the letters alone exactly as the move history counts a game;
// a line without a stored solution counts 0.
std::array<int, 3> countedLines(const StoredLines& stored) {
  return {historyOf(stored.line[0].value_or("")).moveCount(),
          historyOf(stored.line[1].value_or("")).pushCount(),
          historyOf(stored.line[2].value_or("")).lineCount()};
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

  // From the read to the replacement no other writer of the file comes in
  // between, so that no better solution stored meanwhile is written over.
  const FolderLock lock(solutionLockFolder(path));
  if (!lock.held()) return SolutionUpdate::WriteFailed;
  const FileRead file = readFileIfPresent(path, kMaxSolutionFileBytes);
  if (file.state == FileRead::State::Absent) {
    const std::string text = joinLines({solution, solution, solution, solution}, false);
    return replaceFile(path, text) ? SolutionUpdate::Created : SolutionUpdate::WriteFailed;
  }
  // A file that is there but cannot be read may hold better solutions than
  // this one: it is not replaced.
  if (file.state == FileRead::State::Unreadable) return SolutionUpdate::WriteFailed;

  const StoredLines stored = storedLinesOf(file.prefix);
  std::array<std::string_view, kLineCount> lines;
  bool changed = false;
  // Moves, pushes and push lines: the stored line's letters are counted as
  // they stand. A line without a stored solution is beaten by any solution.
  const int current[3] = {history.moveCount(), history.pushCount(), history.lineCount()};
  const std::array<int, 3> best = countedLines(stored);
  for (int k = 0; k < 3; ++k) {
    const bool beaten = !stored.line[k] || current[k] < best[k];
    lines[k] = beaten ? solution : *stored.line[k];
    changed = changed || beaten;
  }
  // Box changes: the game's own as it counts them, the stored line's by
  // replaying it from the start position on a board of its own, in one pass;
  // the live game is not touched.
  bool beaten = !stored.line[3];
  if (!beaten) beaten = game.boxChangeCount() < replayedBoxChanges(startPositionOf(game), *stored.line[3]);
  lines[3] = beaten ? solution : *stored.line[3];
  changed = changed || beaten;

  if (!changed) return SolutionUpdate::Unchanged;
  return replaceFile(path, joinLines(lines, true)) ? SolutionUpdate::Rewritten : SolutionUpdate::WriteFailed;
}

StoredLine ReadStoredLine(std::string_view puzzlePath, SolutionCriterion criterion) {
  const auto file = readSolutionFile(solutionPathFor(puzzlePath));
  if (!file) return {};
  const int k = static_cast<int>(criterion);
  if (k < 1 || k > kLineCount) return {true, std::nullopt};
  return {true, std::string(storedLinesOf(*file).line[k - 1].value_or(""))};
}

int LoadStoredSolution(GameState& game, std::string_view puzzlePath, SolutionCriterion criterion) {
  const StoredLine stored = ReadStoredLine(puzzlePath, criterion);
  if (stored.letters) game.history.load(*stored.letters, 0, static_cast<int>(stored.letters->size()));
  return stored.fileRead ? 1 : 0;
}

int ReadStoredSolutionStats(const GameState& game, std::string_view puzzlePath, int& moves,
                            int& pushes, int& lines, int& boxChanges) {
  moves = pushes = lines = boxChanges = 0;
  const auto file = readSolutionFile(solutionPathFor(puzzlePath));
  if (!file) return 0;
  const StoredLines stored = storedLinesOf(*file);
  const std::array<int, 3> counts = countedLines(stored);
  moves = counts[0];
  pushes = counts[1];
  lines = counts[2];
  boxChanges = replayedBoxChanges(startPositionOf(game), stored.line[3].value_or(""));
  return 1;
}

void CurrentGameStats(const GameState& game, int& moves, int& pushes, int& lines) {
  const GameCounts counts = CountGame(game);
  moves = counts.moves;
  pushes = counts.pushes;
  lines = counts.lines;
}

}  // namespace kistrel
