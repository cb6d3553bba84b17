// The arithmetic that panes share: rectangles with a margin on each side, and linear maps between two rectangles.
#pragma once

#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// The four fields of `insets` are the widths of the four margins.
[[nodiscard]] constexpr CDoubleRect InsetBySides(const CDoubleRect& rect, const CDoubleRect& insets) {
    return {rect.left + insets.left, rect.top + insets.top, rect.right - insets.right, rect.bottom - insets.bottom};
}

// The width and the height that the margins take together.
[[nodiscard]] constexpr CDoublePoint SumOfSides(const CDoubleRect& insets) {
    return insets.TopLeft() + insets.BottomRight();
}

[[nodiscard]] constexpr CDoubleRect LargerSides(const CDoubleRect& a, const CDoubleRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

[[nodiscard]] constexpr CDoublePoint MultiplyAxes(CDoublePoint a, CDoublePoint b) {
    return {a.x * b.x, a.y * b.y};
}

// Each edge is moved into `limits` by itself, so a rectangle that lies outside collapses onto their edge.
[[nodiscard]] CDoubleRect ClampEdges(const CDoubleRect& rect, const CDoubleRect& limits);

// The scaling and shift that take `from` onto `to`. Along an axis where `from` has no extent, everything lands on the
// start of `to`.
[[nodiscard]] CDoublePoint MapPoint(CDoublePoint point, const CDoubleRect& from, const CDoubleRect& to);
[[nodiscard]] CDoubleRect MapRect(const CDoubleRect& rect, const CDoubleRect& from, const CDoubleRect& to);

// One area in the units of a pane's content and in those of the view.
struct MappedArea {
    CDoubleRect content;
    CDoubleRect view;
};

// All of `content` that has a bearing on `rect`, a part of `view`: what lies under it and one unit more all round.
[[nodiscard]] MappedArea MapToContentArea(const CDoubleRect& rect, const CDoubleRect& view, const CDoubleRect& content);

[[nodiscard]] constexpr CDoubleRect OutsetBySides(const CDoubleRect& rect, const CDoubleRect& outsets) {
    return InsetBySides(rect, outsets * -1.0);
}

}  // namespace Welkin
