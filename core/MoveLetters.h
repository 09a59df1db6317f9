// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kistrel {

// Move letters: walks "u" "d" "l" "r", pushes "U" "D" "L" "R", and "f" for a
// step that was blocked and changed nothing.
inline constexpr char kBlocked = 'f';

inline bool isPushLetter(char c) { return c == 'U' || c == 'D' || c == 'L' || c == 'R'; }
inline bool isWalkLetter(char c) { return c == 'u' || c == 'd' || c == 'l' || c == 'r'; }
inline bool isMoveLetter(char c) { return isPushLetter(c) || isWalkLetter(c); }

}  // namespace kistrel
