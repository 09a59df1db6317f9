// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "solver/Optimiser.h"
#include "solver/Solver.h"

namespace kistrel {

// How the result of each puzzle is written.
enum class ResultFormat {
  Text,  // "PATH: solved, 12 moves, 3 pushes, 0.01 s, 40 states" for a person
  Tsv,   // PATH, result, moves, pushes, seconds, states, separated by tabs, for scripts
};

// What a kistrel-solve command line asks for.
struct SolveSettings {
  double seconds = solver::kDefaultSeconds;
  std::size_t memoryMB = solver::kDefaultMemoryMB;
  int threads = 0;  // 0: one per core, up to 4
  std::optional<solver::OptimiseCriterion> optimise;
  bool store = false;
  bool fewestPushes = false;
  bool printMoves = false;
  ResultFormat format = ResultFormat::Text;
  std::vector<std::string> paths;
};

// What the command line comes to: a text to show and leave (help or
// version), a mistake to report, or settings to run.
struct ParsedArguments {
  enum class Kind { Run, Help, Version, Mistake } kind = Kind::Run;
  std::string mistake;  // for Mistake: what is wrong, without the program's name
  SolveSettings settings;
};

// Reads the arguments (without the program's name) as getopt_long does:
// options and paths in any order, "--" ends the options, so that a puzzle
// named "-x.xsb" can be given after it; "--name=value" and "--name value"
// alike, and any unique beginning of an option's name. --help and --version
// count wherever they stand before "--", whatever else is wrong.
ParsedArguments ParseSolveArguments(const std::vector<std::string>& arguments);

// The usage text of --help, ending in a line feed.
const char* SolveUsage();

}  // namespace kistrel
