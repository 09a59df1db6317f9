// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// Plain descriptions of what the program shows: the backends build their
// widgets by looping over these tables, and report input in these terms.
namespace kistrel::platform {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- keyboard -------------------------------------------------------------

enum class KeyCode { Other, Letter, Up, Down, Left, Right, Backspace, Enter, Escape, F7, F8, F4, F5, F6 };

struct Key {
  KeyCode code = KeyCode::Other;
  char letter = 0;  // upper-case 'A'..'Z' for KeyCode::Letter
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  friend bool operator==(const Key&, const Key&) = default;
};

struct Accelerator {
  KeyCode code;
  char letter;  // for KeyCode::Letter
  bool ctrl;
  int command;
  bool shift = false;

  // The same key with Ctrl and Shift as given and without Alt; a letter in
  // either case.
  bool matches(const Key& key) const {
    if (key.code != code || key.ctrl != ctrl || key.shift != shift || key.alt) return false;
    if (code != KeyCode::Letter) return true;
    const char typed = (key.letter >= 'a' && key.letter <= 'z') ? static_cast<char>(key.letter - 'a' + 'A') : key.letter;
    return typed == letter;
  }
};

// ---- mouse ----------------------------------------------------------------

struct MouseState {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool shift = false;
  bool ctrl = false;
};

// ---- menu -----------------------------------------------------------------

// An item's text marks its access key with "&" and carries its key label
// after a tab ("&Open...\tCtrl + O"). Command 0 is a separator.
struct MenuItem {
  int command;
  std::string_view text;
  bool isSeparator() const { return command == 0; }
};

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
};

// ---- toolbar --------------------------------------------------------------

enum class ToolbarButtonKind { Separator, Push, CheckGroup };

struct ToolbarButton {
  ToolbarButtonKind kind;
  int image;    // index into the button image strip
  int command;  // 0 for a separator
};

// ---- message boxes and file dialogs ---------------------------------------

enum class MessageIcon { None, Information, Exclamation, Stop };
enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

// What opening a file with the desktop's default program came to.
enum class OpenOutcome {
  Opened,
  NotFound,   // there is no such file
  NotOpened,  // the file is there, but no program took it
};

struct FileFilter {
  std::string_view text;     // "Crateon Puzzles (*.xsb)"
  std::string_view pattern;  // "*.xsb"
};

struct FileDialogOptions {
  std::span<const FileFilter> filters;  // the first one is selected
  std::string_view defaultExtension;    // added to a name typed without one
  bool mustExist = false;               // Open: only existing files
  bool askBeforeOverwrite = false;      // Save: confirm replacing a file
  bool pathMustExist = false;           // Save: only existing folders
};

// ---- modal dialogs --------------------------------------------------------

enum class ControlKind { Label, Edit, GroupBox, Button, DefaultButton };

// Positions and sizes in dialog units: a quarter of the font's average
// character width horizontally, an eighth of its height vertically.
struct DialogControl {
  int id;  // 0 for controls the procedure never addresses
  ControlKind kind;
  std::string_view text;
  int x, y, width, height;
};

struct DialogTemplate {
  int id;  // 104, 111, ...
  std::string_view caption;
  int width, height;  // dialog units
  std::string_view fontName;
  int fontPoints;
  std::span<const DialogControl> controls;  // in tab order

  // The button Enter presses: the default one, or the desktop's OK number,
  // 1, in a dialog without one.
  int defaultButton() const {
    for (const DialogControl& control : controls) {
      if (control.kind == ControlKind::DefaultButton) return control.id;
    }
    return 1;
  }
};

}  // namespace kistrel::platform
