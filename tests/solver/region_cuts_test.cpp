// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "solver/Level.h"
#include "solver/RegionCuts.h"
#include "solver/SolverFixtures.h"

// The cuts of a region against plain walks: for every cell of the region
// as the walk's root and every cell taken away, the parts, their count and
// their first cells are those of the region walked without that cell.

namespace kistrel::solver {
namespace {

using test_support::boardFrom;
using test_support::boxesOf;

// The part of each cell of the region without `cut` (-1 for cells outside
// it), numbered from 0 in the order of their first cells.
std::vector<int> walkedParts(const Level& level, const std::vector<std::uint8_t>& inRegion, int cut, int& parts) {
  std::vector<int> part(level.cellCount, -1);
  parts = 0;
  for (int start = 0; start < level.cellCount; ++start) {
    if (!inRegion[start] || start == cut || part[start] >= 0) continue;
    std::vector<int> queue{start};
    part[start] = parts;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      for (const std::int16_t n : level.next[queue[i]]) {
        if (n >= 0 && n != cut && inRegion[n] && part[n] < 0) {
          part[n] = parts;
          queue.push_back(n);
        }
      }
    }
    ++parts;
  }
  return part;
}

TEST(RegionCuts, PartsAndFirstCellsAreThoseOfAWalkWithoutTheCell) {
  // Corridors, a loop round a pillar, dead ends, a room joined by one cell
  // and boxes that close parts of the floor off.
  const Board rooms[] = {
      boardFrom({
          "###########",
          "#   #     #",
          "# # # ### #",
          "#   $ #   #",
          "### ### ###",
          "#@    $  .#",
          "# ##### #.#",
          "#       # #",
          "###########",
      }),
      boardFrom({
          "#########",
          "#  #    #",
          "# $ $ # #",
          "#@  $  .#",
          "## #  ..#",
          "#########",
      }),
  };
  int cuts = 0, cutsInThree = 0;
  for (const Board& room : rooms) {
    const Level level = analyseLevel(room);
    ASSERT_EQ(level.status, LevelStatus::Ready);
    std::vector<std::uint8_t> occupied(level.cellCount, 0);
    for (const std::int16_t b : boxesOf(level, room)) occupied[b] = 1;
    RegionCuts regionCuts(level);
    std::vector<std::uint32_t> mark(level.cellCount, 0);
    std::uint32_t stamp = 0;
    for (int root = 0; root < level.cellCount; ++root) {
      if (occupied[root]) continue;
      regionCuts.build(root, occupied, mark, ++stamp);
      std::vector<std::uint8_t> inRegion(level.cellCount, 0);
      // The region: the free cells joined to the root.
      std::vector<int> queue{root};
      inRegion[root] = 1;
      for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const std::int16_t n : level.next[queue[i]]) {
          if (n >= 0 && !occupied[n] && !inRegion[n]) {
            inRegion[n] = 1;
            queue.push_back(n);
          }
        }
      }
      std::vector<int> sorted = queue;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(regionCuts.first(), sorted[0]);
      EXPECT_EQ(regionCuts.second(), sorted.size() > 1 ? sorted[1] : INT_MAX);
      for (int cell = 0; cell < level.cellCount; ++cell) {
        ASSERT_EQ(regionCuts.contains(cell), inRegion[cell] != 0) << "root " << root << ", cell " << cell;
      }
      for (const int cut : queue) {
        int parts = 0;
        const std::vector<int> part = walkedParts(level, inRegion, cut, parts);
        ASSERT_EQ(regionCuts.partCount(cut), parts) << "root " << root << ", cut " << cut;
        cuts += parts > 1;
        cutsInThree += parts > 2;
        // One name per walked part, and its first cell.
        std::vector<int> nameOf(parts, INT_MIN), first(parts, INT_MAX);
        for (const int cell : queue) {
          if (cell == cut) continue;
          const int p = part[cell];
          const int name = regionCuts.partOf(cell, cut);
          if (nameOf[p] == INT_MIN) nameOf[p] = name;
          ASSERT_EQ(name, nameOf[p]) << "root " << root << ", cut " << cut << ", cell " << cell;
          first[p] = std::min(first[p], cell);
        }
        for (int p = 0; p < parts; ++p) {
          for (int q = 0; q < p; ++q) ASSERT_NE(nameOf[p], nameOf[q]) << "root " << root << ", cut " << cut;
          ASSERT_EQ(regionCuts.firstOf(nameOf[p], cut), first[p]) << "root " << root << ", cut " << cut;
        }
      }
    }
  }
  // Enough cells cut their region to mean something.
  EXPECT_GT(cuts, 200);
  EXPECT_GT(cutsInThree, 20);
}

}  // namespace
}  // namespace kistrel::solver
