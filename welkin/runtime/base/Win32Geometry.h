// Conversions between the framework's integer points and rectangles and Win32's.
#pragma once

#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

constexpr CIntRect FromRECT(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}
constexpr RECT ToRECT(const CIntRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}
constexpr CIntPoint FromPOINT(const POINT& point) {
    return {point.x, point.y};
}
constexpr POINT ToPOINT(const CIntPoint& point) {
    return {point.x, point.y};
}

}  // namespace Welkin
