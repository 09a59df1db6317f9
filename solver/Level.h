// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Board.h"

namespace kistrel::solver {

// Directions in the order of the pusher's sides: up, down, left, right. The
// opposite of direction d is d ^ 1.
inline constexpr int kDirections = 4;
inline constexpr char kWalkLetter[kDirections] = {'u', 'd', 'l', 'r'};
inline constexpr char kPushLetter[kDirections] = {'U', 'D', 'L', 'R'};

// Pushes that a box needs when it can never reach the destination.
inline constexpr std::uint16_t kUnreachable = 0xFFFF;

// What the analysis of a board found before any search.
enum class LevelStatus {
  Ready,       // a legal puzzle with boxes to bring home
  Illegal,     // checkLegal refused the board; see the level's legality
  NoSolution,  // a box or destination lies where the pusher can never come
};

// A puzzle as the searches see it: the cells the pusher can ever stand on
// (every non-wall cell it can reach with the boxes thought away), numbered
// 0..cellCount-1 in row-major order, with their neighbours, the destinations
// among them and the start position. Cells outside that area count as walls;
// a box already home outside it is dropped with its destination.
//
// Built once per puzzle, read-only afterwards, so searches on several threads
// share one level.
struct Level {
  LevelStatus status = LevelStatus::Ready;
  LegalityResult legality = LegalityResult::Legal;

  int cellCount = 0;
  std::vector<Position> position;                    // cell -> board cell
  std::array<std::int16_t, kBoardSize * kBoardSize> cellAt{};  // board index -> cell, -1 outside
  std::vector<std::array<std::int16_t, kDirections>> next;     // neighbour cell, -1 for a wall
  std::vector<std::uint8_t> isGoal;
  std::vector<std::int16_t> goals;
  std::vector<std::int16_t> startBoxes;  // ascending
  std::int16_t startPusher = -1;

  // Dead squares: cells from which a box alone on the board cannot reach any
  // destination, found by pulling a box back from every destination.
  std::vector<std::uint8_t> dead;
  // distance[cell * goals.size() + goal]: the fewest pushes that bring a box
  // alone on the board from the cell to that destination, the pusher free to
  // start on any side; kUnreachable when it cannot get there. By cell, since
  // the matching bound reads a box's distances to every destination in turn.
  std::vector<std::uint16_t> distance;

  // Zobrist keys of a box on each cell and of the pusher's region, named by
  // its first cell.
  std::vector<std::uint64_t> boxKey;
  std::vector<std::uint64_t> pusherKey;
  // The key of a set of boxes, the same in every search of the level, so
  // that one search can find another's positions.
  std::uint64_t boxesKey(std::span<const std::int16_t> boxes) const {
    std::uint64_t key = 0;
    for (const std::int16_t cell : boxes) key ^= boxKey[cell];
    return key;
  }

  // Goal rooms: parts of the area with two or more destinations that a
  // single door cell joins to the rest. A box pushed through the door into
  // a room whose boxes all stand on destinations goes straight on to the
  // room's next free destination in the fill order (the packing order of
  // PackingOrder.h), when a way for it is free.
  struct GoalRoom {
    std::int16_t door = -1;       // the cell outside the room that leads in
    std::int16_t first = -1;      // the room's cell beyond the door
    std::uint8_t direction = 0;   // from door to first
    std::vector<std::uint8_t> inside;     // per cell: part of the room
    std::vector<std::int16_t> fillOrder;  // the room's destinations
  };
  std::vector<GoalRoom> goalRooms;
  std::vector<std::int16_t> roomByDoor;  // cell -> goal room whose door it is, or -1

  std::uint16_t goalDistance(int goalIndex, int cell) const {
    return distance[static_cast<std::size_t>(cell) * goals.size() + goalIndex];
  }
  bool wallAt(int cell, int direction) const { return next[cell][direction] < 0; }
};

// Reads the board: legality first (checkLegal), then the pusher's area, the
// dead squares and the distance tables.
Level analyseLevel(const Board& board);

}  // namespace kistrel::solver
