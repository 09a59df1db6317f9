// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kistrel::platform {

// Whether the running program may create files in a folder: it is a folder
// and the program's effective user may write and enter it. A folder on a
// read-only file system answers no, even for the superuser.
bool canCreateFilesIn(const std::string& folder);

}  // namespace kistrel::platform
