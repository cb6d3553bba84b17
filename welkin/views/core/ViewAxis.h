// Lets the geometry of views be written once for both axes.
#pragma once

#include <array>
#include <cstdint>

#include "welkin/layout/constants/ViewConstants.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {

// The extent of a rectangle along one axis. Low is left or top.
struct Span {
    double low = 0.0;
    double high = 0.0;

    [[nodiscard]] static Span Around(double middle, double length) {
        return {middle - length / 2, middle - length / 2 + length};
    }
    [[nodiscard]] double Length() const { return high - low; }
    [[nodiscard]] double Middle() const { return (low + high) / 2; }
    [[nodiscard]] Span MovedBy(double distance) const { return {low + distance, high + distance}; }
};

// An axis: its fields in points and rectangles, and its bits in a binding word.
struct ViewAxis {
    double CDoublePoint::*coordinate;
    double CDoubleRect::*lowEdge;
    double CDoubleRect::*highEdge;
    std::uint32_t sizeable, center, bindLow, bindHigh, scrollable, pinLow, pinHigh, limitLow, limitHigh;

    [[nodiscard]] Span Of(const CDoubleRect& rect) const { return {rect.*lowEdge, rect.*highEdge}; }
    void Set(CDoubleRect& rect, Span span) const {
        rect.*lowEdge = span.low;
        rect.*highEdge = span.high;
    }
};

inline constexpr std::array<ViewAxis, 2> kViewAxes{{
    {&CDoublePoint::x, &CDoubleRect::left, &CDoubleRect::right, kBind_XSizeable, kBind_XCenter, kBind_Left, kBind_Right,
     kBind_XScrollable, kBind_PinLeft, kBind_PinRight, kBind_LimitLeft, kBind_LimitRight},
    {&CDoublePoint::y, &CDoubleRect::top, &CDoubleRect::bottom, kBind_YSizeable, kBind_YCenter, kBind_Top, kBind_Bottom,
     kBind_YScrollable, kBind_PinTop, kBind_PinBottom, kBind_LimitTop, kBind_LimitBottom},
}};

}  // namespace Welkin
