#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Image.h"

// Between the program's terms and Qt's: texts and pictures.
namespace kistrel::platform::qt {

// The program keeps text as 8-bit bytes, as read from its files: shown as
// UTF-8 where they are valid UTF-8, otherwise byte by byte as Latin-1, so no
// byte is ever dropped or replaced.
QString fromProgramText(std::string_view text);
// What the user typed, as bytes for the program: UTF-8, the form the texts
// are shown in again.
std::string toProgramText(const QString& text);

// Paths go through the file system's own encoding.
QString fromPath(const std::string& path);
std::string toPath(const QString& path);

// A picture whose size does not match its pixels gives a null image. Pixels
// carry alpha when any of them has a top byte (the program icon); otherwise
// they are opaque.
QImage toQImage(const Image& image);

}  // namespace kistrel::platform::qt
