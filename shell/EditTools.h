// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/CommandIds.h"

// The cell kinds the mouse draws in Edit mode. EditTool n is chosen by command
// 40030 + n (the Edit menu's tool items and the toolbar's check group) and
// writes its character into the cells painted.
namespace kistrel {

inline constexpr int kFirstEditTool = 1;  // Box
inline constexpr int kLastEditTool = 7;   // Wall

// The character tool 1..7 stores: box, box on destination, pusher, pusher on
// destination, destination, floor, wall. Any other value stores nothing (0).
constexpr char EditToolCharacter(int tool) {
  constexpr char kCharacters[] = {'$', '*', '@', '+', '.', ' ', '#'};
  if (tool < kFirstEditTool || tool > kLastEditTool) return 0;
  return kCharacters[tool - kFirstEditTool];
}

// The command (and toolbar button) that chooses tool 1..7.
constexpr int EditToolCommandNumber(int tool) { return command::EditBox - kFirstEditTool + tool; }

}  // namespace kistrel
