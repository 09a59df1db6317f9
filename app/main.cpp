#include "platform/qt/QtPlatform.h"
#include "shell/Program.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
  const std::string line = kistrel::CommandLineFromArguments(argc, argv);
  // Qt sees only the program's name: every argument belongs to the puzzle
  // path, even one that looks like a Qt option.
  int qtArgc = 1;
  kistrel::platform::QtPlatform desktop(qtArgc, argv);
  kistrel::Program program(desktop);
  return kistrel::RunProgram(program, line);
}
