// The planar image that every pixel operation is written against, whether its samples lie in one block or in tiles.
#pragma once

#include <cstdint>

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// As a plane count: every plane from the first one named.
inline constexpr int kAllPlanes = -1;

// A run of adjacent planes.
struct PlaneRange {
    int first = 0;
    int count = kAllPlanes;
};

// Equal-sized planes of samples, placed at an origin in a shared coordinate space. Samples of 8 bits hold 0..255, of
// 16 bits 0..32768, of 32 bits floats of 0..1; those of a new or resized pixmap are undefined.
//
// As with std::span, const covers the geometry and not the samples. One thread at a time.
class CPixmap {
public:
    virtual ~CPixmap() = default;

    [[nodiscard]] CIntPoint GetOrigin() const { return {left_, top_}; }
    // Moves the pixmap; its samples move with it.
    void SetOrigin(int x, int y);
    void SetOrigin(const CIntPoint& origin) { SetOrigin(origin.x, origin.y); }

    [[nodiscard]] CIntPoint GetSize() const { return {width_, height_}; }
    // A negative extent counts as 0. When the storage cannot be had, the pixmap keeps its old size.
    void SetSize(int width, int height);
    void SetSize(const CIntPoint& size) { SetSize(size.x, size.y); }

    [[nodiscard]] CIntRect GetBounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
    void SetBounds(const CIntRect& bounds);

    // Sets size and origin to (0, 0).
    virtual void MakeEmpty();
    // Sets every sample to 0. Does nothing at depths other than 8, 16 and 32.
    void Clear();

    [[nodiscard]] int GetWidth() const { return width_; }
    [[nodiscard]] int GetHeight() const { return height_; }
    [[nodiscard]] int GetPlaneCount() const { return planeCount_; }
    // In bits per sample.
    [[nodiscard]] int GetDepth() const { return depth_; }
    [[nodiscard]] int GetBytesPerSample() const { return depth_ / 8; }
    // The planes of `planes` that exist; a first plane out of range counts as the nearest one.
    [[nodiscard]] PlaneRange ClampPlanes(PlaneRange planes) const;

    // From one row to the next inside a tile.
    [[nodiscard]] virtual int64_t GetRowBytes() const = 0;
    [[nodiscard]] int64_t GetRowBits() const { return GetRowBytes() * 8; }
    // From one plane to the next; 0 with a single plane, or when the planes do not share a block.
    [[nodiscard]] virtual int64_t GetPlaneBytes() const = 0;
    [[nodiscard]] int64_t GetPlaneBits() const { return GetPlaneBytes() * 8; }
    // Where a sample lies in its plane of a tile, given its column and row inside that tile.
    [[nodiscard]] int64_t GetBitOffset(int column, int row) const;
    [[nodiscard]] int64_t GetByteOffset(int column, int row) const;

    // The tiling starts at the origin. Coordinates passed to these must lie inside the bounds.
    [[nodiscard]] virtual int GetTileWidth() const = 0;
    [[nodiscard]] virtual int GetTileHeight() const = 0;
    [[nodiscard]] virtual int GetTileColumn(int x) const = 0;
    [[nodiscard]] virtual int GetTileRow(int y) const = 0;
    [[nodiscard]] int GetTileLeft(int column) const { return left_ + column * GetTileWidth(); }
    [[nodiscard]] int GetTileTop(int row) const { return top_ + row * GetTileHeight(); }
    [[nodiscard]] int GetXInTile(int x) const { return x - GetTileLeft(GetTileColumn(x)); }
    [[nodiscard]] int GetYInTile(int y) const { return y - GetTileTop(GetTileRow(y)); }

protected:
    CPixmap(int depth, int width, int height, int planeCount);
    CPixmap(const CPixmap&) = default;
    CPixmap& operator=(const CPixmap&) = default;

    // Fits the storage to the size that has just changed. If it throws, the storage must still serve the old size.
    virtual void ResizeStorage() = 0;

private:
    int left_ = 0;
    int top_ = 0;
    int width_;
    int height_;
    int depth_;
    int planeCount_;
};

}  // namespace Welkin
