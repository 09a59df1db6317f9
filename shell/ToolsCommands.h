// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

// The Tools menu's commands. The command table calls them after its gate;
// each checks the modes it acts in itself.
namespace kistrel {

// The solver (SearchCommands.cpp)
void HintCommand(Program& program);   // 40047
void SolveCommand(Program& program);  // 40048

// The clipboard (ClipboardCommands.cpp)
void CopyPuzzleCommand(Program& program);  // 40050
void CopyMovesCommand(Program& program);   // 40051
void PasteCommand(Program& program);       // 40052

// The check items (ViewOptionCommands.cpp)
void ShowDeadSquaresCommand(Program& program);  // 40049
void ZoomToWindowCommand(Program& program);     // 40053

}  // namespace kistrel
