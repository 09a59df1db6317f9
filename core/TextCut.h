// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace kistrel {

// The longest beginning of `text` that fits in `limit` bytes without ending
// inside a UTF-8 character: a cut through a character's bytes moves back to
// where that character starts, so that cut UTF-8 text stays valid UTF-8 and
// is shown as such. Text is 8-bit and may be in another character set too:
// bytes that do not form a UTF-8 character there are cut at the limit.
std::string_view cutToFit(std::string_view text, std::size_t limit);

}  // namespace kistrel
