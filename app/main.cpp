// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <optional>
#include <string>

#include "platform/qt/QtDesktopIdentity.h"
#include "platform/qt/QtPlatform.h"
#include "shell/CommandLineOptions.h"
#include "shell/InstallLayout.h"
#include "shell/PlayerPuzzles.h"
#include "shell/Program.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
  std::string line = kistrel::CommandLineFromArguments(argc, argv);
  // --version and --help answer before Qt starts, so they need no display.
  if (const std::optional<std::string> text = kistrel::OptionText(line)) {
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Qt sees only the program's name: every argument belongs to the puzzle
  // path, even one that looks like a Qt option.
  int qtArgc = 1;
  // Its windows are the menu entry's, whatever name the command was started by.
  kistrel::platform::setDesktopIdentity(KISTREL_WINDOW_CLASS, KISTREL_APP_ID);
  kistrel::platform::QtPlatform desktop(qtArgc, argv);
  // Started at once, with no trial start in a child process first.
  desktop.setNoDisplayHandler(kistrel::EndStartWithoutDisplay);
  // The command a player types and the menu entry start the same way: an
  // installed game opens the player's own copy of the bundled puzzles.
  if (const std::optional<kistrel::InstallLayout> layout = kistrel::ReadInstallLayout(desktop.executablePath())) {
    line = kistrel::InstalledCommandLine(*layout, kistrel::CurrentUserEnvironment(), line);
  }
  kistrel::Program program(desktop);
  return kistrel::RunProgram(program, line);
}
