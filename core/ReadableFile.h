// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kistrel {

// Whether the path names a plain file that can be opened for reading. A
// folder, a pipe or a device is no file to read a puzzle, picture or
// collection from.
bool isReadableFile(const std::string& path);

}  // namespace kistrel
