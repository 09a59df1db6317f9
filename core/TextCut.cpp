// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextCut.h"

namespace kistrel {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The number of bytes of the character a lead byte starts; 0 for a byte that
// starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string_view cutToFit(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Only a continuation byte right behind the cut can mean a character cut
  // in two; its lead lies at most three bytes before it.
  if (!isContinuation(byte(limit))) return text.substr(0, limit);
  for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
    const std::size_t start = limit - back;
    if (isContinuation(byte(start))) continue;
    const std::size_t length = sequenceLength(byte(start));
    if (length <= back || start + length > text.size()) break;
    for (std::size_t i = start + 1; i < start + length; ++i) {
      if (!isContinuation(byte(i))) return text.substr(0, limit);
    }
    return text.substr(0, start);
  }
  return text.substr(0, limit);
}

}  // namespace kistrel
