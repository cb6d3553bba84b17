// A port whose pixels lie on the screen, with the conversions between its coordinates and screen pixels.
#pragma once

#include "welkin/graphics/ports/CSystemPort.h"

namespace Welkin {

// "Local" coordinates are view units from the surface's corner; "port" coordinates are the drawing coordinates, which
// move with the origin. A screen rectangle has its corner in screen pixels and its size in view units.
class CScreenPort : public CSystemPort {
public:
    // The local bounds as a screen rectangle.
    [[nodiscard]] CDoubleRect GetScreenBounds() const;
    [[nodiscard]] CDoublePoint GetScreenOriginPoint() const { return GetScreenOrigin(); }
    // The screen pixel at which the drawing coordinates' (0, 0) shows.
    [[nodiscard]] CDoublePoint GetScreenOffset() const;

    [[nodiscard]] CDoublePoint LocalToScreenPoint(const CDoublePoint& point) const;
    [[nodiscard]] CDoublePoint ScreenToLocalPoint(const CDoublePoint& point) const;
    [[nodiscard]] CDoublePoint ScreenToPortPoint(const CDoublePoint& point) const;
    [[nodiscard]] CDoubleRect ScreenToLocalRect(const CDoubleRect& rect) const;
    // Moves the region by minus the screen offset, without scaling it.
    void OffsetRegionFromScreen(CRegion& region) const;
};

}  // namespace Welkin
