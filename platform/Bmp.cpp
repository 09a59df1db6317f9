// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kistrel::platform {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV2HeaderSize = 52;  // info + red, green, blue masks
constexpr std::uint32_t kV3HeaderSize = 56;  // ... + alpha mask
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kOs2ShortHeaderSize = 16;
constexpr std::uint32_t kOs2HeaderSize = 64;

// Compression codes of the info header.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;
constexpr std::uint32_t kAlphaBitFields = 6;

// Little-endian fields at absolute offsets. Callers check the bounds first;
// the reader only does the arithmetic.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
  std::uint64_t size() const { return data_.size(); }
  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= data_.size() && length <= data_.size() - offset;
  }
  std::uint8_t u8(std::uint64_t at) const { return data_[at]; }
  std::uint16_t u16(std::uint64_t at) const {
    return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  std::uint32_t u32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[at + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[at + 3]) << 24);
  }
  std::int32_t i32(std::uint64_t at) const { return static_cast<std::int32_t>(u32(at)); }

 private:
  std::span<const std::uint8_t> data_;
};

// One colour channel of a bit-field pixel, scaled to 8 bits.
class Channel {
 public:
  Channel() = default;
  explicit Channel(std::uint32_t mask)
      : mask_(mask),
        shift_(mask == 0 ? 0 : std::countr_zero(mask)),
        max_(mask == 0 ? 0 : mask >> shift_) {}

  bool present() const { return mask_ != 0; }
  // A channel is a single run of bits; anything else is a damaged header.
  bool contiguous() const { return (max_ & (max_ + 1)) == 0; }
  std::uint32_t mask() const { return mask_; }

  std::uint32_t value(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    const std::uint64_t raw = (pixel & mask_) >> shift_;
    return static_cast<std::uint32_t>((raw * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint32_t max_ = 0;
};

// Everything the pixel loop needs, taken from the headers and checked.
struct Layout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  bool core = false;
  std::uint32_t compression = kRgb;
  std::array<Channel, 4> channels;  // red, green, blue, alpha
  std::vector<std::uint32_t> palette;
  std::uint64_t pixelOffset = 0;
  std::uint64_t stride = 0;
};

// Reads and checks the headers; on success every row lies inside the data.
BmpError readLayout(const Bytes& bytes, Layout& layout) {
  if (bytes.size() < 2 || bytes.u8(0) != 'B' || bytes.u8(1) != 'M') return BmpError::NotBmp;
  if (!bytes.holds(0, kFileHeaderSize + 4)) return BmpError::Truncated;
  layout.pixelOffset = bytes.u32(10);
  const std::uint32_t headerSize = bytes.u32(kFileHeaderSize);
  const std::uint64_t header = kFileHeaderSize;
  if (!bytes.holds(header, headerSize)) return BmpError::Truncated;

  const bool core = headerSize == kCoreHeaderSize;
  const bool os2 = headerSize == kOs2ShortHeaderSize || headerSize == kOs2HeaderSize;
  const bool info = headerSize == kInfoHeaderSize || headerSize == kV2HeaderSize ||
                    headerSize == kV3HeaderSize || headerSize == kV4HeaderSize || headerSize == kV5HeaderSize;
  if (!core && !os2 && !info) return BmpError::BadHeader;
  layout.core = core;

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t colorsUsed = 0;
  if (core) {
    width = bytes.u16(header + 4);
    height = bytes.u16(header + 6);
    planes = bytes.u16(header + 8);
    layout.bitsPerPixel = bytes.u16(header + 10);
  } else {
    width = bytes.i32(header + 4);
    height = bytes.i32(header + 8);
    planes = bytes.u16(header + 12);
    layout.bitsPerPixel = bytes.u16(header + 14);
    if (headerSize >= 20) layout.compression = bytes.u32(header + 16);
    if (headerSize >= 36) colorsUsed = bytes.u32(header + 32);
  }

  if (planes != 1 || width <= 0 || height == 0) return BmpError::BadHeader;
  // OS/2 files have no top-down rows; a negative height there is damage.
  if (height < 0 && (core || os2)) return BmpError::BadHeader;
  layout.topDown = height < 0;
  if (height < 0) height = -height;  // an int32 minimum still fits in int64
  if (width > kMaxBmpSide || height > kMaxBmpSide) return BmpError::TooLarge;
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 > kMaxBmpPixelBytes)
    return BmpError::TooLarge;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);

  const int bits = layout.bitsPerPixel;
  const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (!knownDepth) return (bits == 0 || bits == 2 || bits == 64) ? BmpError::Unsupported : BmpError::BadHeader;
  if (core && (bits == 16 || bits == 32)) return BmpError::BadHeader;

  // OS/2 headers number their compressions differently (3 is Huffman there),
  // so only uncompressed ones are taken.
  const std::uint32_t compression = layout.compression;
  const bool bitFields = !os2 && (compression == kBitFields || compression == kAlphaBitFields);
  const bool runLength = !os2 && (compression == kRle8 || compression == kRle4);
  if (os2 && compression != kRgb) return BmpError::Unsupported;
  if (!bitFields && !runLength && compression != kRgb) {
    const bool known = compression == kJpeg || compression == kPng;
    return known ? BmpError::Unsupported : BmpError::BadHeader;
  }
  // Run-length pixels are 8 or 4 bits, as the code says, and stored bottom-up.
  if (compression == kRle8 && bits != 8) return BmpError::BadHeader;
  if (compression == kRle4 && bits != 4) return BmpError::BadHeader;
  if (runLength && layout.topDown) return BmpError::BadHeader;
  if (bitFields && bits != 16 && bits != 32) return BmpError::BadHeader;

  std::uint64_t dataStart = header + headerSize;
  if (bitFields) {
    std::array<std::uint32_t, 4> masks{};
    // Masks stand inside a V2 or later header, and after a plain info header.
    const std::uint64_t at = header + kInfoHeaderSize;
    int count = 0;
    if (headerSize == kInfoHeaderSize) {
      count = compression == kAlphaBitFields ? 4 : 3;
      if (!bytes.holds(at, 4ull * count)) return BmpError::Truncated;
      dataStart = at + 4ull * count;
    } else {
      count = headerSize >= kV3HeaderSize ? 4 : 3;
    }
    for (int i = 0; i < count; ++i) masks[i] = bytes.u32(at + 4ull * i);
    for (int i = 0; i < 4; ++i) layout.channels[i] = Channel(masks[i]);
    const std::uint64_t depthMask = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (const Channel& channel : layout.channels) {
      if (!channel.contiguous() || channel.mask() > depthMask) return BmpError::BadHeader;
    }
    if (!layout.channels[0].present() && !layout.channels[1].present() && !layout.channels[2].present())
      return BmpError::BadHeader;
  } else if (bits == 16) {
    layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel()};
  } else if (bits == 32) {
    layout.channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel()};
  }

  if (layout.pixelOffset < dataStart) return BmpError::BadHeader;
  if (layout.pixelOffset > bytes.size()) return BmpError::Truncated;

  if (bits <= 8) {
    const std::uint64_t entrySize = core ? 3 : 4;
    const std::uint64_t full = 1ull << bits;
    std::uint64_t count = colorsUsed == 0 ? full : std::min<std::uint64_t>(colorsUsed, full);
    // The table ends where the pixels begin, whatever the header claims.
    count = std::min(count, (layout.pixelOffset - dataStart) / entrySize);
    if (count == 0) return BmpError::BadHeader;
    layout.palette.resize(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t at = dataStart + i * entrySize;
      layout.palette[i] = (static_cast<std::uint32_t>(bytes.u8(at + 2)) << 16) |
                          (static_cast<std::uint32_t>(bytes.u8(at + 1)) << 8) | bytes.u8(at);
    }
  }

  // Run-length data has no rows of a fixed size: its decoder stops at the
  // end of the data.
  if (runLength) return BmpError::None;
  const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.width) * bits;
  layout.stride = (rowBits + 31) / 32 * 4;
  // Only the bytes that hold pixels are needed: some writers leave off the
  // padding of the last row.
  const std::uint64_t needed = layout.stride * (layout.height - 1) + (rowBits + 7) / 8;
  if (!bytes.holds(layout.pixelOffset, needed)) return BmpError::Truncated;
  return BmpError::None;
}

std::uint32_t paletteColor(const Layout& layout, std::uint32_t index) {
  return index < layout.palette.size() ? layout.palette[index] : 0;
}

void decodeRow(const Bytes& bytes, std::uint64_t at, const Layout& layout, BmpAlpha alpha,
               std::uint32_t* out) {
  const int width = layout.width;
  switch (layout.bitsPerPixel) {
    case 1:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t index = (bytes.u8(at + x / 8) >> (7 - x % 8)) & 1u;
        out[x] = paletteColor(layout, index);
      }
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t index = (bytes.u8(at + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 0xFu;
        out[x] = paletteColor(layout, index);
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = paletteColor(layout, bytes.u8(at + x));
      break;
    case 24:
      for (int x = 0; x < width; ++x) {
        const std::uint64_t p = at + 3ull * x;
        out[x] = (static_cast<std::uint32_t>(bytes.u8(p + 2)) << 16) |
                 (static_cast<std::uint32_t>(bytes.u8(p + 1)) << 8) | bytes.u8(p);
      }
      break;
    case 16:
    case 32: {
      const bool wide = layout.bitsPerPixel == 32;
      const auto& [red, green, blue, alphaChannel] = layout.channels;
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = wide ? bytes.u32(at + 4ull * x) : bytes.u16(at + 2ull * x);
        std::uint32_t color = (red.value(pixel) << 16) | (green.value(pixel) << 8) | blue.value(pixel);
        if (alpha == BmpAlpha::Keep) {
          color |= (alphaChannel.present() ? alphaChannel.value(pixel) : 0xFFu) << 24;
        }
        out[x] = color;
      }
      break;
    }
    default:
      break;
  }
  if (alpha == BmpAlpha::Keep && layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32) {
    for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
  }
}

// A plain 32-bit file has no alpha by definition, but many writers store one
// in the spare byte. It counts only where some pixel sets it; a file of all
// zeros there is opaque, as the format says.
void takeSpareByteAsAlpha(const Bytes& bytes, const Layout& layout, Image& image) {
  bool anySet = false;
  for (int row = 0; row < layout.height && !anySet; ++row) {
    const std::uint64_t at = layout.pixelOffset + layout.stride * row;
    for (int x = 0; x < layout.width; ++x) {
      if (bytes.u8(at + 4ull * x + 3) != 0) {
        anySet = true;
        break;
      }
    }
  }
  if (!anySet) return;
  for (int row = 0; row < layout.height; ++row) {
    const std::uint64_t at = layout.pixelOffset + layout.stride * row;
    const int y = layout.topDown ? row : layout.height - 1 - row;
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * layout.width;
    for (int x = 0; x < layout.width; ++x) {
      out[x] = (out[x] & 0x00FFFFFFu) | (static_cast<std::uint32_t>(bytes.u8(at + 4ull * x + 3)) << 24);
    }
  }
}

// Run-length pixels (RLE8, RLE4), from the bottom row up. A pair of bytes is a
// run (count, then the index, or for 4 bits two indexes taking turns), or an
// escape: 0 ends the row, 1 ends the picture, 2 moves right and up by the next
// two bytes, 3 and more are that many indexes as they are, padded to an even
// number of bytes. Pixels no code reaches take palette entry 0; codes beyond
// the picture's edges write nothing; the end of the data ends the picture.
// Every step moves forward in the data or in the picture, so the work is
// bounded by the two.
void decodeRunLength(const Bytes& bytes, const Layout& layout, Image& image) {
  const bool four = layout.compression == kRle4;
  std::fill(image.pixels.begin(), image.pixels.end(), paletteColor(layout, 0));
  std::int64_t x = 0;
  std::int64_t row = 0;
  const auto put = [&](std::uint32_t index) {
    if (x < layout.width && row < layout.height) {
      const std::size_t y = static_cast<std::size_t>(layout.height - 1 - row);
      image.pixels[y * static_cast<std::size_t>(layout.width) + static_cast<std::size_t>(x)] =
          paletteColor(layout, index);
    }
    ++x;
  };
  std::uint64_t at = layout.pixelOffset;
  while (row < layout.height && bytes.holds(at, 2)) {
    const std::uint32_t count = bytes.u8(at);
    const std::uint32_t value = bytes.u8(at + 1);
    at += 2;
    if (count > 0) {
      // Only the part inside the row is written; the rest only moves on.
      const std::uint32_t inside =
          x >= layout.width ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(count, layout.width - x));
      for (std::uint32_t i = 0; i < inside; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 0xFu) : value);
      x += count - inside;
      continue;
    }
    if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (!bytes.holds(at, 2)) return;
      x += bytes.u8(at);
      row += bytes.u8(at + 1);
      at += 2;
    } else {
      const std::uint64_t length = four ? (value + 1) / 2 : value;
      for (std::uint32_t i = 0; i < value; ++i) {
        const std::uint64_t from = at + (four ? i / 2 : i);
        if (!bytes.holds(from, 1)) return;
        const std::uint32_t byte = bytes.u8(from);
        put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0xFu) : byte);
      }
      at += length + (length % 2);
    }
  }
}

bool sizeMatches(const Image& image) {
  return image.width > 0 && image.height > 0 && image.width <= kMaxBmpSide && image.height <= kMaxBmpSide &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

// File header and a plain info header for an uncompressed picture.
std::vector<std::uint8_t> headers(const Image& image, int bits, std::uint32_t paletteSize,
                                  std::uint32_t stride) {
  const std::uint32_t pixelOffset = static_cast<std::uint32_t>(kFileHeaderSize) + kInfoHeaderSize + paletteSize * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(image.height);
  std::vector<std::uint8_t> out;
  out.reserve(pixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  put32(out, pixelOffset + imageSize);
  put32(out, 0);
  put32(out, pixelOffset);
  put32(out, kInfoHeaderSize);
  put32(out, static_cast<std::uint32_t>(image.width));
  put32(out, static_cast<std::uint32_t>(image.height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, kRgb);
  put32(out, imageSize);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, paletteSize);
  put32(out, 0);
  return out;
}

}  // namespace

std::optional<Image> decodeBmp(std::span<const std::uint8_t> data, BmpAlpha alpha, BmpError* error) {
  const Bytes bytes(data);
  Layout layout;
  const BmpError result = readLayout(bytes, layout);
  if (error) *error = result;
  if (result != BmpError::None) return std::nullopt;

  Image image;
  image.width = layout.width;
  image.height = layout.height;
  image.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    decodeRunLength(bytes, layout, image);
    if (alpha == BmpAlpha::Keep) {
      for (std::uint32_t& pixel : image.pixels) pixel |= 0xFF000000u;
    }
    return image;
  }
  for (int row = 0; row < layout.height; ++row) {
    const int y = layout.topDown ? row : layout.height - 1 - row;
    decodeRow(bytes, layout.pixelOffset + layout.stride * row, layout, alpha,
              image.pixels.data() + static_cast<std::size_t>(y) * layout.width);
  }
  if (alpha == BmpAlpha::Keep && layout.bitsPerPixel == 32 && layout.compression == kRgb) {
    takeSpareByteAsAlpha(bytes, layout, image);
  }
  return image;
}

std::optional<Image> loadBmpFile(const std::string& path, BmpAlpha alpha, BmpError* error) {
  const auto refuse = [error](BmpError why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return refuse(BmpError::Unreadable);
  const std::uintmax_t size = std::filesystem::file_size(path, failure);
  if (failure) return refuse(BmpError::Unreadable);
  if (size > kMaxBmpFileBytes) return refuse(BmpError::TooLarge);

  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(BmpError::Unreadable);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank while being read is refused rather than decoded from
  // a partly filled buffer.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return refuse(BmpError::Unreadable);
  return decodeBmp(bytes, alpha, error);
}

std::vector<std::uint8_t> encodeBmp24(const Image& image) {
  if (!sizeMatches(image)) return {};
  const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out = headers(image, 24, 0, stride);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t color = image.at(x, y);
      out.push_back(static_cast<std::uint8_t>(color));
      out.push_back(static_cast<std::uint8_t>(color >> 8));
      out.push_back(static_cast<std::uint8_t>(color >> 16));
    }
    out.resize(out.size() + (stride - static_cast<std::uint32_t>(image.width) * 3), 0);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> encodeBmp4(const Image& image) {
  if (!sizeMatches(image)) return std::nullopt;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> indices(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t color = image.pixels[i] & 0x00FFFFFFu;
    auto found = std::find(palette.begin(), palette.end(), color);
    if (found == palette.end()) {
      if (palette.size() == 16) return std::nullopt;
      palette.push_back(color);
      found = palette.end() - 1;
    }
    indices[i] = static_cast<std::uint8_t>(found - palette.begin());
  }

  const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 4 + 31) / 32 * 4;
  std::vector<std::uint8_t> out = headers(image, 4, static_cast<std::uint32_t>(palette.size()), stride);
  for (const std::uint32_t color : palette) put32(out, color);
  for (int y = image.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    out.resize(rowStart + stride, 0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t index = indices[static_cast<std::size_t>(y) * image.width + x];
      out[rowStart + x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
  return out;
}

}  // namespace kistrel::platform
