// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the bitmap decoder: any bytes must either be refused or
// give a picture whose pixel count matches its size, without reading outside
// the input (the sanitizers report that).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const auto alpha : {kistrel::platform::BmpAlpha::Drop, kistrel::platform::BmpAlpha::Keep}) {
    kistrel::platform::BmpError error = kistrel::platform::BmpError::None;
    const auto image = kistrel::platform::decodeBmp(bytes, alpha, &error);
    if (image.has_value() != (error == kistrel::platform::BmpError::None)) std::abort();
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->pixels.size() != static_cast<std::size_t>(image->width) * image->height)) {
      std::abort();
    }
  }
  return 0;
}
