// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "shell/Program.h"

// The Help menu. Neither command looks at the mode or the input state.
namespace kistrel {

inline constexpr std::string_view kHelpFileName = "readme.txt";

// 40006: readme.txt from the executable's folder (and nowhere else), opened
// with the desktop's program for text; "Can not find readme.txt." when it is
// not there. A desktop with no such program says nothing.
void HelpContentsCommand(Program& program);
// 40007: the About box (dialog 104), until it is closed.
void AboutCommand(Program& program);

}  // namespace kistrel
