// How an estimation region follows a drag. Everything is in whole image pixels, and stays inside `image`.
#pragma once

#include <array>
#include <optional>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

// A corner, or the middle of an edge. On each axis -1 is the left or top edge, 1 the opposite one and 0 the middle.
struct RegionHandle {
    [[nodiscard]] CDoublePoint On(const CDoubleRect& rect) const {
        return rect.Center() + CDoublePoint(x * rect.Width(), y * rect.Height()) / 2;
    }

    int x = 0;
    int y = 0;
};

// The corners first: they win where handles overlap.
inline constexpr std::array<RegionHandle, 8> kRegionHandles{
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// An estimation needs three kernel sizes each way.
[[nodiscard]] constexpr int GetMinimumRegionSide(int kernelSize) {
    return 3 * (kernelSize | 1);
}

[[nodiscard]] constexpr bool IsRegionLargeEnough(const CIntRect& region, int kernelSize) {
    return std::min(region.Width(), region.Height()) >= GetMinimumRegionSide(kernelSize);
}

// Between the press and the pointer, at most 2000 pixels each way; it may be too small, or empty.
[[nodiscard]] CIntRect SpanRegion(CIntPoint press, CIntPoint pointer, const CIntRect& image);
// The same on release: a side that is too short grows away from the press.
[[nodiscard]] CIntRect FinishRegion(CIntPoint press, CIntPoint pointer, int kernelSize, const CIntRect& image);
// A handle dragged past the opposite side flips the region. None when the image leaves too little of the result.
[[nodiscard]] std::optional<CIntRect> ResizeRegion(const CIntRect& region, RegionHandle handle, CIntPoint offset,
                                                   int kernelSize, const CIntRect& image);

}  // namespace Project
