// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandTable.h"

#include <algorithm>
#include <iterator>

#include "resources/CommandIds.h"
#include "shell/Commands.h"
#include "shell/ConvertCommand.h"
#include "shell/EditCommands.h"
#include "shell/HelpCommands.h"
#include "shell/ReplayCommands.h"
#include "shell/StepCommands.h"
#include "shell/TileCommands.h"
#include "shell/ToolsCommands.h"

namespace kistrel {

namespace {

using G = CommandGate;

// Maps command numbers to handlers and runs them. A number is looked up by binary search in one
// constant table, the entry's gate is held against the program's idle state, and the handler is
// then called with the program. Small adapters bring handlers that need a further argument, such
// as a direction or a tool number, to the one signature the table stores. The search relies on the
// table's order, which is checked at compile time.
void exitCommand(Program& program) { program.platform.postCloseRequest(); }

// A step command steps in the direction the step table gives it.
template <int Command>
void stepCommand(Program& program) {
  // The number is a template argument because the table holds plain function pointers, which
  // cannot carry a captured value; each instantiation is a function of its own with its number
  // built in.
  StepCommand(program, StepDirectionOf(Command));
}

// Sorted by number, so that lookup can search.
constexpr CommandEntry kCommands[] = {
    {command::Open, G::Idle, OpenPuzzle},
    {command::ReOpen, G::Idle, ReOpenPuzzle},
    {command::Close, G::Idle, ClosePuzzle},
    {command::Exit, G::Any, exitCommand},
    {command::HelpContents, G::Any, HelpContentsCommand},
    {command::About, G::Any, AboutCommand},
    {command::Restart, G::Idle, RestartCommand},
    {command::Redo, G::Idle, RedoCommand},
    {command::Undo, G::Idle, UndoCommand},
    {command::Up, G::Idle, stepCommand<command::Up>},
    {command::Down, G::Idle, stepCommand<command::Down>},
    {command::Left, G::Idle, stepCommand<command::Left>},
    {command::Right, G::Idle, stepCommand<command::Right>},
    {command::Next, G::Idle, NextPuzzle},
    {command::Last, G::Idle, LastPuzzle},
    {command::FastUndo, G::Idle, FastUndoCommand},
    {command::FastRedo, G::Idle, FastRedoCommand},
    {command::ModeGame, G::Idle, ModeGameCommand},
    {command::ModeReplay, G::Idle, ModeReplayCommand},
    {command::ModeEdit, G::Idle, ModeEditCommand},
    {command::ReplayByMove, G::Idle, [](Program& p) { ReplayCriterionCommand(p, 1); }},
    {command::ReplayByPush, G::Idle, [](Program& p) { ReplayCriterionCommand(p, 2); }},
    {command::ReplayByLine, G::Idle, [](Program& p) { ReplayCriterionCommand(p, 3); }},
    {command::ReplayByBox, G::Idle, [](Program& p) { ReplayCriterionCommand(p, 4); }},
    {command::EditBox, G::Any, [](Program& p) { EditToolCommand(p, 1); }},
    {command::EditBoxOnDestination, G::Any, [](Program& p) { EditToolCommand(p, 2); }},
    {command::EditPusher, G::Any, [](Program& p) { EditToolCommand(p, 3); }},
    {command::EditPusherOnDestination, G::Any, [](Program& p) { EditToolCommand(p, 4); }},
    {command::EditDestination, G::Any, [](Program& p) { EditToolCommand(p, 5); }},
    {command::EditFloor, G::Any, [](Program& p) { EditToolCommand(p, 6); }},
    {command::EditWall, G::Any, [](Program& p) { EditToolCommand(p, 7); }},
    {command::SaveAs, G::Any, SavePuzzleAs},
    {command::New, G::Idle, NewPuzzle},
    {command::EditTitle, G::Any, EditTitleCommand},
    {command::EditAuthor, G::Any, EditAuthorCommand},
    {command::Convert, G::Idle, ConvertCommand},
    {command::ChangeGraphics, G::Any, ChangeGraphicsCommand},
    {command::Tiles16, G::Any, Tiles16Command},
    {command::Tiles32, G::Any, Tiles32Command},
    {command::Hint, G::Idle, HintCommand},
    {command::Solve, G::Idle, SolveCommand},
    {command::ShowDeadSquares, G::Idle, ShowDeadSquaresCommand},
    {command::CopyPuzzle, G::Idle, CopyPuzzleCommand},
    {command::CopyMoves, G::Idle, CopyMovesCommand},
    {command::Paste, G::Idle, PasteCommand},
    {command::ZoomToWindow, G::Idle, ZoomToWindowCommand},
};

constexpr bool sortedByNumber() {
  for (std::size_t i = 1; i < std::size(kCommands); ++i) {
    // Equal neighbours fail as well as descending ones: of two entries with the same number, the
    // lookup would find only the first.
    if (kCommands[i - 1].command >= kCommands[i].command) return false;
  }
  return true;
}
// An entry added in the wrong place stops the build here; otherwise the binary search could miss
// commands at run time.
static_assert(sortedByNumber());

}  // namespace

const CommandEntry* FindCommand(int number) {
  const auto* end = std::end(kCommands);
  const auto* found = std::lower_bound(std::begin(kCommands), end, number,
                                       [](const CommandEntry& entry, int n) { return entry.command < n; });
  // lower_bound stops at the first entry not below the number, so an unassigned number such as
  // 40004 lands on the next higher command, and the comparison turns that into nullptr. The end is
  // tested first because a number above the whole table leaves no entry to read.
  return found != end && found->command == number ? found : nullptr;
}

void DispatchCommand(Program& program, int number) {
  const CommandEntry* entry = FindCommand(number);
  if (entry == nullptr) return;
  // A command that meets a closed gate is dropped, not queued: nothing here runs it later.
  if (entry->gate == CommandGate::Idle && !program.isIdle()) return;
  entry->handler(program);
}

}  // namespace kistrel
