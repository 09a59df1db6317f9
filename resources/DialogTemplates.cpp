// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/DialogTemplates.h"

#include <array>

namespace kistrel::resources {

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;

// Holds the program's five modal dialogs as compile-time tables and hands them out by reference.
// An array of controls lays out a dialog's contents, and a template joins it to a number, a
// caption, a size and the shared font. The title and author arrays come from one function. Labels
// and group boxes carry the number 0, several to a dialog, so they cannot be addressed by number.
// Reordering an array changes the tab order.
constexpr std::string_view kFont = "Verdana";
// Dialog units follow from the font, so another size here scales the positions and widths below,
// not just the text.
constexpr int kFontPoints = 10;

constexpr DialogControl kAboutControls[] = {
    {0, ControlKind::GroupBox, kProgramNameAndVersion, 7, 7, 175, 64},
    {0, ControlKind::Label, "By the Kistrel developers", 16, 25, 120, 10},
    {0, ControlKind::Label, kWebPage, 16, 41, 153, 10},
    {control::Ok, ControlKind::DefaultButton, "OK", 74, 54, 30, 12},
};

// The title and author dialogs differ only in the label and in where the
// field begins after it.
constexpr std::array<DialogControl, 5> editControls(std::string_view label, int labelWidth, int fieldX) {
  return {{
      {control::Field, ControlKind::Edit, "", fieldX, 19, 121, 12},
      {0, ControlKind::GroupBox, "Edit", 7, 7, 173, 50},
      {control::Ok, ControlKind::DefaultButton, "OK", 97, 39, 27, 10},
      {0, ControlKind::Label, label, 14, 21, labelWidth, 8},
      {control::EditCancel, ControlKind::Button, "Cancel", 134, 39, 27, 10},
  }};
}

// Both labels start at 14: "Title:" ends at 14 + 18 = 32, before its field at 35, and "Author:" at
// 14 + 26 = 40, before its field at 45.
constexpr auto kTitleControls = editControls("Title:", 18, 35);
constexpr auto kAuthorControls = editControls("Author:", 26, 45);

// Number 1002 is Browse here but Cancel in the title and author dialogs, so a control number has a
// meaning only together with its dialog.
constexpr DialogControl kConvertControls[] = {
    {control::Ok, ControlKind::DefaultButton, "Convert", 107, 85, 39, 11},
    {0, ControlKind::GroupBox, "Multiple ASCII puzzle file -> .XSB", 7, 7, 219, 96},
    {0, ControlKind::Label, "File to be converted:", 16, 18, 77, 10},
    {control::Field, ControlKind::Edit, "", 16, 31, 158, 12},
    {control::ConvertBrowse, ControlKind::Button, "Browse", 179, 30, 37, 13},
    {control::ConvertCancel, ControlKind::Button, "Cancel", 161, 85, 39, 10},
    {0, ControlKind::Label, "Author:", 18, 49, 28, 10},
    {control::ConvertAuthor, ControlKind::Edit, "", 48, 47, 97, 12},
    {0, ControlKind::Label, "Title:", 19, 65, 20, 9},
    {control::ConvertTitle, ControlKind::Edit, "", 48, 65, 96, 12},
};

constexpr DialogControl kGraphicsControls[] = {
    {control::Ok, ControlKind::DefaultButton, "OK", 47, 44, 32, 11},
    {control::GraphicsBrowse, ControlKind::Button, "Browse", 155, 20, 38, 11},
    {0, ControlKind::GroupBox, "Select Graphics File", 7, 7, 192, 65},
    {control::Field, ControlKind::Edit, "", 14, 20, 136, 12},
    {control::GraphicsCancel, ControlKind::Button, "Cancel", 98, 43, 37, 12},
};

constexpr DialogTemplate kAbout{dialog::About, "About", 187, 78, kFont, kFontPoints, kAboutControls};
constexpr DialogTemplate kTitle{dialog::Title, "Edit", 187, 66, kFont, kFontPoints, kTitleControls};
constexpr DialogTemplate kAuthor{dialog::Author, "Edit", 187, 66, kFont, kFontPoints, kAuthorControls};
constexpr DialogTemplate kConvert{dialog::Convert, "Convert", 233, 110, kFont, kFontPoints, kConvertControls};
constexpr DialogTemplate kGraphics{dialog::Graphics, "Change graphics", 206, 79, kFont, kFontPoints,
                                   kGraphicsControls};

}  // namespace

// The templates have static storage, so the references stay valid for the whole run.
const DialogTemplate& aboutDialog() { return kAbout; }
const DialogTemplate& titleDialog() { return kTitle; }
const DialogTemplate& authorDialog() { return kAuthor; }
const DialogTemplate& convertDialog() { return kConvert; }
const DialogTemplate& graphicsDialog() { return kGraphics; }

}  // namespace kistrel::resources
