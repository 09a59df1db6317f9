// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bmp.h"
#include "support/TempFolder.h"

namespace kistrel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Row = std::vector<std::uint8_t>;

// A bitmap file put together field by field, so that a test can state a valid
// file or damage exactly one thing in it.
struct BmpFile {
  // The defaults describe an uncompressed 3 x 2 file of 24 bits with a 40-byte info header, so a
  // case sets only what differs. The header size picks the layout in bytes(): 12 is a core header,
  // 40 an info header with masks behind it, and above 40 the masks lie inside.
  std::uint32_t headerSize = 40;
  std::int32_t width = 3;
  std::int32_t height = 2;  // negative: rows stored top-down
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  // Inside a V2..V5 header, or after a 40-byte one.
  std::vector<std::uint32_t> masks;
  // 0x00RRGGBB; written as 3 bytes each after a core header, 4 otherwise.
  std::vector<std::uint32_t> palette;
  // Pixel rows top row first, without padding; each is padded to 4 bytes.
  std::vector<Row> rows;
  bool padLastRow = true;
  std::optional<std::uint32_t> pixelOffset;  // default: right after the palette
  bool fillToOffset = true;  // false: the pixels follow the tables whatever the offset says

  // Builds header, tables and pixels apart, because the pixel offset and file size written first
  // depend on their lengths. Nothing is checked for consistency, which is what lets a test state a
  // wrong field.
  Bytes bytes() const {
    Bytes header;
    const bool core = headerSize == 12;
    if (core) {
      // A core header holds its sides in 16 bits, so only the low half of width and height is
      // written.
      put16(header, static_cast<std::uint16_t>(width));
      put16(header, static_cast<std::uint16_t>(height));
      put16(header, planes);
      put16(header, bits);
    } else {
      put32(header, static_cast<std::uint32_t>(width));
      put32(header, static_cast<std::uint32_t>(height));
      put16(header, planes);
      put16(header, bits);
      put32(header, compression);
      put32(header, 0);
      put32(header, 2835);
      put32(header, 2835);
      put32(header, colorsUsed);
      put32(header, 0);
      if (headerSize > 40) {
        for (const std::uint32_t mask : masks) put32(header, mask);
      }
    }
    // Fills a long header with zeros and cuts a short one: at size 16 only width, height, planes
    // and bits remain. The size must be at least 4, or the subtraction wraps.
    header.resize(headerSize - 4, 0);  // the size field itself is written below

    Bytes tables;
    if (headerSize == 40) {
      for (const std::uint32_t mask : masks) put32(tables, mask);
    }
    // Lowest byte first gives blue, green, red, the order of a colour table on disk.
    for (const std::uint32_t color : palette) {
      tables.push_back(static_cast<std::uint8_t>(color));
      tables.push_back(static_cast<std::uint8_t>(color >> 8));
      tables.push_back(static_cast<std::uint8_t>(color >> 16));
      if (!core) tables.push_back(0);
    }

    Bytes pixels;
    std::vector<Row> stored = rows;
    // A positive height means that the bottom row is stored first, so the rows are turned over.
    // With a negative height they stay as given.
    if (height > 0) std::reverse(stored.begin(), stored.end());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      pixels.insert(pixels.end(), stored[i].begin(), stored[i].end());
      const bool last = i + 1 == stored.size();
      // Rounds up the whole buffer, not the single row, which works because every earlier row
      // already ended on a multiple of 4. Rows of 9 bytes bring it to 12, then from 21 to 24.
      if (!last || padLastRow) pixels.resize((pixels.size() + 3) / 4 * 4, 0);
    }

    // For file24() this is 14 + 40 + 0 = 54, and with 24 bytes of pixels the file has 78.
    const std::uint32_t natural = static_cast<std::uint32_t>(14 + headerSize + tables.size());
    const std::uint32_t offset = pixelOffset.value_or(natural);
    Bytes out{'B', 'M'};
    put32(out, static_cast<std::uint32_t>(natural + pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, headerSize);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), tables.begin(), tables.end());
    // Only an offset beyond the tables can add filler. A smaller one, such as 20, changes just the
    // field, and the pixels stay where they were.
    if (fillToOffset && offset > natural) out.resize(offset, 0xEE);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }

  static void put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  static void put32(Bytes& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value));
    put16(out, static_cast<std::uint16_t>(value >> 16));
  }
};

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

// Most cases show this 3 x 2 picture.
const std::vector<std::uint32_t> kPicture = {kRed, kGreen, kBlue, kWhite, kBlack, kGrey};
// Holds the colours of kPicture in another order, so that indexes 1, 2, 3 and 4, 0, 5 spell that
// picture. Entry 0 is black.
const std::vector<std::uint32_t> kPalette = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey};

Row bgr(std::initializer_list<std::uint32_t> colors) {
  Row row;
  for (const std::uint32_t c : colors) {
    row.push_back(static_cast<std::uint8_t>(c));
    row.push_back(static_cast<std::uint8_t>(c >> 8));
    row.push_back(static_cast<std::uint8_t>(c >> 16));
  }
  return row;
}

// The spare byte lands in the top 8 bits of the pixel, where an alpha mask of 0xFF000000 finds it.
Row bgrx(std::initializer_list<std::uint32_t> colors, std::uint8_t spare = 0) {
  Row row;
  for (const std::uint32_t c : colors) {
    row.push_back(static_cast<std::uint8_t>(c));
    row.push_back(static_cast<std::uint8_t>(c >> 8));
    row.push_back(static_cast<std::uint8_t>(c >> 16));
    row.push_back(spare);
  }
  return row;
}

// Takes raw pixel values, not colours, so a case can place bits to suit its own masks.
Row words16(std::initializer_list<std::uint16_t> values) {
  Row row;
  for (const std::uint16_t v : values) {
    row.push_back(static_cast<std::uint8_t>(v));
    row.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  return row;
}

Row words32(std::initializer_list<std::uint32_t> values) {
  Row row;
  for (const std::uint32_t v : values) {
    for (int shift = 0; shift < 32; shift += 8) row.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  return row;
}

// The undamaged base for the damaged cases as well, so a refusal there comes from the one change
// made to it.
BmpFile file24() {
  BmpFile f;
  f.rows = {bgr({kRed, kGreen, kBlue}), bgr({kWhite, kBlack, kGrey})};
  return f;
}

struct ValidCase {
  const char* name;
  BmpFile file;
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

std::vector<ValidCase> validCases() {
  std::vector<ValidCase> cases;
  // Takes the expected size from the file itself, with the sign of a top-down height removed. The
  // expected pixels are top row first, however the file stores them.
  const auto add = [&](const char* name, BmpFile f, std::vector<std::uint32_t> pixels = kPicture) {
    const int width = f.width;
    const int height = f.height < 0 ? -f.height : f.height;
    cases.push_back({name, std::move(f), width, height, std::move(pixels)});
  };

  {  // 10 pixels wide, so that the bits run into a second byte
    BmpFile f;
    f.bits = 1;
    f.width = 10;
    f.palette = {kBlue, kWhite};
    // The highest bit is the leftmost pixel: 1011 gives white, blue, white, white. Pixels 9 and 10
    // come from the top two bits of the second byte, and its other six bits are unused.
    f.rows = {{0b10110000, 0b01000000}, {0b00000000, 0b11000000}};
    add("1 bit, bottom-up", f,
        {kWhite, kBlue, kWhite, kWhite, kBlue, kBlue, kBlue, kBlue, kBlue, kWhite,  //
         kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kWhite, kWhite});
  }
  {
    BmpFile f;
    f.bits = 4;
    f.height = -2;
    f.palette = kPalette;
    // The high half of a byte is the left pixel: 0x12 and 0x30 give indexes 1, 2, 3, and the last
    // half byte is unused.
    f.rows = {{0x12, 0x30}, {0x40, 0x50}};
    add("4 bits, top-down", f);
  }
  {
    BmpFile f;
    f.bits = 8;
    f.colorsUsed = 4;
    f.palette = {kBlack, kRed, kGreen, kBlue};
    // Indexes 200 and 4 lie past the four entries of the table; 4 is the first one missing.
    f.rows = {{1, 2, 3}, {0, 200, 4}};
    add("8 bits, short palette: missing entries are black", f, {kRed, kGreen, kBlue, kBlack, kBlack, kBlack});
  }
  {
    BmpFile f;
    f.bits = 8;
    f.colorsUsed = 100000;
    f.palette = std::vector<std::uint32_t>(256, kGrey);
    f.palette[1] = kRed;
    // Index 255 shows that the last of the 256 entries is still read after the count is cut down.
    f.rows = {{1, 1, 1}, {255, 0, 1}};
    add("8 bits, colour count beyond 256 read as 256", f, {kRed, kRed, kRed, kGrey, kGrey, kRed});
  }
  {
    BmpFile f;
    f.bits = 16;
    // 0x4210 has 16 in each 5-bit field. Scaled from 0..31 to 0..255 that is 132, or 0x84, hence
    // the expected 0x848484 and not kGrey.
    f.rows = {words16({0x7C00, 0x03E0, 0x001F}), words16({0x7FFF, 0x0000, 0x4210})};
    add("16 bits 5-5-5", f, {kRed, kGreen, kBlue, kWhite, kBlack, 0x848484});
  }
  {
    BmpFile f;
    f.bits = 16;
    f.compression = 3;
    f.masks = {0xF800, 0x07E0, 0x001F};
    // In 0x8410 red and blue are 16 of 31, giving 0x84, but green has six bits and is 32 of 63,
    // giving 0x82.
    f.rows = {words16({0xF800, 0x07E0, 0x001F}), words16({0xFFFF, 0x0000, 0x8410})};
    add("16 bits 5-6-5 bit fields after an info header", f, {kRed, kGreen, kBlue, kWhite, kBlack, 0x848284});
  }
  add("24 bits, bottom-up, padded rows", file24());
  {
    BmpFile f = file24();
    f.height = -2;
    add("24 bits, top-down", f);
  }
  {
    BmpFile f = file24();
    // The file ends right after the 9 bytes of the last stored row, at 75 bytes instead of 78.
    f.padLastRow = false;
    add("24 bits, last row without padding", f);
  }
  {
    BmpFile f = file24();
    // Two entries of 4 bytes move the pixels from offset 54 to 62, so they are found only by
    // following the offset field.
    f.palette = {kRed, kRed};  // an optional colour table before the pixels
    add("24 bits with a colour table", f);
  }
  {
    BmpFile f;
    f.bits = 32;
    f.rows = {bgrx({kRed, kGreen, kBlue}), bgrx({kWhite, kBlack, kGrey})};
    add("32 bits", f);
  }
  {
    BmpFile f;
    f.bits = 32;
    f.compression = 3;
    // Red sits in the low byte here, the reverse of the plain 32-bit layout.
    f.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    f.rows = {words32({0xFF, 0xFF00, 0xFF0000}), words32({0xFFFFFF, 0, 0x808080})};
    add("32 bits, bit fields in another order", f);
  }
  {
    BmpFile f;
    f.headerSize = 108;
    f.bits = 32;
    f.compression = 3;
    // The fourth mask is alpha. The first pixel has it full and the others zero, yet all must come
    // out alike, since DecodesEveryFormat drops alpha.
    f.masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    f.rows = {words32({0xFF0000FF, 0x00FF0000, 0x0000FF00}), words32({0xFFFFFF00, 0, 0x80808000})};
    add("V4 header, masks inside the header", f);
  }
  {
    BmpFile f;
    f.headerSize = 124;
    f.bits = 16;
    f.compression = 3;
    f.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    // A 4-bit field of 8 out of 15 becomes 136, or 0x88.
    f.rows = {words16({0x0F00, 0x00F0, 0x000F}), words16({0x0FFF, 0x0000, 0x0888})};
    add("V5 header, 4-4-4 bit fields", f, {kRed, kGreen, kBlue, kWhite, kBlack, 0x888888});
  }
  {
    BmpFile f;
    f.headerSize = 124;
    f.bits = 32;
    // Were these masks applied, red and blue would change places in the result.
    f.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};  // ignored without bit fields
    f.rows = {bgrx({kRed, kGreen, kBlue}), bgrx({kWhite, kBlack, kGrey})};
    add("V5 header, uncompressed", f);
  }
  {
    BmpFile f;
    f.headerSize = 56;
    f.bits = 32;
    f.compression = 3;
    f.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    f.rows = {bgrx({kRed, kGreen, kBlue}, 0x10), bgrx({kWhite, kBlack, kGrey}, 0x10)};
    add("V3 header with an alpha mask", f);
  }
  {
    BmpFile f;
    f.headerSize = 12;
    f.bits = 8;
    // Core entries take 3 bytes, so the six of them fill 18 bytes and the pixels begin at 14 + 12
    // + 18 = 44. The header has no colour count, which leaves the offset to tell the length.
    f.palette = kPalette;  // the table ends where the pixels begin
    f.rows = {{1, 2, 3}, {4, 0, 5}};
    add("core header, 8 bits, table shorter than 256", f);
  }
  {
    BmpFile f = file24();
    f.headerSize = 12;
    add("core header, 24 bits", f);
  }
  {
    BmpFile f;
    f.headerSize = 64;
    f.bits = 4;
    f.palette = kPalette;
    f.rows = {{0x12, 0x30}, {0x40, 0x50}};
    add("OS/2 2.x header, 4 bits", f);
  }
  return cases;
}

TEST(Bmp, DecodesEveryFormat) {
  for (const ValidCase& c : validCases()) {
    SCOPED_TRACE(c.name);
    // Starts from a wrong value, so the test also shows that success writes None.
    BmpError error = BmpError::TooLarge;
    const auto image = decodeBmp(c.file.bytes(), BmpAlpha::Drop, &error);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(error, BmpError::None);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->pixels, c.pixels);
  }
}

// Cutting a file short never reads past the cut: the prefix is refused, or,
// where only the padding of the last row is gone, decodes to the same picture.
TEST(Bmp, PrefixesAreRefusedOrWhole) {
  for (const ValidCase& c : validCases()) {
    SCOPED_TRACE(c.name);
    const Bytes whole = c.file.bytes();
    const auto full = decodeBmp(whole);
    ASSERT_TRUE(full.has_value());
    // Stops one short of the whole file. For file24() the lengths 75 to 77 lack only padding and
    // may decode; any refusal is accepted, whatever its error.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      if (const auto image = decodeBmp(prefix)) {
        EXPECT_EQ(image->pixels, full->pixels) << length;
      }
    }
  }
}

// Every header byte set to the values that most often break a reader; the
// sanitizer builds catch a read outside the data.
TEST(Bmp, DamagedHeadersNeverReadOutside) {
  for (const ValidCase& c : validCases()) {
    SCOPED_TRACE(c.name);
    const Bytes whole = c.file.bytes();
    // Covers the 14-byte file header, the largest info header used here and 64 bytes of what
    // follows, or the whole file if it is shorter.
    const std::size_t headerEnd = std::min<std::size_t>(whole.size(), 14 + 124 + 64);
    for (std::size_t at = 0; at < headerEnd; ++at) {
      for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        Bytes damaged = whole;
        damaged[at] = value;
        if (const auto image = decodeBmp(damaged, BmpAlpha::Keep)) {
          ASSERT_GT(image->width, 0);
          ASSERT_GT(image->height, 0);
          // Damage may still leave a decodable file, so only the shape is checked: sides above
          // zero and exactly one pixel for each place. The cast widens the product before it can
          // overflow an int.
          ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
        }
      }
    }
  }
}

// Holds finished bytes rather than a BmpFile, because some damage is done after the file is put
// together.
struct DamagedCase {
  const char* name;
  Bytes bytes;
  BmpError error;
};

std::vector<DamagedCase> damagedCases() {
  std::vector<DamagedCase> cases;
  const auto add = [&](const char* name, const BmpFile& f, BmpError error) {
    cases.push_back({name, f.bytes(), error});
  };
  const auto addBytes = [&](const char* name, Bytes bytes, BmpError error) {
    cases.push_back({name, std::move(bytes), error});
  };
  // Each call changes a fresh file24(), so no damage carries over from one case to the next.
  const auto with = [](auto change) {
    BmpFile f = file24();
    change(f);
    return f;
  };
  // Leaves the masks empty for the case to fill in; the pixels are zero because the masks are to
  // be refused first.
  const auto bitFields16 = [](BmpFile& f) {
    f.bits = 16;
    f.compression = 3;
    f.rows = {words16({0, 0, 0}), words16({0, 0, 0})};
  };

  addBytes("empty", {}, BmpError::NotBmp);
  // Two right bytes are enough to count as a bitmap, so what is missing after them is Truncated
  // and not NotBmp.
  addBytes("signature only", {'B', 'M'}, BmpError::Truncated);
  {
    Bytes b = file24().bytes();
    b[0] = 'P';
    addBytes("wrong signature", b, BmpError::NotBmp);
  }
  {
    const Bytes whole = file24().bytes();
    addBytes("ends inside the info header", Bytes(whole.begin(), whole.begin() + 30), BmpError::Truncated);
  }
  add("header size 41", with([](BmpFile& f) { f.headerSize = 41; }), BmpError::BadHeader);
  add("header size 8", with([](BmpFile& f) { f.headerSize = 8; }), BmpError::BadHeader);
  {
    Bytes b = file24().bytes();
    // Bytes 14 and 15 are the low half of the header size, so this reads as 0x1000. The error is
    // Truncated, unlike the BadHeader for size 41, which does fit the file.
    b[14] = 0x00;
    b[15] = 0x10;  // 4096 bytes of header in a file of a hundred
    addBytes("header larger than the file", b, BmpError::Truncated);
  }
  add("width 0", with([](BmpFile& f) { f.width = 0; }), BmpError::BadHeader);
  add("negative width", with([](BmpFile& f) { f.width = -3; }), BmpError::BadHeader);
  add("height 0", with([](BmpFile& f) { f.height = 0; }), BmpError::BadHeader);
  add("planes 2", with([](BmpFile& f) { f.planes = 2; }), BmpError::BadHeader);
  add("3 bits per pixel", with([](BmpFile& f) { f.bits = 3; }), BmpError::BadHeader);
  add("2 bits per pixel", with([](BmpFile& f) { f.bits = 2; }), BmpError::Unsupported);
  // Run-length kind 1 belongs to 8 bits and kind 2 to 4 bits; this case and the next cross them.
  add("8-bit runs at 4 bits", with([](BmpFile& f) { f.bits = 4; f.compression = 1; f.palette = kPalette; }),
      BmpError::BadHeader);
  add("4-bit runs at 8 bits", with([](BmpFile& f) { f.bits = 8; f.compression = 2; f.palette = kPalette; }),
      BmpError::BadHeader);
  add("runs stored top-down",
      with([](BmpFile& f) { f.bits = 8; f.compression = 1; f.palette = kPalette; f.height = -2; }),
      BmpError::BadHeader);
  add("PNG inside", with([](BmpFile& f) { f.bits = 0; f.compression = 5; }), BmpError::Unsupported);
  add("unknown compression", with([](BmpFile& f) { f.compression = 99; }), BmpError::BadHeader);
  add("bit fields at 24 bits", with([](BmpFile& f) { f.compression = 3; f.masks = {0xFF0000, 0xFF00, 0xFF}; }),
      BmpError::BadHeader);
  {
    BmpFile f = with(bitFields16);
    // Leaves 54 + 8 = 62 bytes, which end where the blue mask would start.
    f.masks = {0xF800, 0x07E0};  // the blue mask and the pixels are missing
    f.rows.clear();
    Bytes b = f.bytes();
    addBytes("masks cut off", b, BmpError::Truncated);
  }
  // The red mask comes to 0xF100, with bits 9 to 11 missing between bit 8 and bits 12 to 15.
  add("mask with a gap", with([&](BmpFile& f) { bitFields16(f); f.masks = {0xF000 | 0x0100, 0x07E0, 0x001F}; }),
      BmpError::BadHeader);
  add("mask wider than the pixel",
      with([&](BmpFile& f) { bitFields16(f); f.masks = {0x1F0000, 0x07E0, 0x001F}; }), BmpError::BadHeader);
  add("no colour masks", with([&](BmpFile& f) { bitFields16(f); f.masks = {0, 0, 0}; }), BmpError::BadHeader);
  add("width 16385", with([](BmpFile& f) { f.width = 16385; }), BmpError::TooLarge);
  add("height -16385", with([](BmpFile& f) { f.height = -16385; }), BmpError::TooLarge);
  // Each side alone is within the limit of 16384 that the two cases above step over, but at 4
  // bytes a pixel the picture takes 1 GiB.
  add("16384 x 16384 is more than 256 MiB",
      with([](BmpFile& f) { f.width = 16384; f.height = 16384; }), BmpError::TooLarge);
  // Its positive counterpart does not fit in an int32, so the height cannot simply be negated
  // before the limit is tested.
  add("height of the int32 minimum", with([](BmpFile& f) { f.height = INT32_MIN; }), BmpError::TooLarge);
  add("largest int32 sides", with([](BmpFile& f) { f.width = INT32_MAX; f.height = INT32_MAX; }),
      BmpError::TooLarge);
  // At 4 bytes a pixel this is exactly 256 MiB, which is still allowed, so the missing pixels are
  // what gets reported.
  add("8192 x 8192 without the pixels", with([](BmpFile& f) { f.width = 8192; f.height = 8192; }),
      BmpError::Truncated);
  add("pixel offset past the end", with([](BmpFile& f) { f.pixelOffset = 100000; f.fillToOffset = false; }), BmpError::Truncated);
  add("pixel offset inside the header", with([](BmpFile& f) { f.pixelOffset = 20; }), BmpError::BadHeader);
  // Adding the 24 bytes of pixels in 32 bits would wrap round to 8, which looks like a place
  // inside the file.
  add("wrapping pixel offset", with([](BmpFile& f) { f.pixelOffset = 0xFFFFFFF0u; f.fillToOffset = false; }), BmpError::Truncated);
  {
    Bytes b = file24().bytes();
    // Leaves 74 bytes, one fewer than the valid case whose last row has no padding.
    b.resize(b.size() - 4);  // the last row's padding and one byte of its last pixel
    addBytes("last pixel row one byte short", b, BmpError::Truncated);
  }
  // The pixels start right behind the header at 54, so there is no room for even one entry.
  add("paletted file without a palette", with([](BmpFile& f) { f.bits = 8; f.rows = {{0, 0, 0}, {0, 0, 0}}; }),
      BmpError::BadHeader);
  add("core header at 16 bits", with([](BmpFile& f) { f.headerSize = 12; f.bits = 16; }), BmpError::BadHeader);
  add("OS/2 header with compression 3", with([](BmpFile& f) { f.headerSize = 64; f.compression = 3; }),
      BmpError::Unsupported);
  add("OS/2 header with top-down rows", with([](BmpFile& f) { f.headerSize = 16; f.height = -2; }),
      BmpError::BadHeader);
  return cases;
}

// Run-length pixels: the stream, and the picture it gives (top row first,
// as palette indexes of kPalette).
struct RunLengthCase {
  const char* name;
  std::uint16_t bits;
  Row stream;
  std::vector<std::vector<int>> picture;
};

TEST(Bmp, DecodesRunLengthPixels) {
  // A pair is a count and a value. A count of 0 is an escape: 0 0 ends the row, 0 1 ends the
  // picture, 0 2 moves right and up by the next two bytes, and 0 with 3 or more copies that many
  // indexes, padded to an even number of bytes. Rows run from the bottom, so in the first case 3 1
  // fills the lower row with entry 1, and 2 2 1 3 makes the upper one 2, 2, 3.
  const RunLengthCase cases[] = {
      {"8-bit runs, row by row", 8, {3, 1, 0, 0, 2, 2, 1, 3, 0, 1}, {{2, 2, 3}, {1, 1, 1}}},
      {"8-bit indexes as they are, padded", 8, {0, 3, 4, 5, 1, 0, 0, 0, 0, 3, 2, 2, 2, 0, 0, 1},
       {{2, 2, 2}, {4, 5, 1}}},
      {"a move right and up leaves entry 0", 8, {1, 1, 0, 2, 1, 1, 1, 3, 0, 1}, {{0, 0, 3}, {1, 0, 0}}},
      {"a run past the edge is cut there", 8, {9, 4, 0, 0, 1, 2, 0, 1}, {{2, 0, 0}, {4, 4, 4}}},
      {"the end of the data ends the picture", 8, {2, 5}, {{0, 0, 0}, {5, 5, 0}}},
      {"4-bit runs take turns", 4, {3, 0x12, 0, 0, 3, 0x34, 0, 1}, {{3, 4, 3}, {1, 2, 1}}},
      {"4-bit indexes as they are", 4, {0, 3, 0x45, 0x10, 0, 0, 0, 1}, {{0, 0, 0}, {4, 5, 1}}},
  };
  for (const RunLengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFile f;
    f.bits = c.bits;
    f.compression = c.bits == 8 ? 1 : 2;
    f.palette = kPalette;
    // The stream goes in as a single row, so turning the rows over leaves it alone and only zero
    // padding is added at its end. Width and height stay 3 and 2.
    f.rows = {c.stream};
    BmpError error = BmpError::None;
    const std::optional<Image> image = decodeBmp(f.bytes(), BmpAlpha::Drop, &error);
    ASSERT_TRUE(image.has_value()) << static_cast<int>(error);
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image->at(x, y), kPalette[static_cast<std::size_t>(c.picture[y][x])]) << x << "," << y;
      }
    }
  }
}

TEST(Bmp, RefusesDamagedFiles) {
  for (const DamagedCase& c : damagedCases()) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so an error left from the one before cannot pass for this one.
    BmpError error = BmpError::None;
    EXPECT_FALSE(decodeBmp(c.bytes, BmpAlpha::Drop, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(Bmp, AlphaIsKeptOnlyWhenAsked) {
  BmpFile masked;
  masked.headerSize = 124;
  masked.bits = 32;
  masked.compression = 3;
  masked.width = 2;
  masked.height = 1;
  masked.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  masked.rows = {words32({0x80FF0000, 0x00000000})};
  EXPECT_EQ(decodeBmp(masked.bytes(), BmpAlpha::Keep)->pixels, (std::vector<std::uint32_t>{0x80FF0000, 0}));
  EXPECT_EQ(decodeBmp(masked.bytes(), BmpAlpha::Drop)->pixels, (std::vector<std::uint32_t>{0xFF0000, 0}));

  BmpFile spare = masked;
  // Without bit fields the masks no longer count, and the spare byte decides. One pixel with 0x80
  // there is enough for all spare bytes to be taken as alpha, so the second pixel stays fully
  // transparent.
  spare.compression = 0;
  EXPECT_EQ(decodeBmp(spare.bytes(), BmpAlpha::Keep)->pixels, (std::vector<std::uint32_t>{0x80FF0000, 0}))
      << "a plain 32-bit file that uses its spare byte";
  spare.rows = {words32({0x00FF0000, 0x00000000})};
  EXPECT_EQ(decodeBmp(spare.bytes(), BmpAlpha::Keep)->pixels,
            (std::vector<std::uint32_t>{0xFFFF0000, 0xFF000000}))
      << "spare bytes all zero: opaque";
  // A 24-bit file has no alpha to keep, so its pixels come out opaque.
  EXPECT_EQ(decodeBmp(file24().bytes(), BmpAlpha::Keep)->pixels.front(), 0xFFFF0000u);
}

TEST(Bmp, EncodersRoundTrip) {
  Image image;
  image.width = 5;  // odd, so that both encoders pad their rows
  image.height = 3;
  // Gives 15 different colours, which fit the 16 entries of a 4-bit palette.
  for (int i = 0; i < 15; ++i) image.pixels.push_back(static_cast<std::uint32_t>(i * 0x0B1C2D) & 0xFFFFFF);

  const Bytes wide = encodeBmp24(image);
  // Byte 28 is the low byte of the bits per pixel: 14 bytes of file header and 14 into the info
  // header.
  EXPECT_EQ(wide[28], 24);
  EXPECT_EQ(decodeBmp(wide)->pixels, image.pixels);

  const auto paletted = encodeBmp4(image);
  ASSERT_TRUE(paletted.has_value());
  EXPECT_EQ((*paletted)[28], 4);
  EXPECT_EQ(decodeBmp(*paletted)->pixels, image.pixels);

  // One colour more than 4 bits can index, so encodeBmp4 must refuse rather than merge colours.
  image.width = 17;
  image.height = 1;
  image.pixels.clear();
  for (std::uint32_t i = 0; i < 17; ++i) image.pixels.push_back(i * 0x010101);
  EXPECT_FALSE(encodeBmp4(image).has_value()) << "17 colours";

  // 17 x 2 needs 34 pixels and there are 17. The encoders report this differently: encodeBmp24
  // with no bytes, encodeBmp4 with no value.
  image.height = 2;  // no longer matches the pixels
  EXPECT_TRUE(encodeBmp24(image).empty());
  EXPECT_FALSE(encodeBmp4(image).has_value());
}

TEST(Bmp, LoadsFilesAndRefusesWhatIsNotOne) {
  const test_support::TempFolder folder;
  const Bytes bytes = file24().bytes();
  const std::string path = folder.write("tiles.bmp", std::string(bytes.begin(), bytes.end()));
  const auto image = loadBmpFile(path);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->pixels, kPicture);

  BmpError error = BmpError::None;
  EXPECT_FALSE(loadBmpFile(folder.file("missing.bmp"), BmpAlpha::Drop, &error).has_value());
  EXPECT_EQ(error, BmpError::Unreadable);
  // A folder exists under its path but cannot be read as a file, and gives the same error as a
  // missing one.
  EXPECT_FALSE(loadBmpFile(folder.path().string(), BmpAlpha::Drop, &error).has_value());
  EXPECT_EQ(error, BmpError::Unreadable);
  EXPECT_FALSE(loadBmpFile(folder.write("text.bmp", "not a picture"), BmpAlpha::Drop, &error).has_value());
  EXPECT_EQ(error, BmpError::NotBmp);

  // A file past the size limit is refused before anything is read: a valid
  // start followed by a hole, so the test costs no disk space.
  const std::string huge = folder.write("huge.bmp", std::string(bytes.begin(), bytes.end()));
  // One byte past the limit, the smallest size that must be refused. The start is a valid bitmap,
  // so the content gives no other reason.
  std::filesystem::resize_file(huge, kMaxBmpFileBytes + 1);
  EXPECT_FALSE(loadBmpFile(huge, BmpAlpha::Drop, &error).has_value());
  EXPECT_EQ(error, BmpError::TooLarge);
}

}  // namespace
}  // namespace kistrel::platform
