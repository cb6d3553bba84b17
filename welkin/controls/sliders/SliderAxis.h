// Lets the geometry of sliders and scroll bars be written once for both orientations.
#pragma once

#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

// "Along" is the direction in which the thumb travels.
struct SliderAxis {
    bool vertical = false;

    [[nodiscard]] double Along(CDoublePoint point) const { return vertical ? point.y : point.x; }
    [[nodiscard]] double Across(CDoublePoint point) const { return vertical ? point.x : point.y; }
    [[nodiscard]] Span Along(const CDoubleRect& rect) const {
        return {Along(rect.TopLeft()), Along(rect.BottomRight())};
    }
    [[nodiscard]] Span Across(const CDoubleRect& rect) const {
        return {Across(rect.TopLeft()), Across(rect.BottomRight())};
    }

    [[nodiscard]] CDoublePoint MakePoint(double along, double across) const {
        return vertical ? CDoublePoint(across, along) : CDoublePoint(along, across);
    }
    [[nodiscard]] CDoubleRect MakeRect(Span along, Span across) const {
        const CDoublePoint low = MakePoint(along.low, across.low);
        const CDoublePoint high = MakePoint(along.high, across.high);
        return {low.x, low.y, high.x, high.y};
    }
};

// The hit test of sliders and scroll bars: the rectangle ends where its last whole unit begins.
[[nodiscard]] inline bool HitsRect(const CDoubleRect& rect, CDoublePoint point) {
    return point.x >= rect.left && point.x <= rect.right - 1 && point.y >= rect.top && point.y <= rect.bottom - 1;
}

}  // namespace Welkin
