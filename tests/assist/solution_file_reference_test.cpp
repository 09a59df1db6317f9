// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "assist/SolutionFile.h"
#include "core/FileReplacement.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"
#include "tests/assist/TestBoards.h"

// The solution file's comparisons count stored lines on boards of their own,
// in one pass each. Here the straightforward way the file was first defined,
// rewinding and replaying the live game itself, is run beside them on
// thousands of random games and stored files: every result and every byte
// written must be the same.
namespace kistrel {
namespace {

using test_support::TempFolder;

// Counts of a letter sequence the way the move history counts a game.
MoveHistory historyOf(std::string_view letters) {
  MoveHistory history;
  history.reset();
  history.loadAll(letters);
  return history;
}

// The box changes of a stored line: the game rewound, the line loaded and
// redone to its end, and counted there.
int replayedOnTheGame(GameState game, std::string_view line) {
  while (!game.history.atStart()) game.undo();
  game.history.load(line, 0, static_cast<int>(line.size()));
  while (!game.history.atEnd()) game.redo();
  return game.boxChangeCount();
}

// The four lines of a file with at least three line ends.
std::array<std::string, 4> linesOf(const std::string& file) {
  std::array<std::string, 4> lines;
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t cr = file.find('\r', at);
    lines[k] = file.substr(at, cr == std::string::npos ? std::string::npos : cr - at);
    at = cr + 2;
  }
  return lines;
}

SolutionUpdate referenceUpdate(const GameState& game, const std::string& path) {
  const std::string_view solution(game.history.letters + 1, static_cast<std::size_t>(game.history.cursor));
  const auto file = test_support::readWholeFile(path);
  if (!file) {
    const std::string s(solution);
    replaceFile(path, s + "\r\n" + s + "\r\n" + s + "\r\n" + s);
    return SolutionUpdate::Created;
  }
  std::array<std::string, 4> lines = linesOf(*file);
  bool changed = false;
  const int current[3] = {game.history.moveCount(), game.history.pushCount(), game.history.lineCount()};
  const int best[3] = {historyOf(lines[0]).moveCount(), historyOf(lines[1]).pushCount(),
                       historyOf(lines[2]).lineCount()};
  for (int k = 0; k < 3; ++k) {
    if (current[k] < best[k]) {
      lines[k] = solution;
      changed = true;
    }
  }
  if (game.boxChangeCount() < replayedOnTheGame(game, lines[3])) {
    lines[3] = solution;
    changed = true;
  }
  if (!changed) return SolutionUpdate::Unchanged;
  replaceFile(path, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n");
  return SolutionUpdate::Rewritten;
}

// A room with three boxes and three destinations.
GameState room() {
  return test::gameFrom({
      "#########",
      "#  .    #",
      "# $ # $ #",
      "#  @  . #",
      "# $ ##  #",
      "#   .   #",
      "#########",
  });
}

// Random letters as a player would make them (every one a step the board
// takes) or as a stale file holds them (any letters at all).
std::string randomLetters(std::mt19937& random, int count, bool played) {
  std::string letters;
  GameState game = room();
  for (int i = 0; i < count; ++i) {
    const char letter = "udlrUDLR"[random() % 8];
    if (!played) {
      letters += letter;
      continue;
    }
    const int before = game.history.end;
    game.moveToward(letter);
    if (game.history.end > before) letters += game.history.letters[game.history.end];
  }
  return letters;
}

TEST(SolutionFileProperty, SameResultsAndSameBytesAsTheLiveReplay) {
  std::mt19937 random(1222);
  const TempFolder ours;
  const TempFolder reference;
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    GameState game = room();
    const std::string letters = randomLetters(random, static_cast<int>(random() % 200), true);
    for (const char letter : letters) game.moveToward(letter);
    // Some games are taken part of the way back: only the done letters count.
    for (int undo = static_cast<int>(random() % 3); undo > 0; --undo) game.undo();

    // The stored file: none, or four lines of played or stale letters in
    // either shape.
    const bool exists = random() % 5 != 0;
    std::string stored;
    for (int k = 0; k < 4; ++k) {
      stored += randomLetters(random, static_cast<int>(random() % 120), random() % 4 != 0);
      if (k < 3 || random() % 2 == 0) stored += "\r\n";
    }
    for (const TempFolder* folder : {&ours, &reference}) {
      std::filesystem::remove(folder->file("p.slt"));
      if (exists) folder->write("p.slt", stored);
    }

    // The stored figures, shown at every open: the game at its start, line 4
    // redone on it as far as it replays.
    GameState start = game;
    start.restart();
    std::array<int, 4> counts{};
    EXPECT_EQ(ReadStoredSolutionStats(start, ours.file("p.xsb"), counts[0], counts[1], counts[2], counts[3]),
              exists ? 1 : 0);
    if (exists) {
      const std::array<std::string, 4> lines = linesOf(stored);
      EXPECT_EQ(counts, (std::array<int, 4>{historyOf(lines[0]).moveCount(), historyOf(lines[1]).pushCount(),
                                            historyOf(lines[2]).lineCount(), replayedOnTheGame(start, lines[3])}));
    }

    EXPECT_EQ(UpdateSolutionFile(game, ours.file("p.xsb")), referenceUpdate(game, reference.file("p.slt")));
    EXPECT_EQ(ours.read("p.slt"), reference.read("p.slt"));
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace kistrel
