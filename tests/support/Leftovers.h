// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/FileReplacement.h"

namespace kistrel::test_support {

// A process id no process has: Linux gives none above 2^22.
inline constexpr unsigned long kGoneProcess = 0x7FFFFFF0ul;

// The temporary file a write of `target` killed midway leaves behind.
inline std::string leftoverTemporaryOf(const std::string& target) {
  return temporaryPathFor(target, kGoneProcess, 7);
}

}  // namespace kistrel::test_support
