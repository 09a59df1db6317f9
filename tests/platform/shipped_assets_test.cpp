// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Bmp.h"
#include "resources/generated/EmbeddedImages.h"

// The pictures and the sound that ship with the program, read as the program
// reads them.
namespace kistrel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the pictures and the sound in the source tree's resources folder. Pixels are compared
// after decoding with the program's own BMP code, while colour depth and the wave header are read
// from the raw bytes. Strips are cut into equal images and collected in a set, whose size shows
// whether they all differ. Raw offsets are read only after a decode or size assertion has passed,
// because the indexing itself has no bounds check.
std::string resource(const std::string& name) { return std::string(KISTREL_SOURCE_DIR) + "/resources/" + name; }

// A file that cannot be opened gives an empty vector and no error, so callers have to check what
// they get.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One tile of a strip, top row first.
std::vector<std::uint32_t> tileOf(const Image& strip, int index) {
  // A strip holds 25 tiles side by side, so a width of 400 gives 16. Pixels are gathered row by
  // row, which puts x, y at y * w + x, the layout the lookup in the join test depends on.
  const int w = strip.width / 25;
  std::vector<std::uint32_t> tile;
  for (int y = 0; y < strip.height; ++y) {
    for (int x = 0; x < w; ++x) tile.push_back(strip.at(index * w + x, y));
  }
  return tile;
}

// Weights red, green and blue 3, 6 and 1 in integer arithmetic and ignores the top byte: pure red
// gives 255 * 3 / 10 = 76, white gives 255.
int luminance(std::uint32_t color) {
  return (((color >> 16) & 0xFF) * 3 + ((color >> 8) & 0xFF) * 6 + (color & 0xFF)) / 10;
}

// Joined sides of the wall pieces 0..15: up, down, left, right.
constexpr std::array<std::array<bool, 4>, 16> kJoins = {{
    {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}, {0, 0, 1, 1},
    {0, 1, 1, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 0},
    {1, 1, 0, 1}, {1, 1, 1, 1},
}};
// The last row of kJoins, joined on all four sides, so its edges serve as the reference for every
// joined side.
constexpr int kCross = 15;
constexpr int kFill = 16;

class TileStrip : public ::testing::TestWithParam<int> {};

TEST_P(TileStrip, HasTwentyFiveTilesThatJoin) {
  const int size = GetParam();
  const Bytes bytes = fileBytes(resource(size == 16 ? "default.bmp" : "default_32.bmp"));
  const auto strip = decodeBmp(bytes);
  ASSERT_TRUE(strip.has_value());
  ASSERT_EQ(strip->width, 25 * size);
  ASSERT_EQ(strip->height, size);
  // Offset 28 of a BMP file holds the low byte of the bits per pixel field.
  EXPECT_EQ(bytes[28], 24) << "24 bits per pixel";

  std::set<std::vector<std::uint32_t>> distinct;
  for (int i = 0; i < 25; ++i) distinct.insert(tileOf(*strip, i));
  EXPECT_EQ(distinct.size(), 25u) << "every tile looks different";

  const std::vector<std::uint32_t> cross = tileOf(*strip, kCross);
  const auto at = [size](const std::vector<std::uint32_t>& tile, int x, int y) { return tile[y * size + x]; };
  // Away from the corners, a joined side carries on the brickwork of the
  // cross; an open side ends in the dark outline.
  for (int piece = 0; piece < 16; ++piece) {
    SCOPED_TRACE("wall piece " + std::to_string(piece));
    const std::vector<std::uint32_t> tile = tileOf(*strip, piece);
    for (int side = 0; side < 4; ++side) {
      // Leaves out the corners: 5 to 10 are checked for size 16, and 9 to 22 for size 32.
      for (int i = size / 4 + 1; i < size * 3 / 4 - 1; ++i) {
        // Sides follow the column order of kJoins. For up and down i runs along x with y fixed at
        // the edge; for left and right it runs along y.
        const int x = side < 2 ? i : (side == 2 ? 0 : size - 1);
        const int y = side >= 2 ? i : (side == 0 ? 0 : size - 1);
        if (kJoins[piece][side]) {
          EXPECT_EQ(at(tile, x, y), at(cross, x, y)) << "side " << side << " at " << i;
        } else {
          EXPECT_LT(luminance(at(tile, x, y)), 60) << "side " << side << " at " << i;
        }
      }
    }
  }

  // The fill piece is drawn half a tile right and down over four walls: its
  // pixels must be the cross's brickwork there, except over the corners,
  // which it exists to hide.
  const std::vector<std::uint32_t> fill = tileOf(*strip, kFill);
  const int half = size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Shifting by half a tile with wrap-around finds the wall pixel underneath. For size 16,
      // fill pixel 0,0 lies over the middle of a wall at 8,8, and fill pixel 8,8 lies over a
      // corner at 0,0.
      const int cx = (x + half) % size;
      const int cy = (y + half) % size;
      // Distance to the nearest corner, counted from either edge: with size 16, cx = 15 gives 1.
      const int toCornerX = std::min(cx, size - cx);
      const int toCornerY = std::min(cy, size - cy);
      // Compares squared distances, so no root is needed. The skipped radius is 5 pixels for size
      // 16 and 9 for size 32.
      if (toCornerX * toCornerX + toCornerY * toCornerY <= (size / 4 + 1) * (size / 4 + 1)) continue;
      EXPECT_EQ(at(fill, x, y), at(cross, cx, cy)) << "fill pixel " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TileStrip, ::testing::Values(16, 32));

TEST(ShippedAssets, ToolbarStripIsTwelveImagesInSixteenColours) {
  const Bytes bytes = fileBytes(resource("toolbar.bmp"));
  const auto strip = decodeBmp(bytes);
  ASSERT_TRUE(strip.has_value());
  EXPECT_EQ(strip->width, 12 * 16);
  EXPECT_EQ(strip->height, 16);
  EXPECT_EQ(bytes[28], 4) << "4 bits per pixel";
  // Each image draws something on the button-face background, and no two
  // buttons look alike (Last and Next, Fast Undo and Fast Redo are mirror
  // images of each other).
  const std::uint32_t background = strip->at(0, 0);
  std::set<std::vector<std::uint32_t>> distinct;
  for (int image = 0; image < 12; ++image) {
    int drawn = 0;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        pixels.push_back(strip->at(image * 16 + x, y));
        // The comparison adds 1 for each pixel that differs from the strip's top left pixel, which
        // stands for the background of all twelve images.
        drawn += pixels.back() != background;
      }
    }
    EXPECT_GT(drawn, 40) << "image " << image;
    distinct.insert(pixels);
  }
  EXPECT_EQ(distinct.size(), 12u);
}

TEST(ShippedAssets, IconHasBothSizesWithTransparency) {
  for (const auto& [name, size] : {std::pair{"icon_32.bmp", 32}, std::pair{"icon_16.bmp", 16}}) {
    SCOPED_TRACE(name);
    // Keep is needed here because the checks below read transparency from the top byte of each
    // pixel.
    const auto icon = loadBmpFile(resource(name), BmpAlpha::Keep);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
    const auto alphaOf = [](std::uint32_t p) { return p >> 24; };
    // Asks for at least one fully transparent and one fully opaque pixel, so an icon with a
    // uniform alpha channel fails.
    EXPECT_TRUE(std::any_of(icon->pixels.begin(), icon->pixels.end(), [&](auto p) { return alphaOf(p) == 0; }));
    EXPECT_TRUE(std::any_of(icon->pixels.begin(), icon->pixels.end(), [&](auto p) { return alphaOf(p) == 255; }));
  }
}

TEST(ShippedAssets, EmbeddedImagesAreTheFiles) {
  const auto same = [](std::span<const unsigned char> embedded, const std::string& name) {
    const Bytes file = fileBytes(resource(name));
    // The empty check stops a file that could not be read from matching an empty embedded image.
    // Passing both ends of both ranges makes a difference in length count as a mismatch.
    return !file.empty() && std::equal(embedded.begin(), embedded.end(), file.begin(), file.end());
  };
  EXPECT_TRUE(same(resources::toolbarBitmap(), "toolbar.bmp"));
  EXPECT_TRUE(same(resources::programIconBitmap(), "icon_32.bmp"));
  EXPECT_TRUE(same(resources::programSmallIconBitmap(), "icon_16.bmp"));
}

// Reads a little-endian number by starting at its last byte: 0x22 0x56 gives 0x5622, which is
// 22050. Four bytes are the most that fit, and the caller must make sure they exist.
std::uint32_t le(const Bytes& b, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) value = (value << 8) | b[at + i];
  return value;
}

TEST(ShippedAssets, FailSoundIsShortSoftMonoPcm) {
  const Bytes wav = fileBytes(resource("fail.wav"));
  ASSERT_GE(wav.size(), 44u);
  ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The format chunk has to follow directly, since the fixed offsets below assume a plain 44-byte
  // header.
  ASSERT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le(wav, 20, 2), 1u) << "PCM";
  EXPECT_EQ(le(wav, 22, 2), 1u) << "mono";
  const std::uint32_t rate = le(wav, 24, 4);
  EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
  EXPECT_EQ(le(wav, 34, 2), 16u) << "16 bits";
  ASSERT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  const std::uint32_t dataBytes = le(wav, 40, 4);
  // The samples must run exactly to the end of the file, so the last two bytes read below are
  // really the last sample.
  ASSERT_EQ(wav.size(), 44u + dataBytes);

  // Each mono sample takes two bytes: at 22050 Hz, 8820 bytes are 4410 samples, or 0.2 seconds.
  const double seconds = dataBytes / 2.0 / rate;
  EXPECT_GE(seconds, 0.15);
  EXPECT_LE(seconds, 0.35);
  int peak = 0;
  for (std::size_t at = 44; at + 1 < wav.size(); at += 2) {
    // The cast to 16 bits restores the sign, as 0xFFFF must count as -1 and not 65535. Widening to
    // int before std::abs lets -32768 become 32768.
    peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(wav, at, 2)))));
  }
  // The peak has to lie between 3277 and 16382, roughly a tenth to a half of full scale.
  EXPECT_GT(peak, 32767 / 10) << "audible";
  EXPECT_LT(peak, 32767 / 2) << "soft";
  // Starts and ends at silence, so playing it does not click.
  EXPECT_EQ(static_cast<std::int16_t>(le(wav, 44, 2)), 0);
  EXPECT_EQ(static_cast<std::int16_t>(le(wav, wav.size() - 2, 2)), 0);
}

}  // namespace
}  // namespace kistrel::platform
