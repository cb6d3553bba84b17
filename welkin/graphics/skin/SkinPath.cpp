#include "welkin/graphics/skin/SkinPath.h"

#include <vector>

namespace Welkin {

SkinPath::SkinPath(Figure figure, std::initializer_list<CDoublePoint> points) {
    constexpr int kPointsPerCurve = 4;
    std::vector<Gdiplus::PointF> corners;
    for (const CDoublePoint& point : points) {
        corners.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    if (figure == Figure::kTwoCurves) {
        // A line joins each piece of a figure to the one before.
        AddBeziers(corners.data(), kPointsPerCurve);
        AddBeziers(&corners[kPointsPerCurve], kPointsPerCurve);
    } else {
        AddLines(corners.data(), static_cast<int>(corners.size()));
    }
    if (figure != Figure::kOpenLines) {
        CloseFigure();
    }
}

SkinPath::SkinPath(const CDoubleRect& ellipse) {
    AddEllipse(ToGdiplusRect(ellipse));
}

SkinPath SkinPath::MakePolyline(std::initializer_list<CDoublePoint> points) {
    return {Figure::kOpenLines, points};
}

SkinPath SkinPath::MakePolygon(std::initializer_list<CDoublePoint> points) {
    return {Figure::kClosedLines, points};
}

SkinPath SkinPath::MakeEllipse(const CDoubleRect& rect) {
    return SkinPath(rect);
}

SkinPath SkinPath::MakeRoundedRectPath(const CDoubleRect& rect) {
    const auto [l, t, r, b] = rect;
    return MakePolygon(
        {{l + 1, t}, {r - 1, t}, {r, t + 1}, {r, b - 1}, {r - 1, b}, {l + 1, b}, {l, b - 1}, {l, t + 1}});
}

SkinPath SkinPath::MakeRightRoundedRect(const CDoubleRect& rect) {
    const auto [l, t, r, b] = rect;
    return MakePolygon({{l, t}, {r - 1, t}, {r, t + 1}, {r, b - 1}, {r - 1, b}, {l, b}});
}

SkinPath SkinPath::MakeHorizontalCapsule(const CDoubleRect& rect, double endLength) {
    const auto [l, t, r, b] = rect;
    const double start = l + endLength;
    const double end = r - endLength;
    return {Figure::kTwoCurves, {{end, t}, {r, t}, {r, b}, {end, b}, {start, b}, {l, b}, {l, t}, {start, t}}};
}

SkinPath SkinPath::MakeVerticalCapsule(const CDoubleRect& rect, double endLength) {
    const auto [l, t, r, b] = rect;
    const double start = t + endLength;
    const double end = b - endLength;
    return {Figure::kTwoCurves, {{r, end}, {r, b}, {l, b}, {l, end}, {l, start}, {l, t}, {r, t}, {r, start}}};
}

SkinPath SkinPath::MakeThumbPath(const CDoubleRect& rect, ThumbDirection direction) {
    constexpr double kPointedShare = 0.6;
    if (direction == ThumbDirection::kLeft) {
        // An outline along the rectangle's right and bottom edges would fall outside it.
        const auto [l, t, r, b] = CDoubleRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
        const double shoulder = l + kPointedShare * (r - l);
        return MakePolygon({{l, (t + b) / 2}, {shoulder, b}, {r, b}, {r, t}, {shoulder, t}});
    }
    const auto [l, t, r, b] = rect.InsetBy(1, 1);
    const double tip = direction == ThumbDirection::kDown ? b : t;
    const double base = direction == ThumbDirection::kDown ? t : b;
    const double shoulder = tip + kPointedShare * (base - tip);
    return MakePolygon({{rect.Center().x, tip}, {l, shoulder}, {l, base}, {r, base}, {r, shoulder}});
}

SkinPath SkinPath::MakeChevron(const CDoublePoint& top) {
    constexpr double kArm = 3;
    return MakePolyline({{top.x - kArm, top.y}, {top.x, top.y + kArm}, {top.x + kArm, top.y}});
}

}  // namespace Welkin
