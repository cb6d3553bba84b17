/*
 * Holds a bitmap that starts as a copy of the port's pixels, is drawn on in widget units, and is
 * copied back on request. GDI and GDI+ draw on the same device context, so GDI+ is flushed before
 * GDI touches the bitmap.
 */
#include "welkin/graphics/skin/SkinCanvas.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/theme/CDrawTools.h"

namespace Welkin {

SkinCanvas::SkinCanvas(CSystemPort& port, const CDoubleRect& rect) : port_(port), rect_(rect) {
    const CIntRect pixels(ToBitmap(rect));
    // Returning early leaves the surface and the graphics object unset. The drawing methods use
    // them unchecked, so callers test IsUsable first.
    if (pixels.IsEmpty()) {
        return;
    }
    // Made from the port's device context, as a new memory one holds a monochrome bitmap.
    bitmap_.Reset(::CreateCompatibleBitmap(port.GetHDC(), pixels.Width(), pixels.Height()));
    dc_.Reset(::CreateCompatibleDC(port.GetHDC()));
    if (!bitmap_ || !dc_) {
        return;
    }
    bitmapSelection_.emplace(dc_.Get(), bitmap_.Get());
    surface_.emplace(dc_.Get());
    surface_->CopyBits(port, rect, CDoubleRect(pixels));

    graphics_.emplace(dc_.Get());
    graphics_->SetPageUnit(Gdiplus::UnitPixel);
    graphics_->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics_->SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
}

// Rounded as the port rounds the destination of a copy, so that copying back never stretches.
CDoubleRect SkinCanvas::ToBitmap(const CDoubleRect& rect) const {
    const CDoublePoint origin = port_.GetOrigin();
    const float scale = port_.GetScale();
    // At scale 1.25 with the origin at 0, a canvas starting at 12 begins at pixel 15; a widget at
    // 13 scales to 16.25, rounds to 16 and lands on bitmap column 1.
    return ScaleRectRounded(rect - origin, scale) - ScaleRectRounded(rect_ - origin, scale).TopLeft();
}

void SkinCanvas::PlaceWidget(const CDoubleRect& rect) {
    widgetPixels_ = ToBitmap(rect);
    const float scale = port_.GetScale();
    // GDI+ puts whole coordinates in the middle of a pixel.
    const float toMiddleOfUnit = (scale - 1) / 2;
    const CFloatPoint corner(widgetPixels_.TopLeft());
    // At scale 2 the shift is 0.5, so a line one unit wide at 0 spans -0.5 to 1.5 and covers
    // exactly pixels 0 and 1.
    const Gdiplus::Matrix transform(scale, 0, 0, scale, corner.x + toMiddleOfUnit, corner.y + toMiddleOfUnit);
    graphics_->SetTransform(&transform);
}

void SkinCanvas::FillBackground() {
    graphics_->Flush(Gdiplus::FlushIntentionSync);
    // Uses the pixels stored by PlaceWidget, which must therefore come first.
    surface_->FillRect(widgetPixels_, GetDrawTools()->GetBackgroundPaint());
}

void SkinCanvas::Fill(const CDoubleRect& rect, CColor color) {
    const Gdiplus::SolidBrush brush(ToGdiplusColor(color));
    graphics_->FillRectangle(&brush, ToGdiplusRect(rect));
}

void SkinCanvas::Fill(const Gdiplus::GraphicsPath& path, const Gdiplus::Color& color) {
    const Gdiplus::SolidBrush brush(color);
    graphics_->FillPath(&brush, &path);
}

void SkinCanvas::Outline(const Gdiplus::GraphicsPath& path, CColor color) {
    Gdiplus::Pen pen(ToGdiplusColor(color), 1.0F);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    graphics_->DrawPath(&pen, &path);
}

void SkinCanvas::Stroke(const Gdiplus::GraphicsPath& path, const Gdiplus::Color& color, float width) {
    const Gdiplus::Pen pen(color, width);
    graphics_->DrawPath(&pen, &path);
}

void SkinCanvas::CopyBack(const CDoubleRect& clip) {
    graphics_->Flush(Gdiplus::FlushIntentionSync);
    // Both rectangles are in the port's coordinates; without an overlap nothing is copied.
    if (const CDoubleRect visible = clip.Intersection(rect_); !visible.IsEmpty()) {
        port_.CopyBits(*surface_, ToBitmap(visible), visible);
    }
}

}  // namespace Welkin
