/*
 * Fits the loupe's rectangle to the image and converts rectangles between a view's coordinates and
 * the screen's, corner by corner.
 */
#include "deblur/dialog/loupe/LoupeGeometry.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/views/core/CView.h"

namespace Project {
namespace {

CDoubleRect RectBetween(CDoublePoint topLeft, CDoublePoint bottomRight) {
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

CDoubleRect FitLoupeRect(CDoublePoint centre, CDoublePoint size, const CDoubleRect& image, LoupeFit fit) {
    // Intersecting cuts off what lies outside the image; the other way keeps the size, up to the
    // image's own, and shifts. Around 10 with a width of 40 on an image from 0 to 100, the first
    // gives 0 to 30 and the second 0 to 40.
    if (fit == LoupeFit::kIntersect) {
        return RectAround(centre, size).Intersection(image);
    }
    return ShiftInto(RectAround(centre, {std::min(size.x, image.Width()), std::min(size.y, image.Height())}), image);
}

CIntRect RoundToPixels(const CDoubleRect& rect) {
    return CIntRect(ScaleRectRounded(rect, 1));
}

CDoubleRect ToScreenPixels(const CView& view, const CDoubleRect& rect) {
    return RectBetween(view.LocalToScreen(rect.TopLeft()), view.LocalToScreen(rect.BottomRight()));
}

CDoubleRect FromScreenPixels(const CView& view, const CDoubleRect& pixels) {
    return RectBetween(view.ScreenToLocal(pixels.TopLeft()), view.ScreenToLocal(pixels.BottomRight()));
}

}  // namespace Project
