#include "welkin/pixels/tiles/CVirtualPixmap.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "welkin/pixels/tiles/TileUse.h"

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

// The narrowest or lowest a tile is made for a thin pixmap: the side of the smallest square that a code asks for.
constexpr int kSmallestThinSide = 1 << kLog2SmallestCodedSide;

// In 64 bits, since a side of nearly 2^31 samples would pass the largest int on its way to the last tile.
int64_t CountTilesAlong(int length, int tileSide) {
    return (int64_t{std::max(length, 0)} + tileSide - 1) / tileSide;
}

}  // namespace

// Square, or twice as wide as high; but a pixmap less than half a tile wide (or high) gets tiles that are narrower and
// higher by the same factor (or lower and wider), at most twice its width (or height) and no less than the smallest
// coded side, so that its tiles hold about as many bytes of its samples as of nothing. The bytes of a tile, its size
// class, stay the same.
TileShape ShapeTiles(int sizeClass, int log2Depth, int width, int height) {
    const int log2Samples = sizeClass + kLog2SmallestTileBits - log2Depth;
    TileShape shape{1 << ((log2Samples + 1) / 2), 1 << (log2Samples / 2)};
    while (shape.width / 2 >= std::max(width, kSmallestThinSide) && shape.height < height) {
        shape.width /= 2;
        shape.height *= 2;
    }
    while (shape.height / 2 >= std::max(height, kSmallestThinSide) && shape.width < width) {
        shape.height /= 2;
        shape.width *= 2;
    }
    return shape;
}

uint64_t CountVirtualPixmapBytes(int log2Depth, int width, int height, int planeCount, TileSize tileSize) {
    const int sizeClass = GetSizeClass(tileSize, log2Depth);
    const TileShape shape = ShapeTiles(sizeClass, log2Depth, width, height);
    const auto tiles =
        static_cast<uint64_t>(CountTilesAlong(width, shape.width) * CountTilesAlong(height, shape.height));
    uint64_t bytes = 0;
    if (__builtin_mul_overflow(tiles, static_cast<uint64_t>(std::max(planeCount, 0)), &bytes) ||
        __builtin_mul_overflow(bytes, GetTileBytes(sizeClass), &bytes)) {
        return UINT64_MAX;
    }
    return bytes;
}

CVirtualPixmap::CVirtualPixmap(int log2Depth, int width, int height, int planeCount, TileSize tileSize,
                               VirtualPixmapOptions options)
    : CPixmap(1 << log2Depth, width, height, planeCount),
      tiles_(GetSizeClass(tileSize, log2Depth)),
      sizeClass_(GetSizeClass(tileSize, log2Depth)),
      log2Depth_(log2Depth),
      tileShape_(ShapeTiles(sizeClass_, log2Depth_, GetWidth(), GetHeight())),
      planesTogether_(options.planesTogether) {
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
    const TileShape oldShape = std::exchange(tileShape_, ShapeTiles(sizeClass_, log2Depth_, GetWidth(), GetHeight()));
    try {
        tiles_.SetCount(CountTiles());
        tiles_.AllocateMissing();
    } catch (...) {
        tiles_.SetCount(oldCount);
        tileShape_ = oldShape;
        throw;
    }
}

int CVirtualPixmap::CountTileColumns() const {
    return static_cast<int>(CountTilesAlong(GetWidth(), tileShape_.width));
}

int CVirtualPixmap::CountTileRows() const {
    return static_cast<int>(CountTilesAlong(GetHeight(), tileShape_.height));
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
