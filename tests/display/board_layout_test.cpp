// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "display/BoardLayout.h"
#include "support/BoardText.h"

namespace kistrel {
namespace {

using test_support::boardFrom;

// Checks the mapping between view pixels and board cells in both layouts. The natural layout puts
// the grid at the top-left corner at tile size; the zoomed one finds the part of the board in use,
// scales it by a whole number and centres it. Cells count from 1, as row and column.
constexpr TileGeometry k16{16, 16};

TEST(BoardLayout, NaturalIsTheWholeGridFromTheTopLeftCorner) {
  const BoardLayout layout = NaturalLayout(k16);
  EXPECT_EQ(layout.cellAt(0, 0), (Position{1, 1}));
  EXPECT_EQ(layout.cellAt(767, 15), (Position{1, 48}));
  // 768 is 48 cells of 16 pixels, so this pixel lies in column 49. A caller has to check for cells
  // past the grid itself; only pixels before the origin give none here.
  EXPECT_EQ(layout.cellAt(768, 16), (Position{2, 49}));
  EXPECT_EQ(layout.cellAt(-1, 0), std::nullopt);
  EXPECT_EQ(layout.cellX(3), 32);
  EXPECT_TRUE(layout.draws(48, 48));
  EXPECT_EQ(NaturalLayout({}).cellAt(5, 5), std::nullopt);
}

TEST(BoardLayout, ZoomedIsThePuzzleAtTheLargestWholeScaleThatFitsCentred) {
  struct Case {
    const char* name;
    Board board;
    TileGeometry tiles;
    int viewWidth, viewHeight;
    int scale, originX, originY;
    int firstRow, lastRow, firstCol, lastCol;
  };
  const Board small = boardFrom({"#####", "#@$.#", "#####"});
  const Board offset = boardFrom({"", "", "", "", "      #####", "      #@$.#", "      #####"});
  // The small puzzle is 5 x 3 cells, 80 x 48 pixels. In 800 x 600 the width allows 10 and the
  // height 12, so 10 is taken; 480 of 600 pixels are used and half the rest, 60, lies above. The
  // origin is where cell (1, 1) would be, hence negative for a puzzle starting at row 5, column 7.
  const Case cases[] = {
      {"width decides", small, k16, 800, 600, 10, 0, 60, 1, 3, 1, 5},
      {"height decides", small, k16, 2000, 100, 2, (2000 - 160) / 2, 2, 1, 3, 1, 5},
      {"tiles of their own shape", small, {20, 24}, 1000, 1000, 10, 0, (1000 - 720) / 2, 1, 3, 1, 5},
      {"a puzzle away from the corner", offset, k16, 800, 600, 10, -6 * 160, 60 - 4 * 160, 5, 7, 7, 11},
      {"too large even once: from the corner", small, k16, 70, 40, 1, 0, 0, 1, 3, 1, 5},
      {"nothing drawn yet: the whole grid", boardFrom({}), k16, 1000, 800, 1, (1000 - 768) / 2, 16, 1, 48, 1, 48},
  };
  for (const Case& c : cases) {
    const BoardLayout layout = ZoomedLayout(c.tiles, c.board, c.viewWidth, c.viewHeight);
    EXPECT_EQ(layout.scale, c.scale) << c.name;
    EXPECT_EQ(layout.cell.width, c.tiles.width * c.scale) << c.name;
    EXPECT_EQ(layout.cell.height, c.tiles.height * c.scale) << c.name;
    EXPECT_EQ(layout.originX, c.originX) << c.name;
    EXPECT_EQ(layout.originY, c.originY) << c.name;
    EXPECT_EQ(layout.firstRow, c.firstRow) << c.name;
    EXPECT_EQ(layout.lastRow, c.lastRow) << c.name;
    EXPECT_EQ(layout.firstCol, c.firstCol) << c.name;
    EXPECT_EQ(layout.lastCol, c.lastCol) << c.name;
  }
}

TEST(BoardLayout, ClicksLandOnTheScaledCells) {
  const BoardLayout layout = ZoomedLayout(k16, boardFrom({"#####", "#@$.#", "#####"}), 800, 600);
  // Cells of 160 pixels from (0, 60).
  EXPECT_EQ(layout.cellAt(0, 60), (Position{1, 1}));
  // The last pixel of the first cell: it spans 0 to 159 across and 60 to 219 down.
  EXPECT_EQ(layout.cellAt(159, 219), (Position{1, 1}));
  EXPECT_EQ(layout.cellAt(160, 220), (Position{2, 2}));
  EXPECT_EQ(layout.cellAt(799, 539), (Position{3, 5}));
  EXPECT_EQ(layout.cellAt(799, 540), (Position{4, 5}));  // below the puzzle: a cell it does not draw
  EXPECT_FALSE(layout.draws(4, 5));
  EXPECT_EQ(layout.cellAt(0, 59), std::nullopt);

  const BoardLayout offset =
      ZoomedLayout(k16, boardFrom({"", "", "", "", "      #####", "      #@$.#", "      #####"}), 800, 600);
  EXPECT_EQ(offset.cellAt(0, 60), (Position{5, 7}));
  // The same pixel gave no cell above, where the puzzle began in row 1. Here the origin is (-960,
  // -580), so 639 / 160 = 3 gives row 4, a real cell above the puzzle.
  EXPECT_EQ(offset.cellAt(0, 59), (Position{4, 7}));
}

}  // namespace
}  // namespace kistrel
