// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// Freeze deadlock: a box that can move along neither axis, because on each
// axis a wall, a box that is frozen itself, or dead squares on both sides
// hold it, stays where it is for good. A frozen group with a box off its
// destination can never be solved.
//
// `occupied` marks the cells holding boxes; it is used as scratch during the
// test and is as before when the test returns.
bool isFreezeDeadlock(const Level& level, std::vector<std::uint8_t>& occupied, int box);

}  // namespace kistrel::solver
