// Conversions between a view's coordinates and those of its parent, its port and the screen.
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

namespace {

bool updatingScale = false;

}  // namespace

CDoublePoint CView::GetLocalOrigin() const {
    return location_ - bounds_.TopLeft();
}

CDoublePoint CView::GetNegatedPortOrigin() const {
    return -GetPortOrigin();
}

CDoublePoint CView::GetScreenOrigin() const {
    const CDoublePoint portCorner = context_ != nullptr ? context_->GetScreenOriginPoint() : CDoublePoint();
    return LogicalToDevice(GetPortOrigin()) + portCorner;
}

CDoublePoint CView::LocalToParent(CDoublePoint point) const {
    return point + GetLocalOrigin();
}

CDoubleRect CView::LocalToParentRect(const CDoubleRect& rect) const {
    return rect + GetLocalOrigin();
}

CRegion CView::LocalToParentRegion(CRegion region) const {
    return std::move(region) + GetLocalOrigin();
}

CDoublePoint CView::ParentToLocal(CDoublePoint point) const {
    return point - GetLocalOrigin();
}

CDoubleRect CView::ParentToLocalRect(const CDoubleRect& rect) const {
    return rect - GetLocalOrigin();
}

CRegion CView::ParentToLocalRegion(CRegion region) const {
    return std::move(region) - GetLocalOrigin();
}

CDoubleRect CView::LocalToPortRect(const CDoubleRect& rect) const {
    return rect + GetPortOrigin();
}

CRegion CView::LocalToPortRegion(CRegion region) const {
    return std::move(region) + GetPortOrigin();
}

CDoublePoint CView::PortToLocal(CDoublePoint point) const {
    return point - GetPortOrigin();
}

CRegion CView::PortToLocalRegion(CRegion region) const {
    return std::move(region) - GetPortOrigin();
}

CRegion CView::OffsetRegionByContentOrigin(CRegion region) const {
    return std::move(region) + GetNegatedContentOrigin();
}

CDoublePoint CView::LocalToScreen(CDoublePoint point) const {
    return LogicalToDevice(point) + GetScreenOrigin();
}

CDoubleRect CView::LocalToScreenRect(const CDoubleRect& rect) const {
    return rect.MovedTo(LocalToScreen(rect.TopLeft()));
}

CRegion CView::LocalToScreenRegion(CRegion region) const {
    return std::move(region) + GetScreenOrigin();
}

CDoublePoint CView::ScreenToLocal(CDoublePoint point) const {
    return DeviceToLogical(point - GetScreenOrigin());
}

CIntPoint CView::ScreenToLocalInt(CIntPoint point) const {
    const CDoublePoint pixels(point - CIntPoint(GetScreenOrigin()));
    return CIntPoint(pixels * (1.0F / GetScaleFactor()));
}

CDoubleRect CView::ScreenToLocalRect(const CDoubleRect& rect) const {
    return rect.MovedTo(ScreenToLocal(rect.TopLeft()));
}

float CView::GetScaleFactor() const {
    return context_ != nullptr ? context_->GetScaleFactor() : 1.0F;
}

CDoublePoint CView::DeviceToLogical(CDoublePoint point) const {
    const float scale = GetScaleFactor();
    return scale > 0.0F ? point / scale : point;
}

CDoublePoint CView::LogicalToDevice(CDoublePoint point) const {
    return point * GetScaleFactor();
}

CIntRect CView::LogicalToDeviceIntRect(const CIntRect& rect) const {
    return CIntRect(CDoubleRect(rect) * GetScaleFactor());
}

CDoubleRect CView::UnscaleRect(const CDoubleRect& rect) const {
    const float scale = GetScaleFactor();
    return scale > 1.0F ? rect * (1.0F / scale) : rect;
}

CFloatRect CView::UnscaleFloatRect(const CFloatRect& rect) const {
    return CFloatRect(UnscaleRect(CDoubleRect(rect)));
}

void CView::UpdateScale() {
    if (context_ != nullptr) {
        SetDCScale(port_->GetHDC(), GetSDKWrapper().GetScaleForWindow(context_->GetHWND()));
        Invalidate();
    }
}

void CView::UpdateScaleAll() {
    {
        const ScopedValue nested(updatingScale, true);
        UpdateScale();
        ForEachChild([](CView& child) { child.UpdateScaleAll(); });
    }
    if (!updatingScale) {
        RefreshOwn(true);
    }
}

}  // namespace Welkin
