// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/TileSet.h"

#include <array>
#include <utility>

#include "core/Paths.h"
#include "platform/Bmp.h"

namespace kistrel {

namespace {

// One row of the wall piece table: which neighbours are walls, and the piece
// that joins towards them. The pieces are numbered by shape (lone, ends,
// straights, corners, T pieces, cross), not by any bit pattern, so the rows
// are kept exactly as the artwork numbers them.
struct WallPieceRow {
  bool up, down, left, right;
  int piece;
};

constexpr WallPieceRow kWallPieces[16] = {
    // up    down   left   right
    {false, false, false, false, 0},  // lone wall
    {true, false, false, false, 1},   // ends
    {false, true, false, false, 2},
    {false, false, true, false, 3},
    {false, false, false, true, 4},
    {true, true, false, false, 5},  // straights
    {false, false, true, true, 6},
    {false, true, true, false, 7},  // corners
    {false, true, false, true, 8},
    {true, false, false, true, 9},
    {true, false, true, false, 10},
    {true, false, true, true, 11},  // T pieces
    {false, true, true, true, 12},
    {true, true, true, false, 13},
    {true, true, false, true, 14},
    {true, true, true, true, 15},  // cross
};

constexpr int neighbourKey(bool up, bool down, bool left, bool right) {
  return (up ? 8 : 0) | (down ? 4 : 0) | (left ? 2 : 0) | (right ? 1 : 0);
}

// The table above, indexed by neighbour combination for the painter's inner
// loop.
constexpr std::array<int, 16> buildWallPieceLookup() {
  std::array<int, 16> lookup{};
  for (const WallPieceRow& row : kWallPieces) lookup[neighbourKey(row.up, row.down, row.left, row.right)] = row.piece;
  return lookup;
}

constexpr std::array<int, 16> kWallPieceLookup = buildWallPieceLookup();

constexpr bool everyCombinationOnce() {
  std::array<bool, 16> seen{};
  for (const WallPieceRow& row : kWallPieces) {
    const int key = neighbourKey(row.up, row.down, row.left, row.right);
    if (seen[key]) return false;
    seen[key] = true;
  }
  return true;
}
static_assert(everyCombinationOnce());

}  // namespace

TileGeometry tileGeometry(const platform::Image& bitmap) {
  // A picture whose pixel store does not cover its stated size cannot be
  // copied from safely; it has no usable tiles at all.
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  if (bitmap.pixels.size() / static_cast<std::size_t>(bitmap.width) < static_cast<std::size_t>(bitmap.height))
    return {};
  return {bitmap.width / kTileCount, bitmap.height};
}

TileGeometry tileGeometry(const TileBitmap& bitmap) {
  if (!bitmap) return {};
  return tileGeometry(*bitmap);
}

int wallPieceIndex(bool up, bool down, bool left, bool right) {
  return kWallPieceLookup[neighbourKey(up, down, left, right)];
}

std::string fileBesideExecutable(std::string_view executablePath, std::string_view name) {
  const std::string_view folder = folderPartOf(executablePath);
  // No separator: the name goes after the whole path.
  std::string path(folder.empty() ? executablePath : folder);
  path += name;
  return path;
}

namespace {

// Decoded before any lock is taken: a walk reading the current bitmap never
// waits for a file.
TileBitmap decode(const std::string& path) {
  if (auto image = platform::loadBmpFile(path)) return std::make_shared<const platform::Image>(std::move(*image));
  return nullptr;
}

}  // namespace

void TileSet::install(TileBitmap bitmap) {
  TileBitmap previous;
  {
    std::lock_guard lock(mutex_);
    previous = std::exchange(bitmap_, std::move(bitmap));
  }
  // A walk that still holds the old bitmap keeps it alive; otherwise it goes
  // here, outside the lock.
}

bool TileSet::load(const std::string& path) {
  TileBitmap loaded = decode(path);
  const bool ok = loaded != nullptr;
  install(std::move(loaded));
  return ok;
}

bool TileSet::loadIfUsable(const std::string& path) {
  TileBitmap loaded = decode(path);
  if (!loaded || !tileGeometry(*loaded).usable()) return false;
  install(std::move(loaded));
  return true;
}

TileBitmap TileSet::bitmap() const {
  std::lock_guard lock(mutex_);
  return bitmap_;
}

void TileSet::clear() {
  TileBitmap previous;
  std::lock_guard lock(mutex_);
  previous = std::exchange(bitmap_, nullptr);
}

}  // namespace kistrel
