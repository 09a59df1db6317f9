// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Image.h"

// Reading and writing Windows bitmap files with nothing but the standard
// library, so that tiles, toolbar pictures and icons decode the same way on
// every backend and a damaged file is refused in one place.
namespace kistrel::platform {

// Largest picture the decoder accepts: each side at most 16384 pixels and the
// decoded pixels at most 256 MiB. A header is outside input; these limits keep
// a forged one from asking for gigabytes.
inline constexpr int kMaxBmpSide = 16384;
inline constexpr std::uint64_t kMaxBmpPixelBytes = 256ull * 1024 * 1024;
// Largest file loadBmpFile reads: the pixel limit plus room for headers and a
// 32-bit row padding that cannot be larger than the pixels themselves.
inline constexpr std::uint64_t kMaxBmpFileBytes = kMaxBmpPixelBytes + 64 * 1024;

// Why a file was refused.
enum class BmpError {
  None,
  Unreadable,   // the file could not be opened or read
  NotBmp,       // no "BM" signature
  BadHeader,    // a header field that no valid file has (zero width, planes not 1, ...)
  Unsupported,  // valid but not handled: compressed pixels, 2 bits per pixel, ...
  TooLarge,     // beyond kMaxBmpSide or kMaxBmpPixelBytes
  Truncated,    // headers, masks, palette or pixel rows run past the end of the data
};

// What becomes of the alpha channel of a 32-bit file. Drop gives the plain
// 0x00RRGGBB pixels that Image promises and that tiles are copied as; Keep puts
// the alpha into the top byte (0xAARRGGBB, fully opaque when the file has no
// alpha), for pictures such as the program icon that carry transparency.
enum class BmpAlpha { Drop, Keep };

// Decodes a whole bitmap file held in memory. Handles uncompressed 1, 4, 8, 16,
// 24 and 32 bits per pixel, run-length encoded 8 and 4 bits per pixel, bit-field masks (16 and 32 bits, given after the
// info header or inside a V2..V5 header), rows stored bottom-up or top-down,
// palettes shorter than the bit depth allows (a pixel naming a missing entry
// is black), and the 12-byte OS/2 core header. Never reads outside `bytes`.
// On refusal answers nothing and, if `error` is given, stores the reason.
std::optional<Image> decodeBmp(std::span<const std::uint8_t> bytes, BmpAlpha alpha = BmpAlpha::Drop,
                               BmpError* error = nullptr);

// Reads the file whole (refusing one larger than kMaxBmpFileBytes unread) and
// decodes it as decodeBmp does.
std::optional<Image> loadBmpFile(const std::string& path, BmpAlpha alpha = BmpAlpha::Drop,
                                 BmpError* error = nullptr);

// A 24-bit bottom-up file of the picture; the top byte of each pixel is
// ignored. An image whose size does not match its pixels gives an empty result.
std::vector<std::uint8_t> encodeBmp24(const Image& image);

// A 4-bit paletted file: the palette is the picture's colours in order of
// first appearance (top-left first). Answers nothing when the picture has more
// than 16 colours or its size does not match its pixels.
std::optional<std::vector<std::uint8_t>> encodeBmp4(const Image& image);

}  // namespace kistrel::platform
