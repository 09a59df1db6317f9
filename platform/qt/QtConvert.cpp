// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtConvert.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace kistrel::platform::qt {

namespace {

// Windows-1252 from 0x80 to 0x9F; elsewhere it is Latin-1. The five bytes it
// leaves open keep their own number.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// The whole text is tried as UTF-8 first, and a single bad sequence sends all of it through the
// Windows-1252 path, so the two readings never mix. Stateless makes a sequence cut off at the end
// count as an error too.
QString fromProgramText(std::string_view text) {
  const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  if (!utf8.hasError()) return decoded;
  QString windows;
  windows.reserve(static_cast<qsizetype>(text.size()));
  for (const char byte : text) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the table's range. As
    // unsigned, 0x80 takes entry 0 (U+20AC), while 0xE9 stays U+00E9.
    const auto code = static_cast<unsigned char>(byte);
    windows += QChar(code >= 0x80 && code < 0xA0 ? kWindows1252[code - 0x80] : char16_t{code});
  }
  return windows;
}

QString windowTitleText(std::string_view caption) {
  return fromProgramText(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

QString withoutAccessMarks(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') plain += '&';
      // Steps onto the character after the mark, so the second "&" of a pair cannot start a new
      // mark: "&&&x" gives "&x". A lone "&" at the end is dropped.
      ++i;
      if (i < text.size() && text[i] != '&') plain += text[i];
      continue;
    }
    plain += text[i];
  }
  return plain;
}

QString toolTipText(const QString& text) {
  const qsizetype tab = text.indexOf('\t');
  // "&Open\tCtrl+O" becomes "Open (Ctrl+O)"; the key label keeps any "&" it has.
  QString tip = withoutAccessMarks(tab < 0 ? text : text.left(tab));
  if (tab >= 0) tip += QStringLiteral(" (%1)").arg(text.mid(tab + 1));
  return tip;
}

std::string toProgramText(const QString& text) { return text.toUtf8().toStdString(); }

QString fromPath(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QImage toQImage(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return {};
  }
  // Decided once for the whole picture: as ARGB32, pixels with all top bytes zero would be fully
  // transparent, so those become RGB32 with the top byte set to 0xFF.
  const bool alpha =
      std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t pixel) { return (pixel >> 24) != 0; });
  QImage converted(image.width, image.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(converted.scanLine(y));
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.at(x, y);
      row[x] = alpha ? pixel : (0xFF000000u | pixel);
    }
  }
  return converted;
}

// Built from the width and height because QRect::right() is left + width - 1: left 10 and width 5
// must give 15, not 14.
Rect toRect(const QRect& rect) { return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }

QRect toQRect(const Rect& rect) { return {rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height())}; }

QImage toolbarStrip(const Image& strip) {
  constexpr QRgb kSilver = 0xFFC0C0C0u;
  // In ARGB32 an opaque silver pixel reads exactly 0xFFC0C0C0 and can be cleared to transparent. A
  // null strip has no rows and stays null.
  QImage image = toQImage(strip).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] == kSilver) row[x] = 0;
    }
  }
  return image;
}

}  // namespace kistrel::platform::qt
