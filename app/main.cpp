// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <optional>
#include <string>

#include "platform/qt/QtPlatform.h"
#include "shell/CommandLineOptions.h"
#include "shell/Program.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
  const std::string line = kistrel::CommandLineFromArguments(argc, argv);
  // --version and --help answer before Qt starts, so they need no display.
  if (const std::optional<std::string> text = kistrel::OptionText(line)) {
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Qt sees only the program's name: every argument belongs to the puzzle
  // path, even one that looks like a Qt option.
  int qtArgc = 1;
  kistrel::platform::QtPlatform desktop(qtArgc, argv);
  kistrel::Program program(desktop);
  return kistrel::RunProgram(program, line);
}
