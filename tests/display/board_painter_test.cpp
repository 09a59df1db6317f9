// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "display/BoardPainter.h"
#include "tests/display/DisplayFixtures.h"

namespace kistrel {
namespace {

using namespace display_test;

// Checks what the painter copies onto a view, and in which order. One core draws the whole board,
// with joined wall pieces and fills laid over wall blocks; the other draws the cells and leaves
// walls untouched. Test tiles carry their index in their colour, so a pixel tells which tile it
// came from, while the recorded copies tell what was drawn even outside the small view. The last
// tests go through the entry points that pick a core and through a move.
constexpr int kTile = 16;
// The painter still goes through the full grid of 48 cells; copies beyond these 192 pixels are
// recorded but clipped, so pixel checks must stay within the first twelve rows and columns.
constexpr int kView = 12 * kTile;  // twelve cells each way are plenty to look at

// Fill copies are the ones whose source is tile 16.
std::set<std::pair<int, int>> fillPositions(const RecordingSurface& surface, int w) {
  // A set, because the same fill may be drawn more than once and should count as one position.
  std::set<std::pair<int, int>> positions;
  for (const Copy& copy : surface.copies)
    if (copy.sourceX == tile::WallFill * w) positions.insert({copy.x, copy.y});
  return positions;
}

int pixelTile(const RecordingSurface& surface, int x, int y) { return tileOfPixel(surface.at(x, y)); }

// Every pixel of the w x h rectangle at (x, y) came from the given tile.
bool rectangleShows(const RecordingSurface& surface, int x, int y, int w, int h, int index) {
  // The surface does not check its coordinates, so the rectangle must lie inside it. An index of
  // -1 asks for pixels that came from no tile, such as the untouched background.
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx)
      if (pixelTile(surface, x + dx, y + dy) != index) return false;
  return true;
}

// The lists only refer to their strings; the arrays behind them live as long as the table of
// cases, so a case must not be kept beyond it.
struct WallCase {
  const char* name;
  std::initializer_list<std::string_view> rows;
  // The piece every wall should show, as a hexadecimal digit in its place.
  std::initializer_list<std::string_view> pieces;
};

TEST(BoardPainter, WallPiecesJoinTheirNeighbours) {
  // The digit is the tile index, chosen by which of the four neighbours are walls: 0 joins none, 1
  // up, 2 down, 3 left, 4 right. A run of three is thus "463": the left end joins right, the
  // middle both ways, the right end left. Diagonal neighbours do not matter, as the cross shows
  // with f in its centre.
  const WallCase cases[] = {
      {"lone wall", {"#"}, {"0"}},
      {"horizontal run", {"###"}, {"463"}},
      {"vertical run", {"#", "#", "#"}, {"2", "5", "1"}},
      {"2 x 2 block", {"##", "##"}, {"87", "9a"}},
      {"3 x 3 block", {"###", "###", "###"}, {"8c7", "efd", "9ba"}},
      {"cross", {" # ", "###", " # "}, {" 2 ", "4f3", " 1 "}},
      {"only walls join", {"$#.", "#@#", "-#*"}, {" 0 ", "0 0", " 0 "}},
  };
  const TileBitmap tiles = makeTiles(kTile, kTile);
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GameState game = gameFrom(c.rows, 5, 5);
    RecordingSurface surface(kView, kView);
    DrawBoard(surface, game, *tiles);
    int row = 5;
    for (std::string_view expected : c.pieces) {
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == ' ') continue;
        const int col = 5 + static_cast<int>(i);
        const int piece = std::stoi(std::string(1, expected[i]), nullptr, 16);
        // Fills start half a tile off the grid, so they never match a cell's corner and the last
        // copy found is the wall piece.
        EXPECT_EQ(lastTileAt(surface, row, col, kTile, kTile), piece) << "cell " << row << "," << col;
      }
      ++row;
    }
  }
}

TEST(BoardPainter, WallNeighboursAreReadInTheRing) {
  GameState game = gameFrom({"#"});
  // Without this wall in row 0 the one below it would be piece 0, the lone wall.
  game.board.setCell(0, 1, '#');
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *makeTiles(kTile, kTile));
  EXPECT_EQ(lastTileAt(surface, 1, 1, kTile, kTile), 1);  // the end joining upwards
  EXPECT_EQ(lastTileAt(surface, 0, 1, kTile, kTile), -1);  // the ring itself is never drawn
}

TEST(BoardPainter, TwoByTwoBlockGetsOneFillOnItsMiddlePoint) {
  const GameState game = gameFrom({"##", "##"}, 5, 5);
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *makeTiles(kTile, kTile));
  // The block covers pixels 64 to 95 each way and its middle is 80; a 16-pixel tile centred there
  // starts at 72.
  EXPECT_EQ(fillPositions(surface, kTile), (std::set<std::pair<int, int>>{{72, 72}}));
  // The fill lies on top of the four inner quarters; the outer quarters keep
  // their pieces.
  EXPECT_TRUE(rectangleShows(surface, 72, 72, kTile, kTile, tile::WallFill));
  // Of each 16-pixel piece the 8 x 8 quarter at the block's outer corner stays visible.
  EXPECT_TRUE(rectangleShows(surface, 64, 64, 8, 8, 8));
  EXPECT_TRUE(rectangleShows(surface, 88, 64, 8, 8, 7));
  EXPECT_TRUE(rectangleShows(surface, 64, 88, 8, 8, 9));
  EXPECT_TRUE(rectangleShows(surface, 88, 88, 8, 8, 10));
}

TEST(BoardPainter, ThreeByThreeBlockGetsFourFillsOverTheCross) {
  const GameState game = gameFrom({"###", "###", "###"}, 5, 5);
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *makeTiles(kTile, kTile));
  // A block of 3 x 3 holds four overlapping 2 x 2 blocks, each with a fill on its own middle
  // point.
  EXPECT_EQ(fillPositions(surface, kTile), (std::set<std::pair<int, int>>{{72, 72}, {88, 72}, {72, 88}, {88, 88}}));
  // The middle cell holds the cross, entirely covered by the four fills,
  // which therefore must all come after it.
  EXPECT_EQ(lastTileAt(surface, 6, 6, kTile, kTile), 15);
  // Together the fills cover 72 to 103 each way, which takes in the middle cell at 80 to 95.
  EXPECT_TRUE(rectangleShows(surface, 72, 72, 2 * kTile, 2 * kTile, tile::WallFill));
}

TEST(BoardPainter, FillsOfAWallAreaEndOnTopWhateverTheOrderOfCells) {
  // An L of blocks: fills that a later wall piece partly covers are drawn
  // again by the closing pass.
  const GameState game = gameFrom({"####", "####", "##  ", "##  "}, 2, 2);
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *makeTiles(kTile, kTile));
  const auto fills = fillPositions(surface, kTile);
  // One fill for each 2 x 2 group of walls: three across the upper two rows, one where the arm
  // begins and one at its end.
  EXPECT_EQ(fills.size(), 5u);
  // Looking at the finished pixels, not at the copies, proves the order: a wall piece drawn after
  // a fill would show in part of it.
  for (const auto& [x, y] : fills) EXPECT_TRUE(rectangleShows(surface, x, y, kTile, kTile, tile::WallFill));
}

TEST(BoardPainter, CellTilesInBothCores) {
  GameState game = gameFrom({" .$*@+$*"});
  game.selectedRow = 1;
  // Column 3 holds an unselected box, so the row also shows that the selection changes just the
  // one cell.
  game.selectedCol = 7;  // the second "$"
  const int expected[] = {tile::Floor, tile::Destination, tile::Box, tile::BoxOnDestination,
                          tile::Pusher, tile::PusherOnDestination, tile::SelectedBox, tile::BoxOnDestination};
  const TileBitmap tiles = makeTiles(kTile, kTile);
  // Walls are absent from this row, so both cores must give the same tiles.
  for (const auto core : {DrawCells, DrawBoard}) {
    RecordingSurface surface(kView, kView);
    core(surface, game, *tiles);
    for (int col = 1; col <= 8; ++col) {
      EXPECT_EQ(lastTileAt(surface, 1, col, kTile, kTile), expected[col - 1]) << "column " << col;
      // The marker is only in a tile's top-left pixel; seeing it here proves that the copy began
      // at the tile's own corner.
      EXPECT_EQ(surface.at((col - 1) * kTile, 0), markerColour(expected[col - 1])) << "column " << col;
    }
  }
  game.selectedCol = 8;  // now the box on the destination
  RecordingSurface surface(kView, kView);
  DrawCells(surface, game, *tiles);
  // With the selection gone from column 7 its box is drawn plain again.
  EXPECT_EQ(lastTileAt(surface, 1, 7, kTile, kTile), tile::Box);
  EXPECT_EQ(lastTileAt(surface, 1, 8, kTile, kTile), tile::SelectedBoxOnDestination);
}

TEST(BoardPainter, UnknownCharactersAreNeverDrawn) {
  const GameState game = gameFrom({"#-#", "_ x"});
  const TileBitmap tiles = makeTiles(kTile, kTile);
  for (const auto core : {DrawCells, DrawBoard}) {
    RecordingSurface surface(kView, kView);
    core(surface, game, *tiles);
    for (const auto& [row, col] : {std::pair{1, 2}, {2, 1}, {2, 3}}) {
      EXPECT_EQ(lastTileAt(surface, row, col, kTile, kTile), -1);
      // No copy at the cell's corner is not enough: the pixels must also be free of anything drawn
      // from a neighbouring cell.
      EXPECT_TRUE(rectangleShows(surface, (col - 1) * kTile, (row - 1) * kTile, kTile, kTile, -1));
    }
    EXPECT_EQ(lastTileAt(surface, 2, 2, kTile, kTile), tile::Floor);
  }
}

TEST(BoardPainter, DrawCellsLeavesWallPixelsAlone) {
  const GameState game = gameFrom({"####", "#@$.", "####"});
  RecordingSurface surface(kView, kView);
  DrawCells(surface, game, *makeTiles(kTile, kTile));
  EXPECT_TRUE(fillPositions(surface, kTile).empty());
  for (int col = 1; col <= 4; ++col) {
    EXPECT_EQ(lastTileAt(surface, 1, col, kTile, kTile), -1);
    EXPECT_EQ(lastTileAt(surface, 3, col, kTile, kTile), -1);
  }
  // The top row and the left column are still background, so no neighbouring cell's copy reached
  // into them either.
  EXPECT_TRUE(rectangleShows(surface, 0, 0, 4 * kTile, kTile, -1));
  EXPECT_TRUE(rectangleShows(surface, 0, 0, kTile, 3 * kTile, -1));
  EXPECT_EQ(lastTileAt(surface, 2, 2, kTile, kTile), tile::Pusher);
  // Every other cell of the 48 x 48 grid is floor, drawn as well.
  EXPECT_EQ(surface.copies.size(), 48u * 48u - 9u);
}

TEST(BoardPainter, WholeGridIsDrawnAndNothingBeyondIt) {
  GameState game = gameFrom({});
  game.board.setCell(0, 5, '$');   // the ring is never drawn
  game.board.setCell(49, 5, '$');
  game.board.setCell(5, 49, '@');
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *makeTiles(kTile, kTile));
  // Without walls there are no fills, so the count is exactly one copy for each cell of the grid,
  // and a box or pusher in the ring would add to it.
  ASSERT_EQ(surface.copies.size(), 48u * 48u);
  std::set<std::pair<int, int>> cells;
  for (const Copy& copy : surface.copies) {
    EXPECT_EQ(copy.sourceX, tile::Floor * kTile);
    EXPECT_EQ(copy.sourceY, 0);
    EXPECT_EQ(copy.width, kTile);
    EXPECT_EQ(copy.height, kTile);
    cells.insert({copy.x, copy.y});
  }
  // As many different positions as copies: no cell is drawn twice, which the count alone would not
  // show.
  EXPECT_EQ(cells.size(), 48u * 48u);
  // Pairs sort by x first, so the first and last entries give the leftmost and rightmost columns.
  EXPECT_EQ(cells.begin()->first, 0);
  EXPECT_EQ(cells.rbegin()->first, 47 * kTile);
}

TEST(BoardPainter, TilesNeedNotBeSquare) {
  const TileBitmap tiles = makeTiles(20, 24);  // a 500 x 24 strip
  ASSERT_EQ(tiles->width, 500);
  GameState game = gameFrom({"    ", "  @ "});
  RecordingSurface surface(200, 200);
  DrawCells(surface, game, *tiles);
  // Column 3 starts at 2 x 20 = 40 and row 2 at 24; mixing up width and height would move the
  // pusher elsewhere.
  EXPECT_EQ(lastTileAt(surface, 2, 3, 20, 24), tile::Pusher);
  EXPECT_EQ(surface.at(40, 24), markerColour(tile::Pusher));
  EXPECT_TRUE(rectangleShows(surface, 40, 24, 20, 24, tile::Pusher));
  // The pixels just right of and just below the pusher belong to the next cells, so its tile is no
  // larger than 20 x 24.
  EXPECT_EQ(pixelTile(surface, 60, 24), tile::Floor);
  EXPECT_EQ(pixelTile(surface, 40, 48), tile::Floor);
}

TEST(BoardPainter, ColumnsPastTheTwentyFifthTileAreNeverShown) {
  const TileBitmap tiles = makeTiles(16, 16, 10);  // a 410 x 16 strip
  ASSERT_EQ(tiles->width, 410);
  const TileGeometry size = tileGeometry(tiles);
  // 410 / 25 is 16 with 10 columns left over, and the remainder is ignored.
  EXPECT_EQ(size.width, 16);
  EXPECT_EQ(size.height, 16);
  // Walls, boxes, pusher, destinations and a selected box are on the board together, so the check
  // on the source columns covers many kinds of tile.
  GameState game = gameFrom({"######", "#@$.*#", "#+ $.#", "######"});
  game.selectedRow = 3;
  game.selectedCol = 4;
  RecordingSurface surface(kView, kView);
  DrawBoard(surface, game, *tiles);
  EXPECT_FALSE(surface.sourceOverrun);
  // The 25 tiles end at column 400; a copy reaching further would take in leftover columns.
  for (const Copy& copy : surface.copies) EXPECT_LE(copy.sourceX + copy.width, 400);
  EXPECT_EQ(std::count(surface.pixels().begin(), surface.pixels().end(), kLeftover), 0);
}

TEST(BoardPainter, NoUsableTileSizeDrawsNothing) {
  const GameState game = gameFrom({"####", "#@$.", "####"});
  // 24 columns shared among 25 tiles give a width of 0, although the picture itself is not empty.
  const TileBitmap narrow = makeTiles(0, 16, 24);  // 24 pixels wide: tiles of width 0
  platform::Image shape = makeStrip(16, 16);
  shape.height = 0;
  // The list in the loop below needs elements of one type; through this reference the address is a
  // pointer to const, like the other one.
  const platform::Image& flat = shape;
  for (const platform::Image* image : {narrow.get(), &flat}) {
    RecordingSurface surface(kView, kView);
    DrawBoard(surface, game, *image);
    DrawCells(surface, game, *image);
    EXPECT_TRUE(surface.copies.empty());
  }
  FakeWindow window;
  RedrawBoard(window, game, narrow);
  // A missing picture is treated like an unusable one: the entry points accept null and draw
  // nothing.
  RedrawCells(window, game, nullptr);
  RecordingSurface surface(kView, kView);
  PaintBoardView(surface, game, nullptr);
  PaintBoardView(surface, game, narrow);
  EXPECT_TRUE(window.view.copies.empty());
  EXPECT_TRUE(surface.copies.empty());
}

TEST(BoardPainter, EntryPointsDrawWithTheirCore) {
  const GameState game = gameFrom({"####", "#@$.", "####"});
  const TileBitmap tiles = makeTiles(kTile, kTile);
  RecordingSurface board(kView, kView);
  DrawBoard(board, game, *tiles);
  RecordingSurface cells(kView, kView);
  DrawCells(cells, game, *tiles);

  FakeWindow redrawn;
  RedrawBoard(redrawn, game, tiles);
  // Comparing whole views shows which core an entry point uses: the two differ here, as only one
  // of them draws the walls.
  EXPECT_EQ(redrawn.view.pixels(), board.pixels());
  RecordingSurface painted(kView, kView);
  PaintBoardView(painted, game, tiles);
  EXPECT_EQ(painted.pixels(), board.pixels());
  FakeWindow cellsOnly;
  RedrawCells(cellsOnly, game, tiles);
  EXPECT_EQ(cellsOnly.view.pixels(), cells.pixels());
  // Exactly one drawing, and no status text or caption along with it.
  EXPECT_EQ(redrawn.events, std::vector<std::string>{"draw"});
  EXPECT_EQ(cellsOnly.events, std::vector<std::string>{"draw"});
}

TEST(BoardPainter, AMoveRedrawsCellsAndKeepsTheSelectedBoxTile) {
  GameState game = gameFrom({"#####", "#@$ #", "#####"});
  game.selectedRow = 2;
  game.selectedCol = 3;
  const TileBitmap tiles = makeTiles(kTile, kTile);
  FakeWindow window;
  RedrawBoard(window, game, tiles);
  // A copy, since the window hands out a reference to its live pixels; with a reference the
  // comparison below would compare the view with itself.
  const std::vector<std::uint32_t> before = window.view.pixels();

  game.moveRight();
  // The push took the box from column 3 to 4 and the selection went with it, which the drawing
  // below relies on.
  ASSERT_EQ(game.selectedCol, 4);
  // The window is passed twice because it serves both as the view to draw on and as the receiver
  // of status texts. The count is taken after the move.
  RedrawAfterMove(window, window, game, CountGame(game), tiles);
  EXPECT_EQ(pixelTile(window.view, 1 * kTile + 1, kTile + 1), tile::Floor);
  EXPECT_EQ(pixelTile(window.view, 2 * kTile + 1, kTile + 1), tile::Pusher);
  EXPECT_EQ(pixelTile(window.view, 3 * kTile + 1, kTile + 1), tile::SelectedBox);
  // Not one wall pixel changed.
  for (int y = 0; y < 3 * kTile; ++y) {
    for (int x = 0; x < 5 * kTile; ++x) {
      // The puzzle is 5 x 3 cells with a wall all round, so only columns 2 to 4 of the middle row
      // may change.
      const bool wall = y < kTile || y >= 2 * kTile || x < kTile || x >= 4 * kTile;
      if (!wall) continue;
      // The saved pixels are indexed with kView as the row length, which holds because the fake
      // window's default width is also 12 x 16.
      ASSERT_EQ(window.view.at(x, y), before[static_cast<std::size_t>(y) * kView + x]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kistrel
