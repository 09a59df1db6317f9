// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the main window's commands and of its child windows. Menu
// items, accelerator keys, toolbar buttons and the program itself all speak
// to the main window in these numbers.
namespace kistrel::command {

inline constexpr int Open = 40001;
inline constexpr int ReOpen = 40002;
inline constexpr int Close = 40003;
inline constexpr int Unassigned40004 = 40004;  // Ctrl+M: does nothing
inline constexpr int Exit = 40005;
inline constexpr int HelpContents = 40006;
inline constexpr int About = 40007;
inline constexpr int Restart = 40008;
inline constexpr int Redo = 40009;
inline constexpr int Undo = 40010;
inline constexpr int Up = 40011;
inline constexpr int Down = 40012;
inline constexpr int Left = 40013;
inline constexpr int Right = 40014;
inline constexpr int Next = 40020;
inline constexpr int Last = 40021;
inline constexpr int FastUndo = 40022;
inline constexpr int FastRedo = 40023;
inline constexpr int ModeGame = 40024;
inline constexpr int ModeReplay = 40025;
inline constexpr int ModeEdit = 40026;
inline constexpr int ReplayByMove = 40027;
inline constexpr int ReplayByPush = 40028;
inline constexpr int ReplayByLine = 40029;
inline constexpr int ReplayByBox = 40030;
inline constexpr int EditBox = 40031;
inline constexpr int EditBoxOnDestination = 40032;
inline constexpr int EditPusher = 40033;
inline constexpr int EditPusherOnDestination = 40034;
inline constexpr int EditDestination = 40035;
inline constexpr int EditFloor = 40036;
inline constexpr int EditWall = 40037;
inline constexpr int SaveAs = 40038;
inline constexpr int New = 40039;
inline constexpr int EditTitle = 40040;
inline constexpr int EditAuthor = 40041;
inline constexpr int Convert = 40043;
inline constexpr int ChangeGraphics = 40044;
inline constexpr int Tiles16 = 40045;
inline constexpr int Tiles32 = 40046;

// The Tools menu, numbered on from menu 103's last item.
inline constexpr int Hint = 40047;
inline constexpr int Solve = 40048;
inline constexpr int ShowDeadSquares = 40049;
inline constexpr int CopyPuzzle = 40050;
inline constexpr int CopyMoves = 40051;
inline constexpr int Paste = 40052;
inline constexpr int ZoomToWindow = 40053;

}  // namespace kistrel::command

namespace kistrel::child {

inline constexpr int StatusBar = 102;
inline constexpr int Toolbar = 106;
inline constexpr int BoardView = 107;

}  // namespace kistrel::child
