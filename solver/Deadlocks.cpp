// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/Deadlocks.h"

namespace kistrel::solver {

namespace {

// Cells marked here count as walls while the test runs: the boxes that the
// recursion has already assumed to be fixed.
constexpr std::uint8_t kBox = 1;
constexpr std::uint8_t kFixed = 2;

struct Freeze {
  const Level& level;
  std::vector<std::uint8_t>& occupied;

  bool blocks(int cell) const { return cell < 0 || occupied[cell] == kFixed; }

  // Whether the box on the cell can never move again, with the boxes marked
  // fixed taken as walls; offGoal gains whether a box of the frozen group
  // stands off its destination.
  bool frozen(int box, bool& offGoal) {
    occupied[box] = kFixed;
    bool groupOffGoal = !level.isGoal[box];
    const bool result = axisBlocked(box, 0, 1, groupOffGoal) && axisBlocked(box, 2, 3, groupOffGoal);
    occupied[box] = kBox;
    if (result) offGoal = offGoal || groupOffGoal;
    return result;
  }

  bool axisBlocked(int box, int d1, int d2, bool& offGoal) {
    const int a = level.next[box][d1], b = level.next[box][d2];
    if (blocks(a) || blocks(b)) return true;
    if (level.dead[a] && level.dead[b]) return true;
    for (const int side : {a, b}) {
      bool sideOffGoal = false;
      if (occupied[side] == kBox && frozen(side, sideOffGoal)) {
        offGoal = offGoal || sideOffGoal;
        return true;
      }
    }
    return false;
  }
};

}  // namespace

bool isFreezeDeadlock(const Level& level, std::vector<std::uint8_t>& occupied, int box) {
  Freeze test{level, occupied};
  bool offGoal = false;
  return test.frozen(box, offGoal) && offGoal;
}

}  // namespace kistrel::solver
