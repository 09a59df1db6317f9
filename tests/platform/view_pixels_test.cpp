// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ViewPixels.h"

namespace kistrel::platform {
namespace {

constexpr std::uint32_t kGrey = 0x808080;

// A picture of one colour with a few pixels of another.
struct Picture {
  int width, height;
  std::vector<std::pair<int, int>> marked;  // (x, y) in red
};

Image imageOf(const Picture& picture) {
  Image image{picture.width, picture.height,
              std::vector<std::uint32_t>(static_cast<std::size_t>(picture.width) * picture.height, kGrey)};
  for (auto [x, y] : picture.marked) image.pixels[static_cast<std::size_t>(y) * picture.width + x] = 0xFF0000;
  return image;
}

struct Copy {
  Picture picture;
  int x, y;  // where its top-left pixel goes
};

struct ChangedCase {
  const char* what;
  std::vector<Copy> copies;
  Rect changed;
};

// A view of 64 x 48 grey pixels: draw answers the smallest rectangle that
// holds every pixel the copies changed, so a backend shows only that again.
class ChangedPixels : public testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedPixels, AreWhatDrawAnswers) {
  ViewPixels view(kGrey);
  view.resize(64, 48);
  const ChangedCase& row = GetParam();
  const Rect changed = view.draw([&](Surface& surface) {
    for (const Copy& copy : row.copies) {
      const Image image = imageOf(copy.picture);
      surface.copyImage(image, 0, 0, image.width, image.height, copy.x, copy.y);
    }
  });
  EXPECT_EQ(changed, row.changed) << row.what;
  for (const Copy& copy : row.copies) {
    for (auto [x, y] : copy.picture.marked) {
      if (copy.x + x < 64 && copy.y + y < 48) {
        EXPECT_EQ(view.pixel(copy.x + x, copy.y + y), 0xFF0000u) << row.what;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ViewPixels, ChangedPixels,
    testing::Values(
        ChangedCase{"the same colour over itself", {{{16, 16, {}}, 8, 8}}, Rect{}},
        ChangedCase{"one pixel inside a tile", {{{16, 16, {{3, 2}}}, 20, 10}}, Rect{23, 12, 24, 13}},
        ChangedCase{"first and last pixel of a row", {{{16, 16, {{0, 5}, {15, 5}}}, 0, 0}}, Rect{0, 5, 16, 6}},
        ChangedCase{"corners of a tile", {{{16, 16, {{0, 0}, {15, 15}}}, 10, 20}}, Rect{10, 20, 26, 36}},
        ChangedCase{"two tiles apart", {{{16, 16, {{1, 1}}}, 0, 0}, {{16, 16, {{2, 3}}}, 40, 30}}, Rect{1, 1, 43, 34}},
        ChangedCase{"past the view's edge", {{{16, 16, {{1, 1}, {10, 10}}}, 56, 40}}, Rect{57, 41, 58, 42}},
        ChangedCase{"wide rows, one pixel at the end", {{{64, 2, {{63, 1}}}, 0, 0}}, Rect{63, 1, 64, 2}}));

}  // namespace
}  // namespace kistrel::platform
