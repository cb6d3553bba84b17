#include "welkin/pixels/pixmap/CPixmap.h"

#include <algorithm>
#include <utility>

#include "welkin/pixels/pixmap/SampleOperations.h"

namespace Welkin {

CPixmap::CPixmap(int depth, int width, int height, int planeCount)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), depth_(depth), planeCount_(std::max(planeCount, 0)) {}

void CPixmap::SetOrigin(int x, int y) {
    left_ = x;
    top_ = y;
}

void CPixmap::SetSize(int width, int height) {
    const int oldWidth = std::exchange(width_, std::max(width, 0));
    const int oldHeight = std::exchange(height_, std::max(height, 0));
    if (width_ == oldWidth && height_ == oldHeight) {
        return;
    }
    try {
        ResizeStorage();
    } catch (...) {
        width_ = oldWidth;
        height_ = oldHeight;
        throw;
    }
}

void CPixmap::SetBounds(const CIntRect& bounds) {
    SetSize(bounds.Width(), bounds.Height());
    SetOrigin(bounds.left, bounds.top);
}

void CPixmap::MakeEmpty() {
    SetBounds({});
}

void CPixmap::Clear() {
    // The value is cut to the depth, and zero is zero at all of them.
    FillPixmapPlanes32(*this, 0);
}

PlaneRange CPixmap::ClampPlanes(PlaneRange planes) const {
    if (planeCount_ == 0) {
        return {0, 0};
    }
    const int first = std::clamp(planes.first, 0, planeCount_ - 1);
    const int available = planeCount_ - first;
    return {first, planes.count < 0 ? available : std::min(planes.count, available)};
}

int64_t CPixmap::GetBitOffset(int column, int row) const {
    return GetRowBits() * row + int64_t{depth_} * column;
}

int64_t CPixmap::GetByteOffset(int column, int row) const {
    return GetRowBytes() * row + int64_t{GetBytesPerSample()} * column;
}

}  // namespace Welkin
