// The offscreen surface on which the widget painter draws with GDI+.
#pragma once

#include <optional>

#include "welkin/graphics/ports/CWrapperPort.h"
#include "welkin/graphics/skin/GdiPlus.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

// Starts as a copy of what the port shows in a rectangle. Shapes are in view units from the corner of the widget last
// placed, and a whole coordinate is the middle of a unit, so that a line along it is crisp at every whole scale.
class SkinCanvas {
public:
    // Without memory for the bitmap the canvas is not usable, and nothing else may be called.
    SkinCanvas(CSystemPort& port, const CDoubleRect& rect);

    [[nodiscard]] bool IsUsable() const { return graphics_.has_value(); }

    void PlaceWidget(const CDoubleRect& rect);
    // Fills the widget's pixels with the theme's background paint.
    void FillBackground();
    void Fill(const CDoubleRect& rect, CColor color);
    void Fill(const Gdiplus::GraphicsPath& path, const Gdiplus::Color& color);
    // One unit wide, with round ends and joins.
    void Outline(const Gdiplus::GraphicsPath& path, CColor color);
    // With flat ends and mitred joins.
    void Stroke(const Gdiplus::GraphicsPath& path, const Gdiplus::Color& color, float width);

    // Copies the part inside `clip` to the port.
    void CopyBack(const CDoubleRect& clip);

private:
    [[nodiscard]] CDoubleRect ToBitmap(const CDoubleRect& rect) const;

    CSystemPort& port_;
    CDoubleRect rect_;
    CDoubleRect widgetPixels_;
    UniqueBitmap bitmap_;
    UniqueDC dc_;
    // Puts the device context's first bitmap back before either handle goes.
    std::optional<ScopedSelection> bitmapSelection_;
    std::optional<CWrapperPort> surface_;
    std::optional<Gdiplus::Graphics> graphics_;
};

}  // namespace Welkin
