/*
 * Drives the scaler over a grid of square tiles laid on the destination rectangle. Setting the
 * pixmaps stores the pointers and plane ranges and then calls SetMapping, which validates the
 * rectangles, builds the tables, lays out the grid and sets the target to the number of sub-blocks
 * in a tile. The inherited Run and Step protocols then reach AdvanceTile, which resamples one
 * sub-block per level. Both pixmaps must outlive the work, as only their addresses are kept.
 */
#include "welkin/pixels/process/CPixmapScaler.h"

namespace Welkin {
namespace {

constexpr int kTileSide = 128;

// SetMapping relies on this to turn away a detached scaler as well, whose pixmap pointers are
// null.
bool Holds(const CPixmap* pixmap, const CIntRect& rect) {
    return pixmap != nullptr && !rect.IsEmpty() && pixmap->GetBounds().Contains(rect);
}

}  // namespace

CPixmapScaler::CPixmapScaler(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                             const CIntRect& sourceRect, ScaleDepth depth, PlaneRange destinationPlanes,
                             PlaneRange sourcePlanes)
    : CPixScaler(depth) {
    SetPixmaps(destination, source, destinationRect, sourceRect, destinationPlanes, sourcePlanes);
}

CPixmapScaler::CPixmapScaler(CPixmap& destination, const CPixmap& source, ScaleDepth depth,
                             PlaneRange destinationPlanes, PlaneRange sourcePlanes)
    : CPixScaler(depth) {
    SetPixmapsWhole(destination, source, destinationPlanes, sourcePlanes);
}

void CPixmapScaler::SetPixmaps(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                               const CIntRect& sourceRect, PlaneRange destinationPlanes, PlaneRange sourcePlanes) {
    // Stored before the mapping is set, because SetMapping checks the rectangles against these
    // pixmaps.
    destination_ = &destination;
    source_ = &source;
    destinationPlanes_ = destinationPlanes;
    sourcePlanes_ = sourcePlanes;
    SetMapping(destinationRect, sourceRect);
}

void CPixmapScaler::SetPixmapsWhole(CPixmap& destination, const CPixmap& source, PlaneRange destinationPlanes,
                                    PlaneRange sourcePlanes) {
    SetPixmaps(destination, source, destination.GetBounds(), source.GetBounds(), destinationPlanes, sourcePlanes);
}

void CPixmapScaler::Detach() {
    destination_ = nullptr;
    source_ = nullptr;
    destinationPlanes_ = {};
    sourcePlanes_ = {};
    Reset();
}

void CPixmapScaler::SetMapping(const CIntRect& destination, const CIntRect& source) {
    if (!Holds(destination_, destination) || !Holds(source_, source)) {
        Reset();
        return;
    }
    CPixScaler::SetMapping(destination, source);
    try {
        // Runs even when the base found the mapping unchanged; laying out the grid again is what
        // puts the levels back to 0.
        SetupWithTileSize(destination, kTileSide, kTileSide);
    } catch (...) {
        Reset();
        throw;
    }
    // Counted after the mapping is in place, since the count comes from its rectangles. Scaling
    // 1000 by 600 down to 250 by 300 cuts a tile 4 across and 2 down, a target of 8.
    const CIntPoint subBlocks = CountSubBlocks();
    SetTarget(static_cast<uint32_t>(subBlocks.x * subBlocks.y));
}

void CPixmapScaler::Reset() {
    // With a target of 0, AdvanceTile finds no tile below it and so never touches the pixmaps.
    SetTarget(0);
    CPixScaler::Reset();
}

bool CPixmapScaler::AdvanceTile(int column, int row, uint32_t& counter, Upstream upstream,
                                const ProgressProc& progress) {
    if (GetTileLevel(column, row) >= GetTarget()) {
        return true;
    }
    // The block depends on the present level, so it is resampled before the base raises that
    // level. An empty block, as in a tile cut short by the edge, still counts as a step, which
    // lets such a tile reach the common target.
    if (const CIntRect block = GetNextSubBlock(column, row); !block.IsEmpty()) {
        ResampleRect(*destination_, *source_, block, DestToSourceRect(block), destinationPlanes_.first,
                     destinationPlanes_.count, sourcePlanes_.first, sourcePlanes_.count);
    }
    return CPixScaler::AdvanceTile(column, row, counter, upstream, progress);
}

void ScalePixmapRect(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                     const CIntRect& sourceRect, ScaleDepth depth, int destinationFirstPlane, int destinationPlaneCount,
                     int sourceFirstPlane, int sourcePlaneCount) {
    CPixmapScaler scaler(destination, source, destinationRect, sourceRect, depth,
                         {destinationFirstPlane, destinationPlaneCount}, {sourceFirstPlane, sourcePlaneCount});
    scaler.FinishTiles(scaler.GetAllTiles());
}

void ScalePixmap(CPixmap& destination, const CPixmap& source, ScaleDepth depth, int destinationFirstPlane,
                 int destinationPlaneCount, int sourceFirstPlane, int sourcePlaneCount) {
    ScalePixmapRect(destination, source, destination.GetBounds(), source.GetBounds(), depth, destinationFirstPlane,
                    destinationPlaneCount, sourceFirstPlane, sourcePlaneCount);
}

}  // namespace Welkin
