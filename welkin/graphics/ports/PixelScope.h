// What the drawing operations of a port share in order to address single pixels.
#pragma once

#include "welkin/graphics/ports/CSystemPort.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/runtime/base/Win32Geometry.h"

namespace Welkin {

// Suspends a port's scale, so that GDI takes numbers as pixels. The origin stays in effect. The port's own scale reads
// as 1 meanwhile: convert rectangles and regions with it before the scope begins.
class PixelScope {
public:
    explicit PixelScope(const CSystemPort& port) : dc(port.GetHDC()), scale(port.GetScale()), matrix_(dc, 1.0) {}

    [[nodiscard]] POINT Truncate(const CDoublePoint& point) const { return ToPOINT(CIntPoint(point * scale)); }
    [[nodiscard]] RECT Truncate(const CDoubleRect& rect) const { return ToRECT(CIntRect(rect * scale)); }

    const HDC dc;
    const float scale;  // The one that is suspended.

private:
    stSetTemporaryGDIMatrix matrix_;
};

}  // namespace Welkin
