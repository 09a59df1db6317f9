// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/Image.h"

namespace kistrel::display_test {

// The plainest bitmap file there is, written out by hand: file header, a
// 40-byte info header, 24-bit rows bottom-up, each padded to 4 bytes.
inline std::string bmpBytes(const platform::Image& image) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
  std::string bytes;
  auto put16 = [&](std::uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  bytes += "BM";
  put32(14 + 40 + pixelBytes);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(static_cast<std::uint32_t>(image.width));
  put32(static_cast<std::uint32_t>(image.height));
  put16(1);   // planes
  put16(24);  // bits per pixel
  put32(0);   // no compression
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = image.height - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.at(x, y);
      bytes += static_cast<char>(pixel & 0xFF);
      bytes += static_cast<char>((pixel >> 8) & 0xFF);
      bytes += static_cast<char>((pixel >> 16) & 0xFF);
      written += 3;
    }
    for (; written < rowBytes; ++written) bytes += '\0';
  }
  return bytes;
}

}  // namespace kistrel::display_test
