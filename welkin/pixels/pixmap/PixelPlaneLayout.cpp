/*
 * Sets a layout's fields in groups that must agree: row length in bytes and bits, depth and whole
 * bytes per sample (0 below depth 8), a plane count that matches the address list.
 */
#include "welkin/pixels/pixmap/PixelPlaneLayout.h"

#include <algorithm>

namespace Welkin {

void PixelPlaneLayout::SetPlanes(int first, int count) {
    planes.assign(static_cast<size_t>(std::max(count, 0)), nullptr);
    firstPlane = first;
    planeCount = static_cast<int>(planes.size());
}

void PixelPlaneLayout::SetRowBytes(int64_t bytes) {
    rowBytes = bytes;
    rowBits = bytes * 8;
}

void PixelPlaneLayout::SetDepth(int bits) {
    depth = bits;
    bytesPerSample = bits / 8;
}

void PixelPlaneLayout::SetRect(const CIntRect& rect) {
    left = rect.left;
    top = rect.top;
    width = rect.Width();
    height = rect.Height();
}

}  // namespace Welkin
