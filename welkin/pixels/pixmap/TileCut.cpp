/*
 * Cuts a stretch of one axis at tile edges, and gives the edge of a part by arithmetic instead of
 * a stored list.
 */
#include "welkin/pixels/pixmap/TileCut.h"

#include <algorithm>

namespace Welkin {

// Extent 10, offset 3 and tile size 4 give parts of 1, 4, 4 and 1.
TileCut TileCut::Make(int extent, int offsetInTile, int tileSize) {
    TileCut cut{.extent = std::max(extent, 0), .tileSize = tileSize};
    if (cut.extent > 0) {
        cut.firstSize = std::min(extent, tileSize - offsetInTile);
        cut.count = cut.GetIndex(extent - 1) + 1;
        cut.lastSize = cut.count > 1 ? extent - cut.GetEdge(cut.count - 1) : 0;
    }
    return cut;
}

int TileCut::GetEdge(int index) const {
    if (index == 0) {
        return 0;
    }
    return index == count ? extent : firstSize + (index - 1) * tileSize;
}

}  // namespace Welkin
