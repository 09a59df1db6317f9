// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "display/TileSet.h"
#include "support/TempFolder.h"
#include "tests/display/DisplayFixtures.h"
#include "tests/display/TileFiles.h"

namespace kistrel {
namespace {

using namespace display_test;

// Loads strips written as bitmap files into a TileSet and checks which bitmap it hands out
// afterwards, then tests two helpers: tileGeometry, which derives the tile size from a picture,
// and fileBesideExecutable, which builds a path. A strip holds 25 tiles side by side, so a tile is
// as high as the picture and a 25th of its width. A load replaces the bitmap or, when it fails,
// leaves none, while a TileBitmap taken earlier keeps its own picture.
TEST(TileSet, LoadsABitmapFileAtItsOwnSize) {
  test_support::TempFolder folder;
  const platform::Image strip = makeStrip(16, 16, 10);
  const std::string path = folder.write("tiles.bmp", bmpBytes(strip));
  TileSet tiles;
  ASSERT_TRUE(tiles.load(path));
  const TileBitmap bitmap = tiles.bitmap();
  ASSERT_TRUE(bitmap);
  // 25 tiles of 16 pixels and 10 spare columns. Dividing 410 by 25 drops the remainder, so a tile
  // is still 16 wide.
  EXPECT_EQ(bitmap->width, 410);
  EXPECT_EQ(bitmap->height, 16);
  EXPECT_EQ(bitmap->pixels, strip.pixels);  // top row first, as drawn
  const TileGeometry size = tileGeometry(bitmap);
  EXPECT_EQ(size.width, 16);
  EXPECT_EQ(size.height, 16);
}

TEST(TileSet, AFailedLoadLeavesNoBitmap) {
  test_support::TempFolder folder;
  const std::string good = folder.write("tiles.bmp", bmpBytes(makeStrip(16, 16)));
  const std::string notBitmap = folder.write("tiles.txt", "BM but not really a bitmap");
  // A missing file, a file that starts like a bitmap but has no valid header, and a path without a
  // file name.
  for (const std::string& bad : {folder.file("missing.bmp"), notBitmap, folder.file("")}) {
    TileSet tiles;
    // A good load comes first so that the failing one has a bitmap to drop.
    ASSERT_TRUE(tiles.load(good));
    EXPECT_FALSE(tiles.load(bad)) << bad;
    EXPECT_FALSE(tiles.bitmap()) << "the previous tiles are dropped, not kept";
    EXPECT_FALSE(tileGeometry(tiles.bitmap()).usable());
  }
  TileSet tiles;
  EXPECT_FALSE(tiles.bitmap()) << "absent until first loaded";
  ASSERT_TRUE(tiles.load(good));
  tiles.clear();
  EXPECT_FALSE(tiles.bitmap());
}

TEST(TileSet, AReplacedBitmapStaysAliveForItsHolder) {
  test_support::TempFolder folder;
  const std::string small = folder.write("small.bmp", bmpBytes(makeStrip(16, 16)));
  const std::string large = folder.write("large.bmp", bmpBytes(makeStrip(32, 32)));
  TileSet tiles;
  ASSERT_TRUE(tiles.load(small));
  // This copy shares ownership of the small picture, so neither the next load nor clear() can free
  // it while it is held.
  const TileBitmap heldByWalk = tiles.bitmap();
  ASSERT_TRUE(tiles.load(large));
  EXPECT_EQ(tiles.bitmap()->width, 800);
  ASSERT_TRUE(heldByWalk);
  EXPECT_EQ(heldByWalk->width, 400);
  EXPECT_EQ(heldByWalk->at(16 * tile::Floor + 1, 1), tileColour(tile::Floor));
  tiles.clear();
  EXPECT_EQ(heldByWalk->pixels.size(), 400u * 16u);
}

TEST(TileSet, Geometry) {
  struct Case {
    int width, height;
    int tileWidth, tileHeight;
    bool usable;
  };
  // The width is divided by 25 and rounded down: 500 x 24 gives tiles of 20 x 24. With 24 columns
  // the tile width is 0, which is unusable although the height is 16.
  const Case cases[] = {
      {400, 16, 16, 16, true}, {410, 16, 16, 16, true}, {800, 32, 32, 32, true}, {500, 24, 20, 24, true},
      {25, 1, 1, 1, true},     {24, 16, 0, 16, false},  {0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    platform::Image image;
    image.width = c.width;
    image.height = c.height;
    // The buffer has to match the stated size, or a case would be unusable for want of pixels
    // whatever its dimensions.
    image.pixels.assign(static_cast<std::size_t>(c.width) * c.height, 0);
    const TileGeometry size = tileGeometry(std::make_shared<const platform::Image>(image));
    EXPECT_EQ(size.width, c.tileWidth) << c.width << " x " << c.height;
    EXPECT_EQ(size.height, c.tileHeight) << c.width << " x " << c.height;
    EXPECT_EQ(size.usable(), c.usable) << c.width << " x " << c.height;
  }
  EXPECT_FALSE(tileGeometry(TileBitmap{}).usable());
  // A picture whose pixels fall short of its stated size cannot be copied from.
  platform::Image shortOfPixels = makeStrip(16, 16);
  shortOfPixels.pixels.pop_back();
  EXPECT_FALSE(tileGeometry(shortOfPixels).usable());
}

TEST(TileSet, FileBesideExecutable) {
  struct Case {
    std::string_view executable;
    std::string_view expected;
  };
  // The path is kept up to and including its last separator and the name is appended. On Windows
  // slash and backslash both separate, and whichever comes last counts.
  const Case cases[] = {
      {"/opt/kistrel/bin/kistrel", "/opt/kistrel/bin/default.bmp"},
      {"/kistrel", "/default.bmp"},
      {"/opt/kistrel/bin/", "/opt/kistrel/bin/default.bmp"},
      {"kistrel", "kistreldefault.bmp"},  // no separator: the name goes after the whole path
      {"", "default.bmp"},
#ifdef _WIN32
      {"C:\\Games\\Kistrel\\kistrel.exe", "C:\\Games\\Kistrel\\default.bmp"},
      {"C:\\Games/Kistrel\\kistrel.exe", "C:\\Games/Kistrel\\default.bmp"},
      {"C:\\Games\\Kistrel/kistrel.exe", "C:\\Games\\Kistrel/default.bmp"},
#else
      {"/opt/ki\\strel/kistrel", "/opt/ki\\strel/default.bmp"},  // a backslash is a name character here
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(fileBesideExecutable(c.executable, "default.bmp"), c.expected) << c.executable;
}

}  // namespace
}  // namespace kistrel
