// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Program.h"

// The command handlers of the main window, one function per command. The
// command table calls them after its own gate (Idle for most commands); each
// handler checks the mode it acts in itself.
namespace kistrel {

// Navigation (Navigation.cpp)
void OpenPuzzle(Program& program);     // 40001
void ReOpenPuzzle(Program& program);   // 40002
void ClosePuzzle(Program& program);    // 40003
void NextPuzzle(Program& program);     // 40020
void LastPuzzle(Program& program);     // 40021
void SavePuzzleAs(Program& program);   // 40038
void NewPuzzle(Program& program);      // 40039

// Game commands (GameCommands.cpp)
void StepCommand(Program& program, char direction);  // 40011..40014, their directions in StepCommands.h
void UndoCommand(Program& program);      // 40010
void RedoCommand(Program& program);      // 40009
void RestartCommand(Program& program);   // 40008
void FastUndoCommand(Program& program);  // 40022
void FastRedoCommand(Program& program);  // 40023

// Modes (ModeCommands.cpp)
void ModeGameCommand(Program& program);    // 40024 (40025 Replay: shell/ReplayCommands.h)
void ModeEditCommand(Program& program);    // 40026

}  // namespace kistrel
