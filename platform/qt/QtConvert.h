// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/UiTypes.h"

// Between the program's terms and Qt's: texts, pictures and rectangles.
namespace kistrel::platform::qt {

// The program keeps text as 8-bit bytes, as read from its files: shown as
// UTF-8 where they are valid UTF-8, otherwise byte by byte as Windows-1252,
// the 8-bit set such files come from, so no byte is ever dropped or replaced
// (the five bytes that set leaves open show as the control characters of
// their number).
QString fromProgramText(std::string_view text);
// A caption as Qt's windows take it: Qt reads "[*]" as the place of a
// modified mark, so every one is doubled to show as written.
QString windowTitleText(std::string_view caption);
// A menu text as a button's tip: the part before the key label, without the
// access-key marks ("&&" is one "&"), and the key label in brackets after.
QString toolTipText(const QString& menuText);
// A toolbar strip as the desktop's toolbar shows it: its silver (the button
// face it was drawn on) becomes the face of the buttons themselves.
QImage toolbarStrip(const Image& strip);
// The access-key marks taken out: "&x" is "x", "&&" is "&".
QString withoutAccessMarks(const QString& text);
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

// Our rectangles end just before their right and bottom edges, so the
// sizes carry over as they are; one of negative size becomes empty.
Rect toRect(const QRect& rect);
QRect toQRect(const Rect& rect);

}  // namespace kistrel::platform::qt
