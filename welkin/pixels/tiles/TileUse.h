// The terms in which users of the tile memory ask for tiles, lock them and unlock them.
#pragma once

#include <cstdint>

namespace Welkin {

// Tiles come in size classes 0 to 15, of 256 bytes to 8 MiB.
inline constexpr int kTileClassCount = 16;

[[nodiscard]] constexpr uint64_t GetTileBytes(int sizeClass) {
    return uint64_t{256} << sizeClass;
}

// Whether the tile becomes the most recently used one, and so the last to be evicted.
enum class TileTouch { kNo, kYes };

// Whether its samples were written while it was locked.
enum class TileChange { kUnchanged, kChanged };

}  // namespace Welkin
