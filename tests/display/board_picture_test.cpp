// SPDX-License-Identifier: GPL-3.0-or-later
// The program's painter against the stateless one: whatever was drawn before,
// the view shows exactly what a full repaint would, zoomed or not, marked or
// not, and a step draws only the cells it changed.
#include <gtest/gtest.h>

#include <random>

#include "DisplayFixtures.h"
#include "display/BoardPainter.h"
#include "display/BoardPicture.h"
#include "display/TileStrips.h"
#include "platform/ViewPixels.h"

namespace kistrel {
namespace {

using namespace display_test;
using platform::Image;
using platform::ViewPixels;

constexpr std::uint32_t kViewBackground = 0x00FFFFFF;

// Counts the copies made through it.
class CountingSurface final : public platform::Surface {
 public:
  explicit CountingSurface(platform::Surface& inner) : inner_(inner) {}
  void copyImage(const Image& source, int sx, int sy, int w, int h, int dx, int dy) override {
    ++copies;
    inner_.copyImage(source, sx, sy, w, h, dx, dy);
  }
  void copyImageScaled(const Image& source, int sx, int sy, int w, int h, int dx, int dy, int scale) override {
    ++copies;
    inner_.copyImageScaled(source, sx, sy, w, h, dx, dy, scale);
  }
  void fillBackground(platform::Rect area) override { inner_.fillBackground(area); }
  platform::Rect bounds() const override { return inner_.bounds(); }
  int copies = 0;

 private:
  platform::Surface& inner_;
};

// A view of its own pixels, as the backends keep them, noting the copies of
// each drawing.
class PixelView final : public platform::BoardDrawing {
 public:
  PixelView(int width, int height) { pixels.resize(width, height); }
  void drawOnBoardView(const std::function<void(platform::Surface&)>& draw) override {
    pixels.draw([&](platform::Surface& surface) {
      CountingSurface counting(surface);
      draw(counting);
      copies = counting.copies;
    });
  }

  ViewPixels pixels{kViewBackground};
  int copies = 0;
};

// The picture beside a view the stateless painter draws on with the same
// calls, as the program drew before it kept a picture: after every drawing the two views
// show the same pixels.
class Twins {
 public:
  Twins(int width, int height) : view(width, height), reference(width, height) {}
  void redraw(const BoardScene& scene, BoardPicture::Walls walls) {
    picture.redraw(view, scene, walls);
    if (walls == BoardPicture::Walls::Included) {
      RedrawBoard(reference, scene.game, scene.tiles);
    } else {
      RedrawCells(reference, scene.game, scene.tiles);
    }
  }
  bool same() const { return view.pixels.image().pixels == reference.pixels.image().pixels; }

  BoardPicture picture;
  PixelView view;
  PixelView reference;
};

// The stateless painter's full repaint of the game on a fresh view.
Image fullRepaint(const GameState& game, const TileBitmap& tiles, int width, int height) {
  PixelView fresh(width, height);
  RedrawBoard(fresh, game, tiles);
  return fresh.pixels.image();
}

// Rooms with walls of every shape: runs, corners, 2 x 2 and 3 x 3 blocks.
GameState rooms() {
  return gameFrom({
      "##########",
      "#   ##   #",
      "# $ ## . #",
      "#  @  $  #",
      "###   ####",
      "###.  ####",
      "###  $ . #",
      "##########",
  });
}

void step(GameState& game, std::mt19937& random) {
  static constexpr char kDirections[] = {'u', 'd', 'l', 'r'};
  game.moveToward(kDirections[random() % 4]);
  if (random() % 7 == 0) game.undo();
}

TEST(BoardPicture, StepsShowWhatAFullRepaintWouldAndDrawOnlyTheirCells) {
  const TileBitmap tiles = makeTiles(16, 16);
  Twins twins(200, 150);
  GameState game = rooms();
  twins.redraw({game, tiles}, BoardPicture::Walls::Included);
  EXPECT_TRUE(twins.same());

  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    step(game, random);
    if (i % 11 == 0) {
      game.selectedRow = 3;
      game.selectedCol = 3;
    }
    twins.redraw({game, tiles}, BoardPicture::Walls::Unchanged);
    ASSERT_TRUE(twins.same()) << "after step " << i;
    // The pusher's cells, a box's and the selection's: never the grid.
    EXPECT_LE(twins.view.copies, 4) << "after step " << i;
  }
  EXPECT_GT(twins.reference.copies, 2000);
}

TEST(BoardPicture, ChangedWallsRedrawTheirPiecesAndTheFillsAroundThem) {
  const TileBitmap tiles = makeTiles(6, 6);  // a fill piece's quarter is 3 x 3
  Twins twins(200, 200);
  GameState game = rooms();
  twins.redraw({game, tiles}, BoardPicture::Walls::Included);
  std::mt19937 random(11);
  // "-" is none of the seven cell characters: its cell is never drawn.
  constexpr char kCells[] = {'#', '#', '#', ' ', '.', '$', '-'};
  for (int i = 0; i < 400; ++i) {
    game.board.setCellInArea(1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 14),
                             kCells[random() % std::size(kCells)]);
    twins.redraw({game, tiles}, BoardPicture::Walls::Included);
    ASSERT_TRUE(twins.same()) << "after change " << i;
  }
}

TEST(BoardPicture, APaintCycleLeavesNothingStaleForTheNextDrawing) {
  const TileBitmap tiles = makeTiles(16, 16);
  PixelView view(200, 150);
  BoardPicture picture;
  GameState game = rooms();
  picture.redraw(view, {game, tiles}, BoardPicture::Walls::Included);
  game.moveToward('r');
  // A paint of part of the view while the picture is behind the game.
  class Painter final : public platform::BoardViewHandler {
   public:
    Painter(BoardPicture& picture, const GameState& game, const TileBitmap& tiles)
        : picture_(picture), game_(game), tiles_(tiles) {}
    void onPaint(platform::Surface& surface) override { picture_.paint(surface, {game_, tiles_}); }
    void onMouseMove(int, int, platform::MouseState) override {}
    void onLeftButtonDown(int, int, platform::MouseState) override {}
    void onRightButtonDown(int, int, platform::MouseState) override {}

   private:
    BoardPicture& picture_;
    const GameState& game_;
    const TileBitmap& tiles_;
  } painter(picture, game, tiles);
  view.pixels.paint(platform::Rect{0, 0, 60, 60}, painter);
  game.moveToward('l');
  picture.redraw(view, {game, tiles}, BoardPicture::Walls::Unchanged);
  EXPECT_EQ(view.pixels.image().pixels, fullRepaint(game, tiles, 200, 150).pixels);
}

// Whether a floor cell has no wall on one of its four sides anywhere along
// its row or column: it lies outside the puzzle's outer walls.
bool beyondTheWalls(const Board& board, int row, int col) {
  if (board.cell(row, col) != ' ') return false;
  const auto wallAlong = [&](int dRow, int dCol) {
    for (int r = row + dRow, c = col + dCol; r >= 0 && r < kBoardSize && c >= 0 && c < kBoardSize; r += dRow, c += dCol) {
      if (board.isWall(r, c)) return true;
    }
    return false;
  };
  return !wallAlong(0, -1) || !wallAlong(0, 1) || !wallAlong(-1, 0) || !wallAlong(1, 0);
}

// The natural picture enlarged by the layout's scale at its place, the view's
// background around the puzzle and on the floor beyond its outer walls.
Image zoomedReference(const GameState& game, const TileBitmap& tiles, const BoardLayout& layout, int width,
                      int height) {
  const Image natural = fullRepaint(game, tiles, 48 * 16, 48 * 16);
  Image expected{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, kViewBackground)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::optional<Position> cell = layout.cellAt(x, y);
      if (!cell || !layout.draws(cell->row, cell->col)) continue;
      if (beyondTheWalls(game.board, cell->row, cell->col)) continue;
      const int nx = (x - layout.originX) / layout.scale;
      const int ny = (y - layout.originY) / layout.scale;
      expected.pixels[static_cast<std::size_t>(y) * width + x] = natural.at(nx, ny);
    }
  }
  return expected;
}

TEST(BoardPicture, ZoomedIsTheNaturalPictureEnlargedAndOffItIsTheNaturalOneAgain) {
  const TileBitmap tiles = makeTiles(16, 16);
  PixelView view(700, 300);
  BoardPicture picture;
  GameState game = rooms();
  picture.redraw(view, {game, tiles}, BoardPicture::Walls::Included);
  std::mt19937 random(3);
  for (int i = 0; i < 40; ++i) {
    picture.redraw(view, {game, tiles, true}, BoardPicture::Walls::Unchanged);
    const BoardLayout layout = picture.shownLayout({16, 16});
    ASSERT_EQ(layout.scale, 2);  // 8 rows of 16 pixels fit 300 pixels twice
    ASSERT_EQ(view.pixels.image().pixels, zoomedReference(game, tiles, layout, 700, 300).pixels) << i;
    step(game, random);
  }
  picture.redraw(view, {game, tiles}, BoardPicture::Walls::Unchanged);
  EXPECT_EQ(view.pixels.image().pixels, fullRepaint(game, tiles, 700, 300).pixels);
  EXPECT_EQ(picture.shownLayout({16, 16}), NaturalLayout({16, 16}));
}

// Zoomed, the floor outside a puzzle's outer walls is the view's background,
// not floor: in the corners of its rows and columns and in its notches.
TEST(BoardPicture, ZoomedTheFloorBeyondTheOuterWallsIsBackground) {
  const TileBitmap tiles = makeTiles(16, 16);
  GameState game = gameFrom({
      "  #####",
      "###   ##",
      "#  $ . #",
      "# @ ####",
      "#####",
  });
  PixelView view(400, 300);
  BoardPicture picture;
  std::mt19937 random(5);
  for (int i = 0; i < 20; ++i) {
    picture.redraw(view, {game, tiles, true}, i == 0 ? BoardPicture::Walls::Included : BoardPicture::Walls::Unchanged);
    const BoardLayout layout = picture.shownLayout({16, 16});
    ASSERT_EQ(view.pixels.image().pixels, zoomedReference(game, tiles, layout, 400, 300).pixels) << i;
    step(game, random);
  }
  const BoardLayout layout = picture.shownLayout({16, 16});
  const auto pixelOf = [&](int row, int col) {
    return view.pixels.image().at(layout.cellX(col) + layout.cell.width / 2, layout.cellY(row) + layout.cell.height / 2);
  };
  EXPECT_EQ(pixelOf(1, 1), kViewBackground);  // the top-left corner
  EXPECT_EQ(pixelOf(5, 8), kViewBackground);  // below the short last row
  EXPECT_NE(pixelOf(2, 4), kViewBackground);  // floor inside
}

TEST(BoardPicture, DeadSquaresAndFrozenBoxesAreDrawnMarkedAndUnmarkedAgain) {
  const TileBitmap tiles = makeTiles(16, 16);
  PixelView view(200, 150);
  BoardPicture picture;
  GameState game = rooms();
  BoardMarks marks;
  marks.dead.set(Board::index(2, 2));
  marks.frozen.set(Board::index(3, 3));  // the box in the corner room
  picture.redraw(view, {game, tiles, false, false, &marks}, BoardPicture::Walls::Included);
  const Image strip = WithMarkedTiles(*tiles);
  const auto shows = [&](int row, int col, int index) {
    return view.pixels.pixel((col - 1) * 16 + 5, (row - 1) * 16 + 5) == strip.at(index * 16 + 5, 5);
  };
  EXPECT_TRUE(shows(2, 2, tile::DeadFloor));
  EXPECT_TRUE(shows(3, 3, tile::FrozenBox));
  EXPECT_TRUE(shows(2, 3, tile::Floor));
  game.selectedRow = 3;
  game.selectedCol = 3;
  picture.redraw(view, {game, tiles, false, false, &marks}, BoardPicture::Walls::Unchanged);
  EXPECT_TRUE(shows(3, 3, tile::FrozenSelectedBox));
  picture.redraw(view, {game, tiles}, BoardPicture::Walls::Unchanged);
  EXPECT_EQ(view.pixels.image().pixels, fullRepaint(game, tiles, 200, 150).pixels);
}

}  // namespace
}  // namespace kistrel
