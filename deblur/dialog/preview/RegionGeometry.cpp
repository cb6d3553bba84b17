/*
 * Turns the press and pointer of a drag into whole-pixel regions. The public functions all build
 * their rectangle with SpanFrom, which measures from a fixed point and bounds each side, and then
 * cut it to the image, because a bounded span can still cross the edge.
 */
#include "deblur/dialog/preview/RegionGeometry.h"

#include "deblur/dialog/preview/OverlayGeometry.h"

namespace Project {

namespace {

constexpr int kLongestSide = 2000;

CIntRect SpanFrom(CIntPoint anchor, CIntPoint moving, int shortestSide) {
    const auto reach = [shortestSide](int offset) {
        const int length = std::min(std::max(std::abs(offset), shortestSide), kLongestSide);
        // An offset of 0 counts as leftward or upward: with a shortest side of 93 it gives -93.
        return offset > 0 ? length : -length;
    };
    return CIntRect::FromOriginAndSize(anchor, {reach(moving.x - anchor.x), reach(moving.y - anchor.y)}).Normalized();
}

}  // namespace

CIntRect SpanRegion(CIntPoint press, CIntPoint pointer, const CIntRect& image) {
    return SpanFrom(press, pointer, 0).Intersection(image);
}

CIntRect FinishRegion(CIntPoint press, CIntPoint pointer, int kernelSize, const CIntRect& image) {
    const CIntRect grown =
        SpanFrom(ClampInto(press, image), ClampInto(pointer, image), GetMinimumRegionSide(kernelSize));
    // Shifting first keeps the grown size near an edge; the cut matters when a side exceeds the
    // image.
    return ShiftInto(grown, image).Intersection(image);
}

std::optional<CIntRect> ResizeRegion(const CIntRect& region, RegionHandle handle, CIntPoint offset, int kernelSize,
                                     const CIntRect& image) {
    const CIntPoint anchor(handle.x > 0 ? region.left : region.right, handle.y > 0 ? region.top : region.bottom);
    const CIntPoint opposite = region.TopLeft() + region.BottomRight() - anchor;
    // An edge handle has one axis at 0, which ignores the pointer.
    const CIntPoint moving = opposite + CIntPoint(handle.x != 0 ? offset.x : 0, handle.y != 0 ? offset.y : 0);
    const CIntRect resized = SpanFrom(anchor, moving, GetMinimumRegionSide(kernelSize)).Intersection(image);
    return IsRegionLargeEnough(resized, kernelSize) ? std::optional(resized) : std::nullopt;
}

}  // namespace Project
