// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/Image.h"

namespace kistrel {

// The picture every cell is drawn from. Shared ownership: a walk that took the
// bitmap keeps drawing with it even after the tile commands replaced it.
using TileBitmap = std::shared_ptr<const platform::Image>;

inline constexpr int kTileCount = 25;

// Tile indexes of the strip.
namespace tile {
inline constexpr int WallFill = 16;
inline constexpr int Pusher = 17;
inline constexpr int PusherOnDestination = 18;
inline constexpr int Box = 19;
inline constexpr int BoxOnDestination = 20;
inline constexpr int Floor = 21;
inline constexpr int Destination = 22;
inline constexpr int SelectedBox = 23;
inline constexpr int SelectedBoxOnDestination = 24;
}  // namespace tile

// Tile size from the bitmap: width / 25 and the whole height. A missing
// bitmap, or one narrower than 25 pixels, has no usable size.
struct TileGeometry {
  int width = 0;
  int height = 0;
  bool usable() const { return width >= 1 && height >= 1; }
  friend bool operator==(const TileGeometry&, const TileGeometry&) = default;
};
TileGeometry tileGeometry(const TileBitmap& bitmap);
// The same for a picture at hand; one whose pixels do not cover its stated
// size has no usable size either.
TileGeometry tileGeometry(const platform::Image& bitmap);

// The wall piece (0..15) that joins towards the neighbouring walls.
int wallPieceIndex(bool up, bool down, bool left, bool right);

// The executable's folder (the path cut after its last separator) with a
// file name appended; the whole path when it holds no separator.
std::string fileBesideExecutable(std::string_view executablePath, std::string_view name);

// The one current tile bitmap. Safe to read from a walking thread while the
// user-interface thread replaces it.
class TileSet {
 public:
  // Reads a BMP file at its own size and makes it current; on failure the
  // current bitmap becomes absent (the previous one is not kept).
  bool load(const std::string& path);
  // Makes the file current only when it decodes to a strip with a usable
  // tile size; otherwise the current bitmap stays as it is.
  bool loadIfUsable(const std::string& path);
  TileBitmap bitmap() const;
  void clear();

 private:
  void install(TileBitmap bitmap);

  mutable std::mutex mutex_;
  TileBitmap bitmap_;
};

}  // namespace kistrel
