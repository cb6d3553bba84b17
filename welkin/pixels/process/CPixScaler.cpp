/*
 * Holds a mapping between two rectangles as a pair of axis tables and resamples parts of the
 * destination through them. SetMapping builds the tables and records the rectangles, and the other
 * methods read that shared state, so it has to come first. ResampleRect checks its arguments,
 * opens row access to both pixmaps and hands the layouts and tables to ResamplePlanes. A subclass
 * works through a tile by resampling what GetNextSubBlock returns for the present level and then
 * raising that level.
 */
#include "welkin/pixels/process/CPixScaler.h"

#include "welkin/pixels/process/PixmapRectAccess.h"
#include "welkin/pixels/process/PlaneResampler.h"

namespace Welkin {
namespace {

constexpr int kMaxSubBlocks = 128;

// Shrinking 700 to 100 gives 8, since 100, 200 and 400 fall short of 700 and 800 does not; an
// enlargement stays at 1. The product is 64 bits wide because 64 times a large extent can overflow
// an int.
int CountAxisSubBlocks(int destinationExtent, int sourceExtent) {
    int count = 1;
    while (count < kMaxSubBlocks && int64_t{count} * destinationExtent < sourceExtent) {
        count *= 2;
    }
    return count;
}

}  // namespace

void CPixScaler::SetMapping(const CIntRect& destination, const CIntRect& source) {
    if (destination == destinationRect_ && source == sourceRect_) {
        return;
    }
    if (destination.IsEmpty() || source.IsEmpty()) {
        Reset();
        return;
    }
    try {
        horizontal_ = ScaleAxis(destination.left, destination.Width(), source.left, source.Width());
        vertical_ = ScaleAxis(destination.top, destination.Height(), source.top, source.Height());
    } catch (...) {
        Reset();
        throw;
    }
    // Recorded only once both tables exist, so the shortcut at the top cannot match rectangles
    // whose tables failed to build.
    destinationRect_ = destination;
    sourceRect_ = source;
}

CIntRect CPixScaler::DestToSourceRect(const CIntRect& destinationRect) const {
    return {horizontal_.GetFirstSource(destinationRect.left), vertical_.GetFirstSource(destinationRect.top),
            horizontal_.GetLastSource(destinationRect.right - 1) + 1,
            vertical_.GetLastSource(destinationRect.bottom - 1) + 1};
}

// The weight tables reach only over the mapping, and the routines read the source from its rectangle's corner for as
// far as the tables say, at the depth they were chosen for.
bool CPixScaler::CanResample(const CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                             const CIntRect& sourceRect) const {
    const int bits = ScaleDepthBits(depth_);
    if (bits == 0 || destination.GetDepth() != bits || source.GetDepth() != bits) {
        return false;
    }
    if (destinationRect.IsEmpty() || !destinationRect_.Contains(destinationRect)) {
        return false;
    }
    // Comes after the checks above because the tables can be asked only about a non-empty part of
    // the mapping.
    const CIntRect needed = DestToSourceRect(destinationRect);
    return sourceRect.TopLeft() == needed.TopLeft() && sourceRect.Contains(needed);
}

void CPixScaler::ResampleRect(CPixmap& destination, const CPixmap& source, const CIntRect& destinationRect,
                              const CIntRect& sourceRect, int destinationFirstPlane, int destinationPlaneCount,
                              int sourceFirstPlane, int sourcePlaneCount) const {
    if (!CanResample(destination, source, destinationRect, sourceRect)) {
        return;
    }
    PixmapRectAccess out(destination, destinationRect, destinationFirstPlane, destinationPlaneCount);
    const PixmapRectAccess in(source, sourceRect, sourceFirstPlane, sourcePlaneCount);
    switch (depth_) {
        case ScaleDepth::k8Bit: ResamplePlanes<uint8_t>(out.GetLayout(), in.GetLayout(), horizontal_, vertical_); break;
        case ScaleDepth::k16Bit:
            ResamplePlanes<uint16_t>(out.GetLayout(), in.GetLayout(), horizontal_, vertical_);
            break;
        case ScaleDepth::kFloat: ResamplePlanes<float>(out.GetLayout(), in.GetLayout(), horizontal_, vertical_); break;
        case ScaleDepth::kNone: break;
    }
    // Flush writes back only a buffer that has been marked. It is called here because the
    // destructor would swallow a failure.
    out.MarkDirty();
    out.Flush();
}

// Clearing the rectangles with the tables makes SetMapping rebuild when the same non-empty mapping
// is set again.
void CPixScaler::Reset() {
    CPixProcess::Reset();
    destinationRect_ = {};
    sourceRect_ = {};
    horizontal_ = {};
    vertical_ = {};
}

CIntPoint CPixScaler::CountSubBlocks() const {
    return {CountAxisSubBlocks(destinationRect_.Width(), sourceRect_.Width()),
            CountAxisSubBlocks(destinationRect_.Height(), sourceRect_.Height())};
}

// Sizes round up: a tile that is smaller than its count of sub-blocks must still be covered.
CIntRect CPixScaler::GetNextSubBlock(int column, int row) const {
    // Levels go through the sub-blocks row by row. With a 128 by 128 tile cut 4 across and 2 down,
    // blocks are 32 by 64, and level 5 gives column 1, row 1, at offset (32, 64).
    const CIntPoint counts = CountSubBlocks();
    const int width = (GetTileWidth() + counts.x - 1) / counts.x;
    const int height = (GetTileHeight() + counts.y - 1) / counts.y;
    const auto level = static_cast<int>(GetTileLevel(column, row));
    const CIntRect tile = GetTileRect(column, row);
    const int left = tile.left + level % counts.x * width;
    const int top = tile.top + level / counts.x * height;
    return CIntRect{left, top, left + width, top + height}.Intersection(tile);
}

}  // namespace Welkin
