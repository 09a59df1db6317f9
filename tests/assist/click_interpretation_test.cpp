// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "assist/ClickInterpretation.h"
#include "tests/assist/TestBoards.h"

namespace kistrel {
namespace {

// Pusher (2, 2), box (2, 4), box on destination (2, 6), destination (3, 4),
// and a floor cell (3, 8) shut in by walls.
GameState clickGame() {
  // The box on (2, 4) can only move along row 2: pushing it down would need the pusher on the wall
  // at (1, 4), and pushing it up would put the box there. BoxCannotLeaveItsRow rests on this.
  return test::gameFrom({
      "#########",
      "#@ $ *###",
      "#  .  #.#",
      "#########",
  });
}

struct ClickCase {
  const char* name;
  Position selection;  // (0, 0): none
  Position click;
  ClickOutcome outcome;
  Position selectionAfter;
  const char* path;  // expected WalkPath text; "x" when it must stay untouched
};

class ClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTable, DecidesWhatTheClickMeans) {
  const ClickCase& c = GetParam();
  GameState game = clickGame();
  game.selectedRow = c.selection.row;
  game.selectedCol = c.selection.col;
  const Board before = game.board;
  const MoveHistory history = game.history;
  WalkPath path{};
  // The rest of path is zero, so an untouched buffer reads as the text "x", and one comparison
  // serves the cases with a route and those without.
  path[0] = 'x';
  EXPECT_EQ(InterpretClick(game, c.click.row, c.click.col, path), c.outcome);
  EXPECT_EQ((Position{game.selectedRow, game.selectedCol}), c.selectionAfter);
  EXPECT_EQ(WalkPathText(path), c.path);
  EXPECT_EQ(game.board.cells, before.cells) << "a click performs no step";
  EXPECT_EQ(game.history.end, history.end);
}

// Row and column 0 lie outside the playable area, so this value cannot be mistaken for a selected
// box.
constexpr Position kNone{0, 0};

// MoveBoxOntoThePusher expects drrruLL: the pusher goes down, three right and up to (2, 5), then
// pushes the box left from (2, 4) to (2, 2), where the pusher began. After a route the selection
// stays on the box's old cell, since the click itself moves nothing. The case names become test
// names, which gtest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTable,
    ::testing::Values(
        // No box selected.
        ClickCase{"WalkToFloor", kNone, {3, 6}, ClickOutcome::Route, kNone, "drrrr"},
        ClickCase{"WalkToDestination", kNone, {3, 4}, ClickOutcome::Route, kNone, "drr"},
        ClickCase{"UnreachableFloor", kNone, {3, 8}, ClickOutcome::NoRoute, kNone, "x"},
        ClickCase{"SelectBox", kNone, {2, 4}, ClickOutcome::NoMove, {2, 4}, "x"},
        ClickCase{"SelectBoxOnDestination", kNone, {2, 6}, ClickOutcome::NoMove, {2, 6}, "x"},
        ClickCase{"Wall", kNone, {1, 1}, ClickOutcome::NoMove, kNone, "x"},
        ClickCase{"OwnCell", kNone, {2, 2}, ClickOutcome::NoMove, kNone, "x"},
        ClickCase{"OutsideTheArea", kNone, {49, 3}, ClickOutcome::NoMove, kNone, "x"},
        // A box selected.
        ClickCase{"MoveBoxToFloor", {2, 4}, {2, 5}, ClickOutcome::Route, {2, 4}, "rR"},
        ClickCase{"BoxCannotLeaveItsRow", {2, 4}, {3, 4}, ClickOutcome::NoRoute, {2, 4}, "x"},
        ClickCase{"MoveBoxOntoThePusher", {2, 4}, {2, 2}, ClickOutcome::Route, {2, 4}, "drrruLL"},
        ClickCase{"SameBoxClearsSelection", {2, 4}, {2, 4}, ClickOutcome::NoMove, kNone, "x"},
        ClickCase{"OtherBoxIsSelected", {2, 4}, {2, 6}, ClickOutcome::NoMove, {2, 6}, "x"},
        ClickCase{"WallKeepsSelection", {2, 4}, {1, 4}, ClickOutcome::NoMove, {2, 4}, "x"},
        ClickCase{"UnreachableForTheBox", {2, 4}, {3, 8}, ClickOutcome::NoRoute, {2, 4}, "x"},
        ClickCase{"SelectedBoxHasGone", {3, 3}, {2, 3}, ClickOutcome::NoRoute, {3, 3}, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kistrel
