// A pixmap for images too large to keep in memory: its samples live in tiles of the tile memory, one tile per position
// and plane. They are reached through CopyPixmapPlanes and tile walks.
#pragma once

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/tiles/VirtualTileList.h"

namespace Welkin {

// The size of a virtual pixmap's tiles: a size class 0 to 15 fixes their bytes, a tile-size code their side.
using TileSize = uint8_t;

inline constexpr TileSize kTileSizeCodeFlag = 0x80;

// Codes 0 to 4 give square tiles of 64, 128, 256, 512 and 1024 samples a side, at any depth.
[[nodiscard]] constexpr TileSize TileSizeCode(int code) {
    return static_cast<TileSize>(kTileSizeCodeFlag | code);
}

struct VirtualPixmapOptions {
    // The tiles of one position are neighbours in the tile list, rather than those of one plane.
    bool planesTogether = true;
    // Otherwise each tile is allocated at its first lock.
    bool allocateNow = true;
};

// In samples.
struct TileShape {
    int width = 1;
    int height = 1;
};

// The tiles of a virtual pixmap of that size class, depth and size.
[[nodiscard]] TileShape ShapeTiles(int sizeClass, int log2Depth, int width, int height);

// The bytes of all the tiles of a virtual pixmap of that size, as made with `tileSize`, or UINT64_MAX where 64 bits
// cannot hold them.
[[nodiscard]] uint64_t CountVirtualPixmapBytes(int log2Depth, int width, int height, int planeCount, TileSize tileSize);

// Making or enlarging one throws CError when the scratch files are full. User-interface thread only.
class CVirtualPixmap : public CPixmap {
public:
    // Samples have 1 << log2Depth bits, up to 32.
    CVirtualPixmap(int log2Depth, int width, int height, int planeCount, TileSize tileSize,
                   VirtualPixmapOptions options = {});

    // As in VirtualTile. `column` and `row` count tiles, and are not checked. A block holds its tile's rows top down.
    [[nodiscard]] ResidentBlock* LockTile(int column, int row, int plane, TileTouch touch) const;
    void UnlockTile(int column, int row, int plane, ResidentBlock*& block, TileChange change, TileTouch touch) const;
    void MarkTileDirty(int column, int row, int plane) const;
    void TouchTile(int column, int row, int plane) const;

    // CPixmap:
    [[nodiscard]] int64_t GetRowBytes() const override { return int64_t{tileShape_.width} * GetDepth() / 8; }
    [[nodiscard]] int64_t GetPlaneBytes() const override { return 0; }
    [[nodiscard]] int GetTileWidth() const override { return tileShape_.width; }
    [[nodiscard]] int GetTileHeight() const override { return tileShape_.height; }
    [[nodiscard]] int GetTileColumn(int x) const override { return (x - GetOrigin().x) / tileShape_.width; }
    [[nodiscard]] int GetTileRow(int y) const override { return (y - GetOrigin().y) / tileShape_.height; }

private:
    void ResizeStorage() override;
    [[nodiscard]] int CountTileColumns() const;
    [[nodiscard]] int CountTileRows() const;
    [[nodiscard]] size_t CountTiles() const;
    [[nodiscard]] size_t GetTileIndex(int column, int row, int plane) const;

    mutable VirtualTileList tiles_;
    int sizeClass_;
    int log2Depth_;
    TileShape tileShape_;
    bool planesTogether_;
};

}  // namespace Welkin
