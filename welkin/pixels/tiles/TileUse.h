// What the user of a tile tells the tile memory when it locks or unlocks it.
#pragma once

namespace Welkin {

// Whether the tile becomes the most recently used one, and so the last to be evicted.
enum class TileTouch { kNo, kYes };

// Whether its samples were written while it was locked.
enum class TileChange { kUnchanged, kChanged };

}  // namespace Welkin
