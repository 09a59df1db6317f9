// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom to window as the user sees it: the puzzle centred at a whole multiple
// of the tile size, the background around it, clicks on the enlarged cells,
// and with zoom off exactly the view a full repaint of the stateless painter draws.
#include <gtest/gtest.h>

#include "ProgramHarness.h"
#include "display/BoardPainter.h"
#include "platform/ViewPixels.h"

namespace kistrel::e2e {
namespace {

using platform::Image;
using platform::Rect;

// A view of its own that the stateless painter draws on.
class ReferenceView final : public platform::BoardDrawing {
 public:
  ReferenceView(int width, int height) { pixels.resize(width, height); }
  void drawOnBoardView(const std::function<void(platform::Surface&)>& draw) override { pixels.draw(draw); }
  platform::ViewPixels pixels{platform::kHeadlessBackground};
};

class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writePuzzle("walk.xsb", "########\r\n#@  $ .#\r\n########\r\nTitle:Walk\r\n");
    h.start();
    h.open(h.puzzleFile("walk.xsb"));
  }

  // The game's picture as a full repaint draws it on a fresh view.
  Image fullRepaint(int width, int height) {
    ReferenceView fresh(width, height);
    RedrawBoard(fresh, h.program().game.snapshot(), h.program().tiles.bitmap());
    return fresh.pixels.image();
  }

  // Every pixel of the view: the puzzle's natural picture enlarged `scale`
  // times from (x0, y0), the background around it.
  void expectZoomed(int scale, int x0, int y0) {
    const Image natural = fullRepaint(48 * 16, 48 * 16);
    const Image shown = h.desktop().boardViewPixels();
    const int width = 8 * 16 * scale;
    const int height = 3 * 16 * scale;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool inside = x >= x0 && x < x0 + width && y >= y0 && y < y0 + height;
        const std::uint32_t expected =
            inside ? natural.at((x - x0) / scale, (y - y0) / scale) : platform::kHeadlessBackground;
        ASSERT_EQ(shown.at(x, y), expected) << "at " << x << ", " << y;
      }
    }
  }
  // A click in the middle of cell (row, col) of cells of `cell` pixels from (x0, y0).
  bool clickCell(int row, int col, int cell, int x0, int y0) {
    return h.desktop().leftButtonDown(x0 + (col - 1) * cell + cell / 2, y0 + (row - 1) * cell + cell / 2, {});
  }

  ProgramHarness h;
};

TEST_F(Zoom, ThePuzzleFillsTheViewCentredAtTwoScalesAndClicksLandOnItsCells) {
  // A view of 970 x 879 pixels: the 8 x 3 cells of 16 pixels fit 7 times
  // across, centred at (37, 271).
  h.desktop().resizeMainWindow(Rect{10, 10, 1000, 1000});
  h.clickMenu(command::ZoomToWindow);
  expectZoomed(7, 37, 271);
  EXPECT_EQ(h.desktop().boardViewPixel(36, 300), platform::kHeadlessBackground);
  EXPECT_NE(h.desktop().boardViewPixel(37, 300), platform::kHeadlessBackground);

  ASSERT_TRUE(clickCell(2, 4, 112, 37, 271));
  EXPECT_EQ(h.history(), "rr");
  // Around the puzzle there is no cell of it to click.
  h.desktop().leftButtonDown(20, 20, {});
  EXPECT_EQ(h.history(), "rr");

  // A smaller window: 470 x 279 pixels, three times from (43, 67), drawn anew
  // as the window changes size.
  h.desktop().resizeMainWindow(Rect{10, 10, 500, 400});
  expectZoomed(3, 43, 67);
  ASSERT_TRUE(clickCell(2, 2, 48, 43, 67));
  EXPECT_EQ(h.history(), "rrll");
  h.play("rrRR");
  EXPECT_EQ(h.newMessages().size(), 2u);  // solved, and no next puzzle
}

TEST_F(Zoom, OffTheViewIsExactlyTheNaturalOne) {
  h.growWindow();
  h.desktop().paintBoardView();  // as the desktop has the grown view painted
  const Image before = h.desktop().boardViewPixels();
  EXPECT_EQ(before.pixels, fullRepaint(before.width, before.height).pixels);
  h.clickMenu(command::ZoomToWindow);
  h.play("rr");
  h.clickMenu(command::ZoomToWindow);
  const Image after = h.desktop().boardViewPixels();
  EXPECT_EQ(after.pixels, fullRepaint(after.width, after.height).pixels);
  ASSERT_TRUE(h.click(2, 2));
  EXPECT_EQ(h.history(), "rrll");
}

TEST_F(Zoom, EditModeDrawsOnTheWholeGridZoomed) {
  h.desktop().resizeMainWindow(Rect{10, 10, 1600, 1700});  // a view of 1570 x 1579 pixels
  h.clickMenu(command::ZoomToWindow);
  h.clickMenu(command::ModeEdit);
  h.clickMenu(command::EditWall);
  // The whole grid twice: cells of 32 pixels from (17, 21).
  ASSERT_TRUE(clickCell(40, 30, 32, 17, 21));
  EXPECT_EQ(h.program().game.snapshot().board.cell(40, 30), '#');
}

}  // namespace
}  // namespace kistrel::e2e
