// A port's core primitives: lines, the four families of shapes, and borders.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {
namespace {

// GDI leaves out a line's last pixel. One more unit along the longer axis brings the end point back.
CDoublePoint Lengthened(const CDoublePoint& from, const CDoublePoint& to) {
    // The two points must differ, or this divides by zero; StrokeLine deals with equal points
    // before it calls here. From (0, 0) to (10, 5) the step is (1, 0.5), so the line runs to (11,
    // 5.5).
    const CDoublePoint delta = to - from;
    return to + delta / std::max(std::abs(delta.x), std::abs(delta.y));
}

// With the selected pen. Any but a thin one is widened into a shape, which its brush can fill with a pattern.
void StrokePolyline(HDC dc, std::span<const POINT> points, const CPenState& pen) {
    const int count = static_cast<int>(points.size());
    if (pen.IsThin()) {
        ::Polyline(dc, points.data(), count);
        return;
    }
    ::BeginPath(dc);
    ::Polyline(dc, points.data(), count);
    ::EndPath(dc);
    ::WidenPath(dc);
    // Where the stroke overlaps itself, the alternating rule would leave a hole.
    const int fillMode = ::SetPolyFillMode(dc, WINDING);
    ::FillPath(dc);
    ::SetPolyFillMode(dc, fillMode);
}

// Takes one pixel off the scaled size and drops the fraction: 8 at a scale of 1.5 gives 11. A size
// under one pixel would go negative, so the result stops at 0, which means a square corner.
int ToCornerPixels(double size, float scale) {
    return std::max(static_cast<int>(size * scale - 1), 0);
}

// A band gains a pixel only at three quarters of one, so that hairlines stay thin at a scale of 1.5.
LONG ToBandPixels(double width, float scale) {
    // One unit at a scale of 1.5 is 1.75 with the bias and stays one pixel; at 1.75 it reaches 2.0
    // and becomes two.
    constexpr double kBias = 0.25;
    return static_cast<LONG>(std::floor(width * scale + kBias));
}

// The insets are four distances, not a rectangle. Nothing limits them, so insets larger than the
// rectangle give an inverted result, and callers must cope with that.
CDoubleRect InnerRect(const CDoubleRect& rect, const CDoubleRect& insets) {
    return {rect.left + insets.left, rect.top + insets.top, rect.right - insets.right, rect.bottom - insets.bottom};
}

// The four bands overlap at the corners, which does no harm because they share one brush. That
// brush is passed to GDI directly, so the ring does not depend on which brush is selected.
void FillRing(HDC dc, const RECT& outer, const RECT& inner, const CPaintState& paint) {
    for (const RECT& band :
         {RECT{outer.left, outer.top, outer.right, inner.top}, RECT{outer.left, outer.top, inner.left, outer.bottom},
          RECT{outer.left, inner.bottom, outer.right, outer.bottom},
          RECT{inner.right, outer.top, outer.right, outer.bottom}}) {
        // A side without an inset yields an empty band, and an inner edge beyond the outer one
        // yields an inverted band. Both are skipped.
        if (!::IsRectEmpty(&band)) {
            ::FillRect(dc, &band, paint.GetBrush());
        }
    }
}

using BorderPiece = std::pair<const CPaintState*, CDoubleRect>;

// List order is painting order, so a later piece covers an earlier one where they overlap. A null
// paint leaves its piece untouched.
void FillPieces(CSystemPort& port, std::initializer_list<BorderPiece> pieces) {
    for (const auto& [paint, rect] : pieces) {
        if (paint) {
            port.FillRect(rect, *paint);
        }
    }
}

}  // namespace

void CSystemPort::StrokeLine(double x1, double y1, double x2, double y2, const CPenState& pen) {
    const CDoublePoint from(x1, y1);
    const CDoublePoint to(x2, y2);
    const PixelScope pixels(*this);
    SetPen(pen, pixels.scale);
    // A line without length has no direction to lengthen along, so it becomes a dot the size of
    // the pen, centred on the point. A 3 by 3 pen at (10, 10) covers 8.5 to 11.5 on both axes,
    // which is 17 to 23 in pixels at a scale of 2.
    if (from == to) {
        const CDoublePoint size(pen.GetWidth(), pen.GetHeight());
        const CDoubleRect tip = CDoubleRect::FromOriginAndSize(from - size / 2, size);
        const RECT dot = ToRECT(CIntRect(ScaleRectRounded(tip, pixels.scale)));
        ::FillRect(pixels.dc, &dot, pen.GetBrush());
        return;
    }
    // Only a thin pen needs the extra unit. A wide one is filled as a widened path, which does not
    // lose its last pixel.
    const POINT ends[] = {pixels.Truncate(from), pixels.Truncate(pen.IsThin() ? Lengthened(from, to) : to)};
    StrokePolyline(pixels.dc, ends, pen);
}

// A pen takes precedence, with or without a fill; then comes a fill alone. The erase paint counts
// only when both others are null, and with three null pointers nothing is drawn.
void CSystemPort::DrawRect(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                           const CPaintState* erase) {
    if (pen) {
        // The conversion comes before the PixelScope here, as it does in the other methods of this
        // file that call ToPixels themselves.
        const auto [left, top, right, bottom] = ToPixels(rect);
        const PixelScope pixels(*this);
        if (fill) {
            SetPaintAndPen(*fill, *pen);
            ::Rectangle(pixels.dc, left, top, right, bottom);
        } else {
            SetPen(*pen, pixels.scale);
            // The fifth point repeats the first to close the outline. The pixel that GDI leaves
            // out at the end is then the one drawn at the start, so a thin pen needs no
            // lengthening here. The interior stays as it was.
            const POINT outline[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
            StrokePolyline(pixels.dc, outline, *pen);
        }
    } else if (fill) {
        SetPaint(*fill);
        FillRectWithSelected(rect, *fill);
    } else if (erase) {
        SetBackPaint(*erase);
        FillRectWithSelected(rect, *erase);
    }
}

// The caller must have selected the paint already, through SetPaint or SetBackPaint, because
// PaintRgn works with the selected brush. The argument only supplies the transfer mode and the
// brush for the plain copy.
void CSystemPort::FillRectWithSelected(const CDoubleRect& rect, const CPaintState& paint) {
    const RECT area = ToPixels(rect);
    // GDI would put the edges of an inverted rectangle in order and fill it.
    if (::IsRectEmpty(&area)) {
        return;
    }
    const PixelScope pixels(*this);
    if (paint.GetTransferMode() == TransferMode::kCopy) {
        ::FillRect(pixels.dc, &area, paint.GetBrush());
    } else {
        // Unlike FillRect, this applies the mix mode.
        ::PaintRgn(pixels.dc, UniqueRegion(::CreateRectRgnIndirect(&area)).Get());
    }
}

// False when there is nothing to draw with.
bool CSystemPort::SelectForCurvedShape(const CPaintState* fill, const CPenState* pen, const CPaintState* erase,
                                       float scale) {
    // GDI draws a curved shape's outline and interior in one call, using whatever pen and brush
    // are selected. Each combination therefore has to be set up before that call. As with
    // rectangles, the erase paint counts only without a fill and a pen.
    if (fill && pen) {
        SetPaintAndPen(*fill, *pen);
    } else if (fill) {
        SetPaint(*fill);
    } else if (pen) {
        SetPen(*pen, scale);
        // A wide pen brings a brush, with which GDI would fill the shape.
        ::SelectObject(GetHDC(), ::GetStockObject(NULL_BRUSH));
    } else if (erase) {
        SetBackPaint(*erase);
    }
    return fill || pen || erase;
}

void CSystemPort::DrawOval(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                           const CPaintState* erase) {
    const PixelScope pixels(*this);
    // With nothing selected for it, the shape must be skipped, or GDI would draw it with leftovers
    // from earlier calls.
    if (SelectForCurvedShape(fill, pen, erase, pixels.scale)) {
        const RECT box = pixels.Truncate(rect);
        // Only a thin pen keeps the box as it is. A fill alone, an erase or a wide pen starts one
        // pixel further left and up: a box from 10 to 20 is drawn from 9 to 20.
        const int lead = pen && pen->IsThin() ? 0 : 1;
        ::Ellipse(pixels.dc, box.left - lead, box.top - lead, box.right, box.bottom);
    }
}

// A negative corner height means the same as the width. Zero is not negative and gives square
// corners.
void CSystemPort::DrawRoundRect(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                                const CPaintState* erase, double cornerWidth, double cornerHeight) {
    const PixelScope pixels(*this);
    if (SelectForCurvedShape(fill, pen, erase, pixels.scale)) {
        const RECT box = pixels.Truncate(rect);
        ::RoundRect(pixels.dc, box.left, box.top, box.right, box.bottom, ToCornerPixels(cornerWidth, pixels.scale),
                    ToCornerPixels(cornerHeight < 0 ? cornerWidth : cornerHeight, pixels.scale));
    }
}

// Unlike the other shapes, a region is filled and framed in two separate calls. The fill comes
// first, so that the frame lies on top of it.
void CSystemPort::DrawRegion(const CRegion& region, const CPaintState* fill, const CPenState* pen,
                             const CPaintState* erase) {
    const UniqueRegion shape = ToPixels(region);
    const PixelScope pixels(*this);
    if (fill) {
        SetPaint(*fill);
        ::PaintRgn(pixels.dc, shape.Get());
    }
    if (pen) {
        SetPen(*pen, pixels.scale);
        // FrameRgn takes a brush and a stroke size instead of the selected pen, so the pen's size
        // has to be scaled here: 2 by 1 becomes 4 by 2 at a scale of 2.
        const CIntPoint stroke(CFloatPoint(CIntPoint(pen->GetWidth(), pen->GetHeight())) * pixels.scale);
        ::FrameRgn(pixels.dc, shape.Get(), pen->GetBrush(), stroke.x, stroke.y);
    }
    if (erase && !fill && !pen) {
        SetBackPaint(*erase);
        ::PaintRgn(pixels.dc, shape.Get());
    }
}

// The eight pieces are a grid of three by three without its centre. They meet without overlapping,
// so their order does not matter and each corner can have its own paint. In a 100 by 50 rectangle
// at the origin with insets of 4, the top right piece runs from (96, 0) to (100, 4).
void CSystemPort::FillBorderPieces(const CDoubleRect& rect, const CDoubleRect& insets,
                                   const BorderPiecePaints& paints) {
    const CDoubleRect inner = InnerRect(rect, insets);
    FillPieces(*this, {{paints.left, {rect.left, inner.top, inner.left, inner.bottom}},
                       {paints.topLeft, {rect.left, rect.top, inner.left, inner.top}},
                       {paints.top, {inner.left, rect.top, inner.right, inner.top}},
                       {paints.topRight, {inner.right, rect.top, rect.right, inner.top}},
                       {paints.right, {inner.right, inner.top, rect.right, inner.bottom}},
                       {paints.bottomRight, {inner.right, inner.bottom, rect.right, rect.bottom}},
                       {paints.bottom, {inner.left, inner.bottom, inner.right, rect.bottom}},
                       {paints.bottomLeft, {rect.left, inner.bottom, inner.left, rect.bottom}}});
}

// Each side runs the full length of the rectangle, so two sides claim every corner and the one
// painted later gets it.
void CSystemPort::FillBorderSides(const CDoubleRect& rect, const CDoubleRect& insets, const BorderSidePaints& paints,
                                  BorderCorners corners) {
    const CDoubleRect inner = InnerRect(rect, insets);
    const BorderPiece left{paints.left, {rect.left, rect.top, inner.left, rect.bottom}};
    const BorderPiece top{paints.top, {rect.left, rect.top, rect.right, inner.top}};
    const BorderPiece right{paints.right, {inner.right, rect.top, rect.right, rect.bottom}};
    const BorderPiece bottom{paints.bottom, {rect.left, inner.bottom, rect.right, rect.bottom}};
    // In the first order, left takes both of its corners, top takes the upper right and right the
    // lower right. In the second, right takes both of its corners, bottom takes the lower left and
    // left the upper left.
    if (corners == BorderCorners::kTopLeftWins) {
        FillPieces(*this, {bottom, right, top, left});
    } else {
        FillPieces(*this, {top, left, bottom, right});
    }
}

// Scaling the inner rectangle and scaling the band widths can put the same inner edge on different
// pixels. This method works out both and reconciles them.
void CSystemPort::FillBorder(const CDoubleRect& rect, const CDoubleRect& insets, const CPaintState& paint,
                             BorderFill fill) {
    const RECT outer = ToPixels(rect);
    const RECT rounded = ToPixels(InnerRect(rect, insets));
    const PixelScope pixels(*this);
    const RECT insideBands{outer.left + ToBandPixels(insets.left, pixels.scale),
                           outer.top + ToBandPixels(insets.top, pixels.scale),
                           outer.right - ToBandPixels(insets.right, pixels.scale),
                           outer.bottom - ToBandPixels(insets.bottom, pixels.scale)};
    // On each side the edge further inward wins. If the rounded left edge is 2 and the band ends
    // at 1, the inner edge is 2, and the column between them needs a paint.
    const RECT inner{std::max(rounded.left, insideBands.left), std::max(rounded.top, insideBands.top),
                     std::min(rounded.right, insideBands.right), std::min(rounded.bottom, insideBands.bottom)};

    // Exact bands keep their computed width, and the background paint fills the leftover strip
    // between them and the inner edge. Otherwise the border's own paint covers that strip too.
    if (fill == BorderFill::kExactBands) {
        const CPaintState& background = GetDrawTools()->GetBackgroundPaint();
        background.SelectInto(pixels.dc);
        FillRing(pixels.dc, insideBands, inner, background);
    }
    SetPaint(paint);
    FillRing(pixels.dc, outer, fill == BorderFill::kExactBands ? insideBands : inner, paint);
}

}  // namespace Welkin
