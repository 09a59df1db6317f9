// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "platform/Image.h"
#include "platform/UiTypes.h"

// The resources the program carries inside itself, as tables the backends
// loop over: menu 103, accelerator table 109, the toolbar of bitmap 113 and
// the program icon 101.
namespace kistrel::resources {

inline constexpr int kIconId = 101;
inline constexpr int kMenuId = 103;
inline constexpr int kAcceleratorTableId = 109;
inline constexpr int kToolbarBitmapId = 113;

// Toolbar bitmap 113: a strip of 12 images of 16 x 16 pixels.
inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageCount = 12;
inline constexpr int kToolbarButtonCount = 15;

// Menu 103: the six popups, File to Help, in order.
std::span<const platform::MenuPopup> mainMenu();

// Accelerator table 109.
std::span<const platform::Accelerator> acceleratorTable();

// The Tools menu, which goes beyond menu 103.
const platform::MenuPopup& toolsMenu();

// The menu bar of the window: menu 103 with the Tools menu between Edit and
// Help.
std::span<const platform::MenuPopup> windowMenu();

// The keys of the window: table 109, then the Tools menu's keys.
std::span<const platform::Accelerator> windowAccelerators();

// The 15 toolbar buttons in order, separators included.
std::span<const platform::ToolbarButton> toolbarButtons();

// The decoded images. A picture that is missing from the build, or whose
// bytes do not decode, is an empty image (0 x 0): the program then runs with
// blank buttons or the desktop's default icon.
const platform::Image& toolbarImages();
const platform::Image& programIcon();       // icon 101, large
const platform::Image& programSmallIcon();  // icon 101, 16 x 16

}  // namespace kistrel::resources
