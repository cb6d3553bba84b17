/*
 * Asks Windows in pixels for a window's client area, position and shape, and turns the bounds, the
 * visible region and the area uncovered by scrolling into local coordinates.
 */
#include "welkin/graphics/ports/CWindowPort.h"

#include "welkin/graphics/ports/PixelScope.h"
#include "welkin/graphics/screen/Scaling.h"

namespace Welkin {

CDoubleRect CWindowPort::GetLocalBounds() const {
    RECT client{};
    ::GetClientRect(GetHWND(), &client);
    return UnscaleRectSize(FromRECT(client), GetScale());
}

CDoublePoint CWindowPort::LocateOnScreen() const {
    POINT corner{};
    ::ClientToScreen(GetHWND(), &corner);
    return CDoublePoint(corner.x, corner.y);
}

CRegion CWindowPort::GetVisibleRegion() const {
    CRegion visible(GetLocalBounds());
    CRegion shape;
    RECT frame{};
    // A window region counts from the window's corner, not the client area's, so it is shifted
    // before the intersection. If there is no shape to read, the client bounds stand.
    if (shape.ReadWindowRgn(GetHWND()) != ERROR && ::GetWindowRect(GetHWND(), &frame)) {
        const CDoublePoint corner = ScreenToLocalPoint(CDoublePoint(frame.left, frame.top));
        CRegion::Intersect(visible, shape.Offset(corner.x, corner.y), visible);
    }
    return visible;
}

CRegion CWindowPort::ScrollRect(const CDoubleRect& rect, double dx, double dy) {
    const RECT area = ToPixels(rect);
    UniqueRegion uncovered;
    {
        const PixelScope pixels(*this);
        uncovered = ScrollDevice(area, static_cast<int>(RoundToDevice(dx * pixels.scale)),
                                 static_cast<int>(RoundToDevice(dy * pixels.scale)));
    }
    return FromDeviceRegion(uncovered.Get());
}

}  // namespace Welkin
