/*
 * Holds the maps and the edge clamping that panes share when they convert between view and
 * content. MapRect sends two corners through MapPoint, and MapToContentArea uses MapRect both ways
 * with ClampEdges in between.
 */
#include "welkin/views/panes/RectGeometry.h"

#include "welkin/views/core/ViewAxis.h"

namespace Welkin {

CDoubleRect ClampEdges(const CDoubleRect& rect, const CDoubleRect& limits) {
    CDoubleRect clamped;
    for (const ViewAxis& axis : kViewAxes) {
        const Span span = axis.Of(rect);
        const Span limit = axis.Of(limits);
        // With limits of 0 to 100, a span of 150 to 200 becomes 100 to 100.
        axis.Set(clamped, {std::max(std::min(span.low, limit.high), limit.low),
                           std::min(std::max(span.high, limit.low), limit.high)});
    }
    return clamped;
}

CDoublePoint MapPoint(CDoublePoint point, const CDoubleRect& from, const CDoubleRect& to) {
    const auto ratio = [](double toLength, double fromLength) { return fromLength != 0 ? toLength / fromLength : 0.0; };
    const CDoublePoint factor(ratio(to.Width(), from.Width()), ratio(to.Height(), from.Height()));
    return MultiplyAxes(point - from.TopLeft(), factor) + to.TopLeft();
}

CDoubleRect MapRect(const CDoubleRect& rect, const CDoubleRect& from, const CDoubleRect& to) {
    const CDoublePoint topLeft = MapPoint(rect.TopLeft(), from, to);
    const CDoublePoint bottomRight = MapPoint(rect.BottomRight(), from, to);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

MappedArea MapToContentArea(const CDoubleRect& rect, const CDoubleRect& view, const CDoubleRect& content) {
    // A rect of 10 to 20 in a view of 0 to 100 over content of 0 to 50 maps to 5 to 10, grows to 4
    // to 11, and covers 8 to 22 in the view.
    const CDoubleRect area = ClampEdges(MapRect(rect, view, content).InsetBy(-1, -1), content);
    return {.content = area, .view = MapRect(area, content, view)};
}

}  // namespace Welkin
