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
using test_support::walkedRegion;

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
      const std::vector<std::int16_t> region = walkedRegion(level, occupied, root);
      EXPECT_EQ(regionCuts.first(), region[0]);
      EXPECT_EQ(regionCuts.second(), region.size() > 1 ? region[1] : INT_MAX);
      for (int cell = 0; cell < level.cellCount; ++cell) {
        const bool inRegion = std::binary_search(region.begin(), region.end(), cell);
        ASSERT_EQ(regionCuts.contains(cell), inRegion) << "root " << root << ", cell " << cell;
      }
      for (const int cut : region) {
        // The parts of the region without `cut`, each walked from its first
        // cell not yet in a part: one name for all its cells, named by no
        // other part, and its first cell.
        std::vector<std::uint8_t> blocked = occupied;
        blocked[cut] = 1;
        std::vector<std::uint8_t> inPart(level.cellCount, 0);
        std::vector<int> names;
        for (const int start : region) {
          if (start == cut || inPart[start]) continue;
          const std::vector<std::int16_t> part = walkedRegion(level, blocked, start);
          const int name = regionCuts.partOf(start, cut);
          for (const std::int16_t cell : part) {
            inPart[cell] = 1;
            ASSERT_EQ(regionCuts.partOf(cell, cut), name) << "root " << root << ", cut " << cut << ", cell " << cell;
          }
          ASSERT_EQ(std::count(names.begin(), names.end(), name), 0) << "root " << root << ", cut " << cut;
          ASSERT_EQ(regionCuts.firstOf(name, cut), part[0]) << "root " << root << ", cut " << cut;
          names.push_back(name);
        }
        const int parts = static_cast<int>(names.size());
        ASSERT_EQ(regionCuts.partCount(cut), parts) << "root " << root << ", cut " << cut;
        cuts += parts > 1;
        cutsInThree += parts > 2;
      }
    }
  }
  // Enough cells cut their region to mean something.
  EXPECT_GT(cuts, 200);
  EXPECT_GT(cutsInThree, 20);
}

}  // namespace
}  // namespace kistrel::solver
