// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace kistrel::platform {

// The names the desktop matches the program's windows with its menu entry
// by: the application's name (the class of each window, WM_CLASS on X11)
// and the menu entry's file name without ".desktop" (the application id
// on Wayland, and the entry's own hint on X11). Called before the first
// window, as early as the program likes: Qt keeps them until its
// application object exists.
void setDesktopIdentity(std::string_view applicationName, std::string_view desktopFileName);

}  // namespace kistrel::platform
