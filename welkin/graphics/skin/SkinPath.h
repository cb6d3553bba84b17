// The outlines that the widgets are made of.
#pragma once

#include <initializer_list>

#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/graphics/skin/GdiPlus.h"

namespace Welkin {

// A GDI+ path of one figure.
class SkinPath final : public Gdiplus::GraphicsPath {
public:
    [[nodiscard]] static SkinPath MakePolyline(std::initializer_list<CDoublePoint> points);
    [[nodiscard]] static SkinPath MakePolygon(std::initializer_list<CDoublePoint> points);
    [[nodiscard]] static SkinPath MakeEllipse(const CDoubleRect& rect);
    // With the corners cut by one unit.
    [[nodiscard]] static SkinPath MakeRoundedRectPath(const CDoubleRect& rect);
    // With only the right corners cut.
    [[nodiscard]] static SkinPath MakeRightRoundedRect(const CDoubleRect& rect);
    // Straight sides joined by curves, which begin `endLength` from the ends of the rectangle.
    [[nodiscard]] static SkinPath MakeHorizontalCapsule(const CDoubleRect& rect, double endLength);
    [[nodiscard]] static SkinPath MakeVerticalCapsule(const CDoubleRect& rect, double endLength);
    // A pentagon.
    [[nodiscard]] static SkinPath MakeThumbPath(const CDoubleRect& rect, ThumbDirection direction);
    // A "v", 6 wide and 3 deep, hanging from the middle of its top.
    [[nodiscard]] static SkinPath MakeChevron(const CDoublePoint& top);

private:
    enum class Figure { kOpenLines, kClosedLines, kTwoCurves };

    SkinPath(Figure figure, std::initializer_list<CDoublePoint> points);
    explicit SkinPath(const CDoubleRect& ellipse);
};

}  // namespace Welkin
