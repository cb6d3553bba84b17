// How a tiling cuts a stretch of one axis: a first part up to the next tile edge, whole tiles, and a last part.
#pragma once

namespace Welkin {

struct TileCut {
    int extent = 0;
    int tileSize = 0;
    int count = 0;
    int firstSize = 0;
    // 0 with a single part.
    int lastSize = 0;

    // The stretch begins `offsetInTile` (0 to tileSize - 1) into a tile.
    [[nodiscard]] static TileCut Make(int extent, int offsetInTile, int tileSize);

    // Where a part starts, counted from the start of the stretch; for `count`, where the last one ends.
    [[nodiscard]] int GetEdge(int index) const;
    // The part that holds an offset inside the stretch.
    [[nodiscard]] int GetIndex(int offset) const {
        return offset < firstSize ? 0 : (offset - firstSize) / tileSize + 1;
    }
    // Different tile sizes can still give the same parts, as long as none is a whole tile in the middle.
    [[nodiscard]] bool HasSameParts(const TileCut& other) const {
        return extent == other.extent && count == other.count && firstSize == other.firstSize &&
               lastSize == other.lastSize;
    }
};

}  // namespace Welkin
