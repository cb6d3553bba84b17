// The small geometry that the preview's overlays and their drags share.
#pragma once

#include <algorithm>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Project {

// Unlike CRectT::Contains, the right and bottom edges count too.
template <class T>
[[nodiscard]] constexpr bool Touches(const CRectT<T>& rect, CPointT<T> point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

template <class T>
[[nodiscard]] constexpr CRectT<T> SquareAround(CPointT<T> center, T halfSide) {
    return {center.x - halfSide, center.y - halfSide, center.x + halfSide, center.y + halfSide};
}

// In these two, the left and top limits win where the limits are too narrow.
template <class T>
[[nodiscard]] constexpr CPointT<T> ClampInto(CPointT<T> point, const CRectT<T>& limits) {
    return {std::max(std::min(point.x, limits.right), limits.left),
            std::max(std::min(point.y, limits.bottom), limits.top)};
}

template <class T>
[[nodiscard]] constexpr CRectT<T> ShiftInto(const CRectT<T>& rect, const CRectT<T>& limits) {
    const CRectT<T> corners(limits.left, limits.top, limits.right - rect.Width(), limits.bottom - rect.Height());
    return rect.MovedTo(ClampInto(rect.TopLeft(), corners));
}

// The longer of an offset's two sides.
template <class T>
[[nodiscard]] T LargerExtent(CPointT<T> offset) {
    return std::max(std::abs(offset.x), std::abs(offset.y));
}

}  // namespace Project
