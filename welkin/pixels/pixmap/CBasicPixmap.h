// A pixmap whose planes lie one after another in a single block, so that any rectangle can be addressed in place.
#pragma once

#include "welkin/pixels/pixmap/CPixmap.h"
#include "welkin/pixels/pixmap/PixelPlaneLayout.h"

namespace Welkin {

// To tile walks the whole pixmap is one tile. Layouts stay valid until it is resized or destroyed.
class CBasicPixmap : public CPixmap {
public:
    // The first byte of plane 0.
    [[nodiscard]] virtual uint8_t* GetData() const = 0;
    // In one plane.
    [[nodiscard]] int64_t GetSampleCount() const { return int64_t{GetWidth()} * GetHeight(); }

    void LayoutAllPlanes(PixelPlaneLayout& layout) const;
    // `column` and `row` count from the pixmap's corner, and the rectangle must lie inside it; a width or height below
    // 1 reaches to the edge. The layout is cleared when no plane is chosen.
    void LayoutPlanes(PixelPlaneLayout& layout, int column, int row, int width, int height, int firstPlane = 0,
                      int planeCount = kAllPlanes) const;
    // Clips `rect` to the bounds; the layout is cleared when nothing is left.
    void LayoutPlanesInRect(PixelPlaneLayout& layout, const CIntRect& rect, int firstPlane = 0,
                            int planeCount = kAllPlanes) const;

    // CPixmap:
    [[nodiscard]] int64_t GetRowBytes() const override;
    [[nodiscard]] int64_t GetPlaneBytes() const override;
    [[nodiscard]] int GetTileWidth() const override { return GetWidth(); }
    [[nodiscard]] int GetTileHeight() const override { return GetHeight(); }
    [[nodiscard]] int GetTileColumn(int /*x*/) const override { return 0; }
    [[nodiscard]] int GetTileRow(int /*y*/) const override { return 0; }

protected:
    // Rows are padded to a multiple of `rowAlignment` bytes.
    CBasicPixmap(int depth, int width, int height, int planeCount, int rowAlignment);

private:
    int rowAlignment_;
};

}  // namespace Welkin
