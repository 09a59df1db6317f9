// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kistrel {

// Exit codes of kistrel-solve.
inline constexpr int kAllSolved = 0;
inline constexpr int kSomeNotSolved = 1;
inline constexpr int kBadUsage = 2;
inline constexpr int kFileError = 3;  // a puzzle or folder unreadable, a solution file or the output unwritable

// kistrel-solve [OPTION]... PATH... (SolveArguments.h reads the options).
//
// Each path is a puzzle file or a folder, whose .xsb files are taken in
// natural name order. One result per puzzle goes to `out` as soon as it is
// known, flushed: a line with the path, then "solved" with moves, pushes,
// seconds and states, or "not solved" and why (or the tab-separated record
// of --format tsv); with --print-moves the solution's letters follow. With
// --store a solution goes to the solution file beside the puzzle as a solve
// in the game would put it there. With --optimise the stored solution of
// that criterion (or a new one) is shortened within the same time limit.
//
// Usage errors, and paths that cannot be read with the system's reason, go
// to `err`. A write to `out` that fails ends the command with kFileError.
// With `progress`, a line on `err` shows a long search going on (the caller
// passes it when standard error is a terminal). The exit code is the worst
// that happened: kFileError over kSomeNotSolved over kAllSolved.
int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool progress);

}  // namespace kistrel
