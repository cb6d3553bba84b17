/*
 * Draws the preview's overlay shapes with GDI+ onto plain device contexts, and makes bitmaps and
 * window effects for floating views. Solid shapes are built as paths and go through PaintPath,
 * which strokes or fills them; dashed ones go through DrawDashes. The two functions that return
 * bitmaps share MakeScreenBitmap, and the caller owns the result.
 */
#include "deblur/dialog/preview/OverlayDrawing.h"

#include <array>
#include <cmath>

#include "welkin/graphics/skin/GdiPlus.h"

#include <dwmapi.h>

namespace Project {

namespace {

constexpr float kDashLength = 4;  // In pen widths.
constexpr float kQuarterTurn = 90;

// A GDI+ surface with smoothing already on. It is made as a temporary for a single call, so
// nothing drawn with it keeps hold of the device context.
class Canvas : public Gdiplus::Graphics {
public:
    explicit Canvas(HDC dc, Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeHighQuality) : Graphics(dc) {
        SetSmoothingMode(smoothing);
    }
};

Gdiplus::Color ToColor(Rgba color) {
    // GDI+ takes alpha first, then red, green and blue.
    return {color.alpha, color.red, color.green, color.blue};
}

Gdiplus::PointF ToPoint(CDoublePoint point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

void PaintPath(HDC dc, const Gdiplus::GraphicsPath& path, const ShapeInk& ink) {
    // A pen width means an outline; without one the shape is filled.
    if (ink.penWidth) {
        const Gdiplus::Pen pen(ToColor(ink.color), *ink.penWidth);
        Canvas(dc).DrawPath(&pen, &path);
    } else {
        const Gdiplus::SolidBrush brush(ToColor(ink.color));
        Canvas(dc).FillPath(&brush, &path);
    }
}

// Adds the four corners clockwise from the top left; GDI+ joins consecutive arcs with straight
// lines, which become the sides. Both radii must be above zero, since an arc needs a size and the
// narrow case divides by radii.x.
void AddRoundRect(Gdiplus::GraphicsPath& path, const CFloatRect& rect, CFloatPoint radii) {
    const CFloatPoint corner = radii * 2;
    const float lowerTop = rect.bottom - corner.y;
    if (rect.Width() > radii.x) {
        // Keeps the right-hand arcs inside a narrow shape. With a radius of 4 and a width of 6
        // they are 6 wide instead of 8, and so start at the left edge rather than 2 before it.
        const float rightWidth = std::min(corner.x, rect.Width());
        const float rightStart = rect.right - rightWidth;
        path.AddArc(rect.left, rect.top, corner.x - 1, corner.y, 2 * kQuarterTurn, kQuarterTurn);
        path.AddArc(rightStart + 1, rect.top, rightWidth - 1, corner.y, 3 * kQuarterTurn, kQuarterTurn);
        path.AddArc(rightStart, lowerTop, rightWidth, corner.y, 0.0F, kQuarterTurn);
        path.AddArc(rect.left, lowerTop, corner.x, corner.y, kQuarterTurn, kQuarterTurn);
    } else {
        // A shape no wider than one radius has room only for part of its left corners, so the
        // sweep shrinks in proportion: width 2 with radius 4 gives 45 degrees. The upper arc runs
        // from 180 to 225 and the lower one from 135 to 180, and the line between them forms the
        // right side.
        const float sweep = rect.Width() * kQuarterTurn / radii.x;
        path.AddArc(rect.left, rect.top, corner.x, corner.y, 2 * kQuarterTurn, sweep);
        path.AddArc(rect.left, lowerTop, corner.x, corner.y, 2 * kQuarterTurn - sweep, sweep);
    }
    path.CloseFigure();
}

void DrawDashes(HDC dc, CDoublePoint from, CDoublePoint to, Rgba color, float penWidth) {
    constexpr std::array kPattern{kDashLength, kDashLength};
    Gdiplus::Pen pen(ToColor(color), penWidth);
    pen.SetDashPattern(kPattern.data(), kPattern.size());
    Canvas(dc).DrawLine(&pen, ToPoint(from), ToPoint(to));
}

// Lets `draw` fill a new bitmap in the screen's format. It is given the bitmap's device context and the screen's.
template <class Draw>
UniqueBitmap MakeScreenBitmap(CIntPoint size, const Draw& draw) {
    const ScopedWindowDC screen;
    // Made to match the screen's context, not the memory one: a new memory context holds a
    // monochrome bitmap, and a match for that would have no colours.
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), size.x, size.y));
    const UniqueDC dc(::CreateCompatibleDC(screen.Get()));
    // Declared last, so the selection ends before the context and the bitmap is free when the
    // caller gets it.
    const ScopedSelection selection(dc.Get(), bitmap.Get());
    draw(dc.Get(), screen.Get());
    return bitmap;
}

}  // namespace

void DrawLine(HDC dc, CDoublePoint from, CDoublePoint to, Rgba color, float penWidth) {
    const Gdiplus::Pen pen(ToColor(color), penWidth);
    Canvas(dc).DrawLine(&pen, ToPoint(from), ToPoint(to));
}

void DrawRect(HDC dc, const CDoubleRect& rect, const ShapeInk& ink) {
    Gdiplus::GraphicsPath path;
    path.AddRectangle(ToGdiplusRect(rect));
    PaintPath(dc, path, ink);
}

void DrawEllipse(HDC dc, const CDoubleRect& rect, const ShapeInk& ink) {
    Gdiplus::GraphicsPath path;
    path.AddEllipse(ToGdiplusRect(rect));
    PaintPath(dc, path, ink);
}

void DrawRoundRect(HDC dc, const CDoubleRect& rect, CDoublePoint radii, const ShapeInk& ink) {
    Gdiplus::GraphicsPath path;
    // GDI+ has whole coordinates in the middle of a pixel.
    AddRoundRect(path, CFloatRect(rect.OffsetBy(-0.5, -0.5)), CFloatPoint(radii));
    PaintPath(dc, path, ink);
}

void DrawDashedLine(HDC dc, CDoublePoint from, CDoublePoint to, const DashInk& ink) {
    DrawDashes(dc, from, to, ink.color, ink.penWidth);

    // Not every GDI+ heeds a dash offset, so the gaps' line starts one dash further on instead.
    const double dash = kDashLength * ink.penWidth;
    // With a pen 2 wide, a dash and a gap are 8 each, so the second line starts 8 further on and
    // its dashes cover the gaps. A line of 8 or less is a single dash without gaps; skipping it
    // also avoids dividing by a length of zero.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (ink.gapColor && length > dash) {
        DrawDashes(dc, from + (to - from) * (dash / length), to, *ink.gapColor, ink.penWidth);
    }
}

void DrawDashedRect(HDC dc, const CDoubleRect& rect, const DashInk& ink) {
    const CDoublePoint topRight(rect.right, rect.top);
    const CDoublePoint bottomLeft(rect.left, rect.bottom);
    // All four sides run rightwards or downwards, so the dashes on opposite sides line up.
    DrawDashedLine(dc, rect.TopLeft(), topRight, ink);
    DrawDashedLine(dc, rect.TopLeft(), bottomLeft, ink);
    DrawDashedLine(dc, topRight, rect.BottomRight(), ink);
    DrawDashedLine(dc, bottomLeft, rect.BottomRight(), ink);
}

void FillTriangle(HDC dc, CDoublePoint a, CDoublePoint b, CDoublePoint c, Rgba color) {
    const std::array corners{ToPoint(a), ToPoint(b), ToPoint(c)};
    const Gdiplus::SolidBrush brush(ToColor(color));
    Canvas(dc, Gdiplus::SmoothingModeAntiAlias).FillPolygon(&brush, corners.data(), corners.size());
}

UniqueBitmap MakeFramedThumbnail(int side, int innerSide, HBITMAP bitmap, int sourceSide) {
    constexpr CDoublePoint kCornerRadii(3, 3);
    constexpr Rgba kBackdrop = Rgba::Grey(170);

    return MakeScreenBitmap({side, side}, [&](HDC dc, HDC /*screen*/) {
        // An odd difference leaves the spare pixel at the right and bottom: 65 around 60 gives a
        // margin of 2 there and 3 on the far side.
        const int margin = (side - innerSide) >> 1;
        const Gdiplus::Rect inner(margin, margin, innerSide, innerSide);
        DrawRoundRect(dc, CDoubleRect(0, 0, side, side), kCornerRadii, Filled(Rgba::White()));

        Gdiplus::Graphics graphics(dc);
        const Gdiplus::SolidBrush backdrop(ToColor(kBackdrop));
        graphics.FillRectangle(&backdrop, inner);
        // GDI+ requires that this bitmap is not selected into a device context at the time.
        Gdiplus::Bitmap picture(bitmap, nullptr);
        graphics.DrawImage(&picture, inner, 0, 0, sourceSide, sourceSide, Gdiplus::UnitPixel);
    });
}

UniqueBitmap CaptureScreenRect(const CIntRect& rect) {
    // CAPTUREBLT takes in layered windows lying over the rectangle, which a plain copy may miss.
    return MakeScreenBitmap(rect.Size(), [&](HDC dc, HDC screen) {
        ::BitBlt(dc, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
    });
}

bool RoundWindowCorners(HWND window, CIntPoint size, int cornerSize) {
    // A round region leaves out one more column and row than a plain one.
    UniqueRegion shape(::CreateRoundRectRgn(0, 0, size.x + 1, size.y + 1, cornerSize, cornerSize));
    // The system takes over the region only if the call succeeds; on failure shape still owns it
    // and deletes it. A hidden window is not asked to redraw. The corner size is the full width of
    // the ellipse, so 8 gives a radius of 4.
    if (!shape || !::SetWindowRgn(window, shape.Get(), ::IsWindowVisible(window))) {
        return false;
    }
    static_cast<void>(shape.Release());  // It is the system's now.
    return true;
}

bool EnableBlurBehind(HWND window) {
    DWM_BLURBEHIND blur{};
    // The flags say which fields count. No blur region is flagged, so the blur covers the whole
    // window, and the transition field counts with its zeroed value, FALSE.
    blur.dwFlags = DWM_BB_ENABLE | DWM_BB_TRANSITIONONMAXIMIZED;
    blur.fEnable = TRUE;
    return SUCCEEDED(::DwmEnableBlurBehindWindow(window, &blur));
}

}  // namespace Project
