#include "welkin/pixels/pixmap/CBasicPixmap.h"

#include <algorithm>

namespace Welkin {

CBasicPixmap::CBasicPixmap(int depth, int width, int height, int planeCount, int rowAlignment)
    : CPixmap(depth, width, height, planeCount), rowAlignment_(std::max(rowAlignment, 1)) {}

void CBasicPixmap::LayoutAllPlanes(PixelPlaneLayout& layout) const {
    LayoutPlanes(layout, 0, 0, GetWidth(), GetHeight());
}

void CBasicPixmap::LayoutPlanes(PixelPlaneLayout& layout, int column, int row, int width, int height, int firstPlane,
                                int planeCount) const {
    const PlaneRange planes = ClampPlanes({firstPlane, planeCount});
    if (planes.count < 1) {
        layout.Clear();
        return;
    }
    layout.SetPlanes(planes.first, planes.count);
    layout.SetDepth(GetDepth());
    layout.SetRowBytes(GetRowBytes());
    layout.left = GetOrigin().x + column;
    layout.top = GetOrigin().y + row;
    layout.width = width >= 1 ? width : GetWidth() - column;
    layout.height = height >= 1 ? height : GetHeight() - row;

    const int64_t bit = GetBitOffset(column, row);
    layout.bitOffset = static_cast<int>(bit % 8);
    int plane = planes.first;
    for (uint8_t*& address : layout.planes) {
        address = GetData() + plane++ * GetPlaneBytes() + bit / 8;
    }
}

void CBasicPixmap::LayoutPlanesInRect(PixelPlaneLayout& layout, const CIntRect& rect, int firstPlane,
                                      int planeCount) const {
    const CIntRect bounds = GetBounds();
    const CIntRect inside = rect.Intersection(bounds);
    if (inside.IsEmpty()) {
        layout.Clear();
        return;
    }
    LayoutPlanes(layout, inside.left - bounds.left, inside.top - bounds.top, inside.Width(), inside.Height(),
                 firstPlane, planeCount);
}

int64_t CBasicPixmap::GetRowBytes() const {
    const int64_t bytes = (int64_t{GetDepth()} * GetWidth() + 7) / 8;
    return (bytes + rowAlignment_ - 1) / rowAlignment_ * rowAlignment_;
}

int64_t CBasicPixmap::GetPlaneBytes() const {
    return GetPlaneCount() < 2 ? 0 : GetRowBytes() * GetHeight();
}

}  // namespace Welkin
