// The convenience forms of a port's lines and shapes: each chooses the states for a core primitive.
#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {

// Only remembers where the next line starts; nothing is drawn. The position is in view units.
void CSystemPort::MoveTo(double x, double y) {
    penPosition_ = {x, y};
}

void CSystemPort::MoveToPoint(const CDoublePoint& point) {
    MoveTo(point.x, point.y);
}

// Drawing moves the pen position to the line's end, so successive calls join up: from (0, 0),
// LineTo(10, 0) and LineTo(10, 5) draw two connected lines.
void CSystemPort::LineTo(double x, double y) {
    DrawLine(penPosition_, {x, y});
}

void CSystemPort::LineToPoint(const CDoublePoint& point) {
    LineTo(point.x, point.y);
}

// The distances count from the pen position: at (10, 5), Line(3, -2) ends at (13, 3).
void CSystemPort::Line(double dx, double dy) {
    LineTo(penPosition_.x + dx, penPosition_.y + dy);
}

void CSystemPort::LineByPoint(const CDoublePoint& delta) {
    Line(delta.x, delta.y);
}

void CSystemPort::DrawLine(const CDoublePoint& from, const CDoublePoint& to) {
    DrawLineWithPen(from, to, CurrentPen());
}

void CSystemPort::DrawLineXY(double x1, double y1, double x2, double y2) {
    DrawLineXYWithPen(x1, y1, x2, y2, CurrentPen());
}

// The coordinates are passed on by value. The start may therefore refer to the pen position
// itself, as it does in LineTo, although that changes before the call returns.
void CSystemPort::DrawLineWithPen(const CDoublePoint& from, const CDoublePoint& to, const CPenState& pen) {
    DrawLineXYWithPen(from.x, from.y, to.x, to.y, pen);
}

// The other line methods here all end in this one. Even a line that starts elsewhere leaves the
// pen position at its end, so a LineTo after it continues from there.
void CSystemPort::DrawLineXYWithPen(double x1, double y1, double x2, double y2, const CPenState& pen) {
    StrokeLine(x1, y1, x2, y2, pen);
    MoveTo(x2, y2);
}

// The core primitives take their states by role: fill, pen, erase. A null pointer switches a role
// off. The border methods paint their pieces through this method too.
void CSystemPort::FillRect(const CDoubleRect& rect, const CPaintState& paint) {
    DrawRect(rect, &paint, nullptr, nullptr);
}

void CSystemPort::PaintRect(const CDoubleRect& rect) {
    FillRect(rect, CurrentPaint());
}

// Without a fill, DrawRect strokes a closed outline and leaves the interior alone.
void CSystemPort::FrameRectWithPen(const CDoubleRect& rect, const CPenState& pen) {
    DrawRect(rect, nullptr, &pen, nullptr);
}

void CSystemPort::FrameRect(const CDoubleRect& rect) {
    FrameRectWithPen(rect, CurrentPen());
}

// With both states given, GDI fills and outlines the rectangle in a single call.
void CSystemPort::FillAndFrameRect(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen) {
    DrawRect(rect, &paint, &pen, nullptr);
}

void CSystemPort::PaintAndFrameRect(const CDoubleRect& rect) {
    FillAndFrameRect(rect, CurrentPaint(), CurrentPen());
}

// The paint goes in the erase role, so DrawRect selects it with SetBackPaint rather than SetPaint.
void CSystemPort::EraseRectWithPaint(const CDoubleRect& rect, const CPaintState& paint) {
    DrawRect(rect, nullptr, nullptr, &paint);
}

void CSystemPort::EraseRect(const CDoubleRect& rect) {
    EraseRectWithPaint(rect, CurrentBackPaint());
}

// An ordinary fill as far as the port is concerned: the effect rests on the paint from the draw
// tools, and the current paint plays no part. If that paint's transfer mode is not a plain copy,
// FillRectWithSelected takes the path that applies the mix mode.
void CSystemPort::InvertRect(const CDoubleRect& rect) {
    FillRect(rect, GetDrawTools()->GetInvertPaint());
}

void CSystemPort::FillOval(const CDoubleRect& rect, const CPaintState& paint) {
    DrawOval(rect, &paint, nullptr, nullptr);
}

void CSystemPort::PaintOval(const CDoubleRect& rect) {
    FillOval(rect, CurrentPaint());
}

// The null fill makes SelectForCurvedShape select an empty brush, so the oval's inside is kept.
void CSystemPort::FrameOvalWithPen(const CDoubleRect& rect, const CPenState& pen) {
    DrawOval(rect, nullptr, &pen, nullptr);
}

void CSystemPort::FrameOval(const CDoubleRect& rect) {
    FrameOvalWithPen(rect, CurrentPen());
}

void CSystemPort::FillAndFrameOval(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen) {
    DrawOval(rect, &paint, &pen, nullptr);
}

void CSystemPort::PaintAndFrameOval(const CDoubleRect& rect) {
    FillAndFrameOval(rect, CurrentPaint(), CurrentPen());
}

// The erase role is honoured only because the fill and the pen are both null.
void CSystemPort::EraseOvalWithPaint(const CDoubleRect& rect, const CPaintState& paint) {
    DrawOval(rect, nullptr, nullptr, &paint);
}

void CSystemPort::EraseOval(const CDoubleRect& rect) {
    EraseOvalWithPaint(rect, CurrentBackPaint());
}

void CSystemPort::InvertOval(const CDoubleRect& rect) {
    FillOval(rect, GetDrawTools()->GetInvertPaint());
}

// The corner sizes are in view units like the rectangle. DrawRoundRect scales them, and takes a
// negative height as equal to the width.
void CSystemPort::FillRoundRect(const CDoubleRect& rect, const CPaintState& paint, double cornerWidth,
                                double cornerHeight) {
    DrawRoundRect(rect, &paint, nullptr, nullptr, cornerWidth, cornerHeight);
}

void CSystemPort::PaintRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight) {
    FillRoundRect(rect, CurrentPaint(), cornerWidth, cornerHeight);
}

// As with ovals, the interior stays untouched because an empty brush replaces the one a wide pen
// brings.
void CSystemPort::FrameRoundRectWithPen(const CDoubleRect& rect, const CPenState& pen, double cornerWidth,
                                        double cornerHeight) {
    DrawRoundRect(rect, nullptr, &pen, nullptr, cornerWidth, cornerHeight);
}

void CSystemPort::FrameRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight) {
    FrameRoundRectWithPen(rect, CurrentPen(), cornerWidth, cornerHeight);
}

void CSystemPort::FillAndFrameRoundRect(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen,
                                        double cornerWidth, double cornerHeight) {
    DrawRoundRect(rect, &paint, &pen, nullptr, cornerWidth, cornerHeight);
}

void CSystemPort::PaintAndFrameRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight) {
    FillAndFrameRoundRect(rect, CurrentPaint(), CurrentPen(), cornerWidth, cornerHeight);
}

// The corners should match those of the shape being erased, or pixels at its corners are left
// behind or cleared too much.
void CSystemPort::EraseRoundRectWithPaint(const CDoubleRect& rect, const CPaintState& paint, double cornerWidth,
                                          double cornerHeight) {
    DrawRoundRect(rect, nullptr, nullptr, &paint, cornerWidth, cornerHeight);
}

void CSystemPort::EraseRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight) {
    EraseRoundRectWithPaint(rect, CurrentBackPaint(), cornerWidth, cornerHeight);
}

void CSystemPort::InvertRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight) {
    FillRoundRect(rect, GetDrawTools()->GetInvertPaint(), cornerWidth, cornerHeight);
}

void CSystemPort::FillRegion(const CRegion& region, const CPaintState& paint) {
    DrawRegion(region, &paint, nullptr, nullptr);
}

void CSystemPort::PaintRegion(const CRegion& region) {
    FillRegion(region, CurrentPaint());
}

// The frame's thickness comes from the pen's width and height, and its colour or pattern from the
// pen's brush.
void CSystemPort::FrameRegionWithPen(const CRegion& region, const CPenState& pen) {
    DrawRegion(region, nullptr, &pen, nullptr);
}

void CSystemPort::FrameRegion(const CRegion& region) {
    FrameRegionWithPen(region, CurrentPen());
}

// The fill is painted before the frame, so the frame stays whole where the two overlap.
void CSystemPort::FillAndFrameRegion(const CRegion& region, const CPaintState& paint, const CPenState& pen) {
    DrawRegion(region, &paint, &pen, nullptr);
}

void CSystemPort::PaintAndFrameRegion(const CRegion& region) {
    FillAndFrameRegion(region, CurrentPaint(), CurrentPen());
}

// DrawRegion looks at this paint only after finding neither a fill nor a pen.
void CSystemPort::EraseRegionWithPaint(const CRegion& region, const CPaintState& paint) {
    DrawRegion(region, nullptr, nullptr, &paint);
}

void CSystemPort::EraseRegion(const CRegion& region) {
    EraseRegionWithPaint(region, CurrentBackPaint());
}

void CSystemPort::InvertRegion(const CRegion& region) {
    FillRegion(region, GetDrawTools()->GetInvertPaint());
}

}  // namespace Welkin
