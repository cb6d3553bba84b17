// Rectangles that stand for four distances, such as a change of frame or a window's insets, taken edge by edge.
#pragma once

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

[[nodiscard]] constexpr CDoubleRect AddEdges(const CDoubleRect& a, const CDoubleRect& b) {
    return {a.left + b.left, a.top + b.top, a.right + b.right, a.bottom + b.bottom};
}

[[nodiscard]] constexpr CDoubleRect SubtractEdges(const CDoubleRect& a, const CDoubleRect& b) {
    return {a.left - b.left, a.top - b.top, a.right - b.right, a.bottom - b.bottom};
}

}  // namespace Welkin
