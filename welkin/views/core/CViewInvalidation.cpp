// The regions of a view, and the ways to have them drawn: later (invalidate), if invalid (update) or anyway (refresh).
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

CRegion CView::GetBoundsRegion() const {
    return CRegion(bounds_);
}

CRegion CView::GetOwnBoundsRegion() const {
    CRegion region = GetBoundsRegion();
    ExcludeChildren(region);
    return region;
}

CRegion CView::GetOwnVisibleRegion() const {
    CRegion region = GetVisibleRegion();
    ExcludeChildren(region);
    return region;
}

CRegion CView::GetContentRegion() const {
    return CRegion(contentRect_.Intersection(bounds_));
}

void CView::ExcludeChildren(CRegion& region, const CView* stopChild) const {
    for (const CPane* child : children_) {
        if (child == stopChild || region.IsEmpty()) {
            return;
        }
        if (child->IsVisible()) {
            CRegion::Subtract(region, child->LocalToParentRegion(child->GetInteriorRegion()), region);
        }
    }
}

bool CView::IsContentVisible() const {
    return IsVisible() && GetVisibleRegion().IntersectsRect(contentRect_);
}

void CView::InvalidateIfVisible() {
    if (IsVisible()) {
        Invalidate();
    }
}

void CView::InvalidateRect(const CDoubleRect& rect) {
    InvalidateRect(CRegion(rect));
}

void CView::InvalidateRect(const CRegion& region) {
    if (context_ != nullptr && !region.IsEmpty()) {
        context_->InvalidateRegion(LocalToPortRegion(region));
    }
}

void CView::InvalidateRegion(const CRegion& region) {
    InvalidateRect(GetVisibleRegion() & region);
}

void CView::InvalidateVisible() {
    InvalidateRect(GetVisibleRegion());
}

void CView::InvalidateOwnRegion(const CRegion& region) {
    InvalidateRect(GetOwnVisibleRegion() & region);
}

void CView::InvalidateOwn() {
    InvalidateRect(GetOwnVisibleRegion());
}

void CView::ValidateRect(const CDoubleRect& rect) {
    if (context_ != nullptr) {
        context_->ValidateRegion(CRegion(LocalToPortRect(rect)));
    }
}

void CView::UpdateArea(const CRegion& region) {
    if (context_ != nullptr) {
        context_->UpdateRegion(LocalToPortRegion(region));
    }
}

void CView::Update(bool) {
    UpdateVisible();
}

void CView::UpdateRect(const CDoubleRect& rect) {
    UpdateArea(CRegion(rect));
}

void CView::UpdateVisible() {
    UpdateArea(GetVisibleRegion());
}

void CView::UpdateOwn() {
    UpdateArea(GetOwnVisibleRegion());
}

void CView::RefreshRegion(const CRegion& region, bool now) {
    RefreshArea(GetVisibleRegion() & region, now, [this](const CDrawArea& area) { Draw(area); });
}

void CView::RefreshVisible(bool now) {
    RefreshRegion(GetBoundsRegion(), now);
}

void CView::RefreshOwnRegion(const CRegion& region, bool now) {
    RefreshArea(GetOwnVisibleRegion() & region, now, [this](const CDrawArea& area) { DrawSelf(area); });
}

void CView::RefreshOwn(bool now) {
    RefreshOwnRegion(GetBoundsRegion(), now);
}

void CView::RefreshContentRegion(const CRegion& region, bool now) {
    RefreshOwnRegion(GetContentRegion() & region, now);
}

void CView::RefreshContent(bool now) {
    RefreshOwnRegion(GetContentRegion(), now);
}

}  // namespace Welkin
