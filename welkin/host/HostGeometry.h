// Conversions between the host's points and rectangles and the framework's.
#pragma once

#include "welkin/host/KolvariumInterface.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

template <class Coordinate>
constexpr CIntPoint FromHostPoint(Kolvarium::Point<Coordinate> point) {
    return {point.h, point.v};
}

template <class Coordinate>
constexpr CIntRect FromHostRect(Kolvarium::Rect<Coordinate> rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// To 16 bits, each edge is truncated.
template <class Coordinate = int32_t>
constexpr Kolvarium::Rect<Coordinate> ToHostRect(const CIntRect& rect) {
    const CRectT<Coordinate> edges(rect);
    return {edges.top, edges.left, edges.bottom, edges.right};
}

}  // namespace Welkin
