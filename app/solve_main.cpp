// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/SolveCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The progress line is for a person watching, not for a file or a pipe.
  const bool progress = isatty(STDERR_FILENO) == 1;
  return kistrel::RunSolveCommand(arguments, std::cout, std::cerr, progress);
}
