// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kistrel::solver {

// Exit codes of kistrel-solve.
inline constexpr int kAllSolved = 0;
inline constexpr int kSomeNotSolved = 1;
inline constexpr int kBadUsage = 2;

// kistrel-solve [--time-limit SECONDS] [--memory MB] [--threads N]
//               [--optimise moves|pushes] [--store] PATH...
//
// Each path is a puzzle file or a folder, whose .xsb files are taken in
// natural name order. One line per puzzle goes to `out`: the path, then
// "solved" with moves, pushes, seconds and states, or "not solved" and why.
// With --store a solution goes to the solution file beside the puzzle as a
// solve in the game would put it there. With --optimise the stored solution
// of that criterion (or a new one) is shortened within the time limit.
// Usage errors go to `err`. With `progress`, a line on `err` shows a long
// search going on (the caller passes it when standard error is a terminal).
int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool progress);

}  // namespace kistrel::solver
