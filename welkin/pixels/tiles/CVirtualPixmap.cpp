#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace Welkin {
namespace {

// A tile of class 0 holds 2^11 bits.
constexpr int kLog2SmallestTileBits = 11;
// Code 0 stands for tiles of 2^6 samples a side.
constexpr int kLog2SmallestCodedSide = 6;

int GetSizeClass(TileSize tileSize, int log2Depth) {
    if ((tileSize & kTileSizeCodeFlag) == 0) {
        return tileSize;
    }
    const int log2Side = kLog2SmallestCodedSide + (tileSize & ~kTileSizeCodeFlag);
    return 2 * log2Side + log2Depth - kLog2SmallestTileBits;
}

}  // namespace

CVirtualPixmap::CVirtualPixmap(int log2Depth, int width, int height, int planeCount, TileSize tileSize,
                               VirtualPixmapOptions options)
    : CPixmap(1 << log2Depth, width, height, planeCount),
      tiles_(GetSizeClass(tileSize, log2Depth)),
      planesTogether_(options.planesTogether) {
    // Square, or twice as wide as high.
    const int log2Samples = GetSizeClass(tileSize, log2Depth) + kLog2SmallestTileBits - log2Depth;
    tileWidth_ = 1 << ((log2Samples + 1) / 2);
    tileHeight_ = 1 << (log2Samples / 2);

    tiles_.SetCount(CountTiles());
    if (options.allocateNow) {
        tiles_.AllocateMissing();
    }
}

ResidentBlock* CVirtualPixmap::LockTile(int column, int row, int plane, TileTouch touch) const {
    return tiles_.LockTile(GetTileIndex(column, row, plane), touch);
}

void CVirtualPixmap::UnlockTile(int column, int row, int plane, ResidentBlock*& block, TileChange change,
                                TileTouch touch) const {
    tiles_.UnlockTile(GetTileIndex(column, row, plane), block, change, touch);
}

void CVirtualPixmap::MarkTileDirty(int column, int row, int plane) const {
    tiles_.MarkDirty(GetTileIndex(column, row, plane));
}

void CVirtualPixmap::TouchTile(int column, int row, int plane) const {
    tiles_.Touch(GetTileIndex(column, row, plane));
}

void CVirtualPixmap::ResizeStorage() {
    const size_t oldCount = tiles_.GetCount();
    try {
        tiles_.SetCount(CountTiles());
        tiles_.AllocateMissing();
    } catch (...) {
        tiles_.SetCount(oldCount);
        throw;
    }
}

size_t CVirtualPixmap::CountTiles() const {
    return static_cast<size_t>(int64_t{CountTileColumns()} * CountTileRows() * GetPlaneCount());
}

size_t CVirtualPixmap::GetTileIndex(int column, int row, int plane) const {
    const int64_t columns = CountTileColumns();
    const int64_t position = row * columns + column;
    return static_cast<size_t>(planesTogether_ ? position * GetPlaneCount() + plane
                                               : plane * columns * CountTileRows() + position);
}

}  // namespace Welkin
