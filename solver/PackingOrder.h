// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "solver/Level.h"

namespace kistrel::solver {

// The order in which a goal room's destinations can be filled through its
// door, worked out once before any search by going backwards from the room
// full: a box may leave when it can be pulled out to the door while the
// boxes still in the room stand where they are, and of those that can, the
// one with the shortest way out leaves first. Read backwards, the order of
// leaving is an order of filling in which every box finds its way in free:
// the boxes put in before it stand on destinations it need not pass, the
// ones after it are not there yet. Destinations no box can leave stay at the
// front in `fallback`'s order (farthest from the door first).
std::vector<std::int16_t> packingOrder(const Level& level, const Level::GoalRoom& room,
                                       const std::vector<std::int16_t>& fallback);

}  // namespace kistrel::solver
