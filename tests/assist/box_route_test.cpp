// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "assist/BoxRoute.h"
#include "tests/assist/ReferenceBoxRoute.h"
#include "tests/assist/RouteChecks.h"
#include "tests/assist/TestBoards.h"

namespace kistrel {
namespace {

using test::boardFrom;
using test::fewestPushes;
using test::ReferenceFindBoxRoute;
using test::replayBoxRoute;

struct BoxCase {
  const char* name;
  std::initializer_list<std::string_view> rows;
  Position box, target;
  const char* route;  // nullptr: no route
};

// Each found route is also replayed on the board and its pushes compared
// with a search of the test's own, and the plain reference search must give
// the very same letters.
void expectRoute(const BoxCase& c) {
  SCOPED_TRACE(c.name);
  const Board board = boardFrom(c.rows);
  const Board before = board;
  WalkPath path;
  path.fill('x');
  const int result = FindBoxRoute(board, c.box.row, c.box.col, c.target.row, c.target.col, path);
  EXPECT_EQ(board.cells, before.cells);
  WalkPath reference;
  reference.fill('x');
  EXPECT_EQ(ReferenceFindBoxRoute(board, c.box.row, c.box.col, c.target.row, c.target.col, reference),
            result);
  if (c.route == nullptr) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(path[0], 'x') << "buffer must stay as it was";
    return;
  }
  ASSERT_EQ(result, 1);
  const std::string_view route = WalkPathText(path);
  EXPECT_EQ(route, c.route);
  EXPECT_EQ(WalkPathText(reference), route);
  const int pushes = replayBoxRoute(board, c.box, c.target, route);
  EXPECT_EQ(pushes, fewestPushes(board, c.box, c.target));
  EXPECT_TRUE(isPushLetter(route.back()));
}

TEST(BoxRoute, EdgeCases) {
  const BoxCase cases[] = {
      {"SinglePushFromBehind", {"#####", "#   #", "# $ #", "# @ #", "#####"}, {3, 3}, {2, 3}, "U"},
      {"OntoThePushersCell", {"######", "#    #", "#@$  #", "#    #", "######"}, {3, 3}, {3, 2},
       "urrdL"},
      {"TargetIsAWall", {"#####", "#   #", "#@$ #", "#####"}, {3, 3}, {1, 3}, nullptr},
      {"TargetIsAnotherBox", {"######", "#    #", "#@$ $#", "######"}, {3, 3}, {3, 5}, nullptr},
      {"TargetIsABoxOnDestination", {"######", "#    #", "#@$ *#", "######"}, {3, 3}, {3, 5}, nullptr},
      {"NoBoxOnTheCell", {"#####", "#   #", "#@  #", "#####"}, {3, 3}, {2, 3}, nullptr},
      {"BoxInACorner", {"#####", "#$  #", "#  @#", "#####"}, {2, 2}, {3, 3}, nullptr},
      {"PusherCannotGetBehind", {"#####", "#@$ #", "#####"}, {2, 3}, {2, 2}, nullptr},
      // The pusher is shut in on the target's side until the box has been
      // pushed away from the target once and the doorway below is free.
      {"AwayAndBack", {"#######", "#.@$  #", "### # #", "###   #", "#######"}, {2, 4}, {2, 2},
       "RddrruuLLL"},
      // The other box is never pushed: the route goes round it.
      {"AroundAnotherBox",
       {"#######", "#     #", "#     #", "#@$ $ #", "#     #", "#     #", "#######"},
       {4, 3},
       {4, 6},
       "drUluRRRurD"},
      {"OverADestination", {"#######", "#@$.  #", "#######"}, {2, 3}, {2, 6}, "RRR"},
      {"FromADestination", {"######", "#@*  #", "######"}, {2, 3}, {2, 5}, "RR"},
      {"TwoPushers", {"######", "#@$  #", "#   @#", "######"}, {2, 3}, {2, 4}, nullptr},
      {"NoPusher", {"######", "# $  #", "######"}, {2, 3}, {2, 4}, nullptr},
      {"BoxOutsideTheArea", {"#####", "#@$ #", "#####"}, {0, 3}, {2, 4}, nullptr},
  };
  for (const BoxCase& c : cases) expectRoute(c);
}

// The box may not be pushed into the ring: along row 1 and column 48 it can
// still move sideways.
TEST(BoxRoute, KeepsTheBoxInsideThePlayableArea) {
  Board board;
  board.clear();
  for (int col = 1; col <= 48; ++col) board.setCell(3, col, '#');
  board.setCell(1, 46, '$');
  board.setCell(1, 45, '@');
  WalkPath path;
  ASSERT_EQ(FindBoxRoute(board, 1, 46, 1, 48, path), 1);
  EXPECT_EQ(WalkPathText(path), "RR");
  EXPECT_EQ(FindBoxRoute(board, 1, 46, 2, 46, path), 0) << "no pusher can stand in row 0";
}

// A route must fit the caller's buffer with its terminator, or the answer
// is 0 and the buffer stays as it was.
TEST(BoxRoute, RefusesARouteThatDoesNotFitTheBuffer) {
  const Board board = boardFrom({"######", "#    #", "#@$  #", "#    #", "######"});
  std::array<char, 5> tooSmall{'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(FindBoxRoute(board, 3, 3, 3, 2, tooSmall), 0);  // "urrdL" and its terminator
  EXPECT_EQ(tooSmall, (std::array<char, 5>{'x', 'x', 'x', 'x', 'x'}));
  std::array<char, 6> exact{};
  EXPECT_EQ(FindBoxRoute(board, 3, 3, 3, 2, exact), 1);
  EXPECT_STREQ(exact.data(), "urrdL");
}

// A long route: a box moved from one corner of an open 48 x 48 area to the
// other replays onto the target with the fewest pushes.
TEST(BoxRoute, AcrossTheWholeArea) {
  Board board;
  board.clear();
  board.setCell(2, 2, '$');
  board.setCell(1, 1, '@');
  WalkPath path;
  ASSERT_EQ(FindBoxRoute(board, 2, 2, 47, 47, path), 1);
  EXPECT_EQ(replayBoxRoute(board, {2, 2}, {47, 47}, WalkPathText(path)), 90);
  WalkPath reference;
  ASSERT_EQ(ReferenceFindBoxRoute(board, 2, 2, 47, 47, reference), 1);
  EXPECT_EQ(WalkPathText(reference), WalkPathText(path));
}

// A random board: a rectangle of random cells, placed anywhere in the area
// (often against its edges), walled off from the rest of it.
struct RandomCase {
  Board board;
  Position box, target;
};

RandomCase randomCase(std::mt19937& rng, int maxSide) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  RandomCase c;
  c.board.clear();
  for (int row = kFirstCell; row <= kLastCell; ++row) {
    for (int col = kFirstCell; col <= kLastCell; ++col) c.board.setCell(row, col, '#');
  }
  const int height = pick(2, maxSide), width = pick(2, maxSide);
  auto origin = [&](int side) {
    switch (pick(0, 3)) {
      case 0: return kFirstCell;
      case 1: return kLastCell - side + 1;
      default: return pick(kFirstCell, kLastCell - side + 1);
    }
  };
  const int top = origin(height), left = origin(width);
  const int wallPercent = pick(0, 30), boxPercent = pick(0, 12);
  for (int row = top; row < top + height; ++row) {
    for (int col = left; col < left + width; ++col) {
      const int roll = pick(0, 99);
      const bool destination = pick(0, 5) == 0;
      char c0 = destination ? '.' : ' ';
      if (roll < wallPercent) c0 = '#';
      else if (roll < wallPercent + boxPercent) c0 = destination ? '*' : '$';
      c.board.setCell(row, col, c0);
    }
  }
  auto anyCell = [&] { return Position{pick(top, top + height - 1), pick(left, left + width - 1)}; };
  const Position pusher = anyCell();
  c.board.setCell(pusher.row, pusher.col, c.board.cell(pusher.row, pusher.col) == '.' ? '+' : '@');
  do {
    c.box = anyCell();
  } while (c.box == pusher);
  const char under = c.board.cell(c.box.row, c.box.col);
  c.board.setCell(c.box.row, c.box.col, under == '.' || under == '*' ? '*' : '$');
  // Mostly a cell a box may be brought to; now and then any cell at all, so
  // that the refusals are compared too.
  c.target = anyCell();
  const bool anyTarget = pick(0, 9) == 0;
  for (int tries = 0; tries < 50 && !anyTarget; ++tries) {
    if (c.board.isWalkable(c.target.row, c.target.col) || c.board.isPusher(c.target.row, c.target.col)) break;
    c.target = anyCell();
  }
  return c;
}

void compareWithReference(std::mt19937& rng, int maxSide, int count) {
  int found = 0;
  for (int i = 0; i < count; ++i) {
    const RandomCase c = randomCase(rng, maxSide);
    WalkPath fast, plain;
    fast.fill('x');
    plain.fill('x');
    const int fastResult = FindBoxRoute(c.board, c.box.row, c.box.col, c.target.row, c.target.col, fast);
    const int plainResult =
        ReferenceFindBoxRoute(c.board, c.box.row, c.box.col, c.target.row, c.target.col, plain);
    ASSERT_EQ(fastResult, plainResult) << "case " << i;
    if (fastResult == 0) {
      ASSERT_EQ(fast[0], 'x');
      continue;
    }
    ++found;
    ASSERT_EQ(WalkPathText(fast), WalkPathText(plain)) << "case " << i;
    ASSERT_EQ(replayBoxRoute(c.board, c.box, c.target, WalkPathText(fast)),
              fewestPushes(c.board, c.box, c.target))
        << "case " << i;
  }
  // Enough of the boards must have a route for the comparison to mean much.
  EXPECT_GT(found, count / 4);
}

TEST(BoxRouteProperty, MatchesThePlainSearchOnSmallRandomBoards) {
  std::mt19937 rng(20240611);
  compareWithReference(rng, 12, 10000);
}

TEST(BoxRouteProperty, MatchesThePlainSearchOnLargeRandomBoards) {
  std::mt19937 rng(7);
  compareWithReference(rng, 48, 300);
}

}  // namespace
}  // namespace kistrel
