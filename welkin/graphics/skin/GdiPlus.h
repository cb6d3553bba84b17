// The one place that includes GDI+, with the conversions of the framework's values to its own.
#pragma once

#include "welkin/graphics/theme/CColor.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

namespace Welkin {

// The colour's transparency becomes an alpha.
inline Gdiplus::Color ToGdiplusColor(CColor color) {
    return {color ^ kTransparencyMask};
}

// The colour's own transparency is ignored.
inline Gdiplus::Color ToGdiplusColor(CColor color, BYTE alpha) {
    return {(color & ~kTransparencyMask) | CColor{alpha} << 24};
}

inline Gdiplus::RectF ToGdiplusRect(const CDoubleRect& rect) {
    const CFloatRect edges(rect);
    return {edges.left, edges.top, edges.Width(), edges.Height()};
}

}  // namespace Welkin
