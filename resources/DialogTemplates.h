// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/UiTypes.h"
#include "resources/Version.h"  // the name, version and web page the About box shows

// The program's modal dialogs as data: controls by number, text, position and
// size in dialog units, in tab order. Each has a caption bar with a close box
// and a modal frame, in Verdana at 10 points (or the desktop's sans-serif
// font where Verdana is missing).
namespace kistrel::resources {

namespace dialog {
inline constexpr int About = 104;
inline constexpr int Title = 111;
inline constexpr int Author = 112;
inline constexpr int Convert = 114;
inline constexpr int Graphics = 115;
}  // namespace dialog

// Control numbers the dialog procedures address.
namespace control {
inline constexpr int Ok = 1;                // the default button of every dialog ("Convert" in 114)
inline constexpr int Field = 1001;          // the edit field: title, author or a file's path
inline constexpr int EditCancel = 1002;     // Cancel of 111 and 112
inline constexpr int ConvertBrowse = 1002;  // Browse of 114
inline constexpr int ConvertCancel = 1003;
inline constexpr int ConvertAuthor = 1004;
inline constexpr int ConvertTitle = 1005;
inline constexpr int GraphicsBrowse = 1006;
inline constexpr int GraphicsCancel = 1007;
}  // namespace control


const platform::DialogTemplate& aboutDialog();   // 104
const platform::DialogTemplate& titleDialog();   // 111
const platform::DialogTemplate& authorDialog();  // 112
const platform::DialogTemplate& convertDialog(); // 114
const platform::DialogTemplate& graphicsDialog();  // 115

}  // namespace kistrel::resources
