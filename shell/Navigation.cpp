#include "shell/Commands.h"

namespace kistrel {

void OpenPuzzle(Program&) {}
void ReOpenPuzzle(Program&) {}
void ClosePuzzle(Program&) {}
void NextPuzzle(Program&) {}
void LastPuzzle(Program&) {}
void SavePuzzleAs(Program&) {}
void NewPuzzle(Program&) {}

}  // namespace kistrel
