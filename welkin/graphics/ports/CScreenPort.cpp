#include "welkin/graphics/ports/CScreenPort.h"

namespace Welkin {

CDoubleRect CScreenPort::GetScreenBounds() const {
    const CDoubleRect bounds = GetLocalBounds();
    return bounds.MovedTo(LocalToScreenPoint(bounds.TopLeft()));
}

CDoublePoint CScreenPort::GetScreenOffset() const {
    return LocalToScreenPoint(-GetOrigin());
}

CDoublePoint CScreenPort::LocalToScreenPoint(const CDoublePoint& point) const {
    return point * GetScale() + GetScreenOrigin();
}

CDoublePoint CScreenPort::ScreenToLocalPoint(const CDoublePoint& point) const {
    return (point - GetScreenOrigin()) * (1.0F / GetScale());
}

CDoublePoint CScreenPort::ScreenToPortPoint(const CDoublePoint& point) const {
    return (point - GetScreenOffset()) * (1.0F / GetScale());
}

CDoubleRect CScreenPort::ScreenToLocalRect(const CDoubleRect& rect) const {
    return rect.MovedTo(ScreenToLocalPoint(rect.TopLeft()));
}

void CScreenPort::OffsetRegionFromScreen(CRegion& region) const {
    const CDoublePoint offset = GetScreenOffset();
    region.Offset(-offset.x, -offset.y);
}

}  // namespace Welkin
