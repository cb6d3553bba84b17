// A pane's regions, its border, and how the two are drawn.
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CFrameBorder.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/core/CTracker.h"

namespace Welkin {

CRegion CPane::GetBoundsRegion() const {
    // A border may reshape the bounds, so it is asked for all three regions whenever there is one;
    // the Default forms serve panes without.
    return frameBorder_ != nullptr ? frameBorder_->GetOuterRegion(bounds_) : GetDefaultBoundsRegion();
}

CRegion CPane::GetInteriorRegion() const {
    return frameBorder_ != nullptr ? frameBorder_->GetInteriorRegion(bounds_) : GetDefaultInteriorRegion();
}

CRegion CPane::GetBorderRegion() const {
    return frameBorder_ != nullptr ? frameBorder_->GetFrameRegion(bounds_) : GetDefaultBorderRegion();
}

CRegion CPane::GetClippedFrameRegion() const {
    if (parent_ == nullptr) {
        return {};
    }
    // The parent's visible region is itself cut by the parent's own ancestors and front siblings,
    // so the whole chain above limits this pane. The result is in the parent's coordinates until
    // the last step converts it.
    CRegion open = parent_->GetVisibleRegion();
    parent_->ExcludeChildren(open, this);
    return ParentToLocalRegion(std::move(open));
}

CRegion CPane::GetVisibleRegion() const {
    return GetBoundsRegion() & GetClippedFrameRegion();
}

CRegion CPane::GetVisibleInteriorRegion() const {
    return GetInteriorRegion() & GetClippedFrameRegion();
}

CRegion CPane::GetVisibleBorderRegion() const {
    return GetBorderRegion() & GetClippedFrameRegion();
}

void CPane::FocusPortOnParent() const {
    port_->OffsetOrigin(GetLocalOrigin());
}

void CPane::ClipToInterior() const {
    port_->SetClip(GetVisibleInteriorRegion());
}

void CPane::ClipToBorder() const {
    port_->SetClip(GetVisibleBorderRegion());
}

ViewBackground CPane::GetBackgroundPaint() const {
    ViewBackground background = CView::GetBackgroundPaint();
    // The origin is moved into this pane's coordinates so that a pattern runs on without a seam
    // from the parent into the pane.
    background.patternOrigin = ParentToLocal(background.patternOrigin);
    return background;
}

void CPane::SetFrameBorder(std::unique_ptr<CBorder> border, bool drawNow) {
    // Removing a border that is not there costs nothing, so Dispose and the target ring code need
    // not check first.
    if (border == nullptr && frameBorder_ == nullptr) {
        return;
    }
    // Both regions depend on frameBorder_ and must be taken before it is replaced.
    const CRegion oldBorder = GetBorderRegion();
    const CRegion oldBounds = GetBoundsRegion();
    frameBorder_ = std::move(border);
    if (frameBorder_ != nullptr) {
        frameBorder_->SetOwner(this);
    }
    // This covers the old border, the new border, and whatever lies in only one of the two bounds.
    // If the bounds shrink from 10 units wide to 8, the 2 units given up are redrawn, while
    // content inside both bounds is left alone.
    InvalidateFrameRegion(oldBorder | GetBorderRegion() | (oldBounds ^ GetBoundsRegion()));
    if (drawNow) {
        UpdateFrame();
    }
}

void CPane::ShowTargetRing(bool show) {
    if (HasTargetRing()) {
        // The ring takes the place of whatever border the pane had, and taking it down leaves
        // none; the earlier border is not put back.
        SetFrameBorder(show ? std::make_unique<CFrameBorder>(kFrameTargetRing) : nullptr, false);
    }
}

void CPane::DidActivate() {
    // The ring needs an active pane in the target chain. Either condition may come true last, so
    // this hook and EnteredTargetChain each test the other one, while losing either takes the ring
    // down.
    if (IsInTargetChain()) {
        ShowTargetRing(true);
    }
}

void CPane::DidDeactivate() {
    ShowTargetRing(false);
}

void CPane::EnteredTargetChain() {
    if (IsActive()) {
        ShowTargetRing(true);
    }
}

void CPane::LeftTargetChain() {
    ShowTargetRing(false);
}

void CPane::InvalidateFrameRegion(const CRegion& region) {
    // Testing visibility first also saves working out the clipped region for a hidden pane.
    if (IsVisible()) {
        InvalidateRect(GetClippedFrameRegion() & region);
    }
}

void CPane::InvalidateFrame() {
    if (IsVisible()) {
        InvalidateRect(GetClippedFrameRegion());
    }
}

void CPane::InvalidateInteriorRegion(const CRegion& region) {
    InvalidateFrameRegion(GetInteriorRegion() & region);
}

void CPane::InvalidateInterior() {
    InvalidateFrameRegion(GetInteriorRegion());
}

void CPane::InvalidateBorderRegion(const CRegion& region) {
    InvalidateFrameRegion(GetBorderRegion() & region);
}

void CPane::InvalidateBorder() {
    InvalidateFrameRegion(GetBorderRegion());
}

void CPane::UpdateFrame() {
    if (IsVisible()) {
        UpdateArea(GetClippedFrameRegion());
    }
}

void CPane::UpdateInterior() {
    if (IsVisible()) {
        UpdateArea(GetVisibleInteriorRegion());
    }
}

void CPane::UpdateBorder() {
    if (IsVisible()) {
        UpdateArea(GetVisibleBorderRegion());
    }
}

void CPane::RefreshInteriorRegion(const CRegion& region, bool now) {
    // Drawing goes through the virtual DrawInterior, so overrides and a running tracker take part
    // here too. Without a parent the visible region is empty.
    RefreshArea(GetVisibleInteriorRegion() & region, now, [this](const CDrawArea& area) { DrawInterior(area); });
}

void CPane::RefreshInterior(bool now) {
    RefreshInteriorRegion(GetInteriorRegion(), now);
}

void CPane::RefreshBorderRegion(const CRegion& region, bool now) {
    RefreshArea(GetVisibleBorderRegion() & region, now, [this](const CDrawArea& area) { DrawBorder(area); });
}

void CPane::RefreshBorder(bool now) {
    RefreshBorderRegion(GetBorderRegion(), now);
}

void CPane::DrawInterior(const CDrawArea& area) {
    // While this pane has its own tracker, that tracker decides what is drawn, for example to show
    // a pressed state.
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawInterior(area) : DrawInteriorDefault(area);
}

void CPane::DrawBorder(const CDrawArea& area) {
    CTracker* tracker = GetOwnTracker();
    tracker != nullptr ? tracker->DrawBorder(area) : DrawBorderDefault(area);
}

void CPane::DrawInteriorDefault(const CDrawArea& area) {
    const CRegion bounds = GetBoundsRegion();
    DrawClipped(area, area.GetRegion() & bounds, [this](const CDrawArea& part) { Draw(part); });
    // What lies outside the bounds is the border. It goes through DrawBorder and not the Default
    // form, so that a tracker can still draw it.
    DrawClipped(area, area.GetRegion() - bounds, [this](const CDrawArea& part) { DrawBorder(part); });
}

void CPane::DrawBorderDefault(const CDrawArea& area) {
    frameBorder_ != nullptr ? frameBorder_->Draw(area, bounds_) : DrawEmptyBorder(area);
}

void CPane::DrawBackground(const CDrawArea& area) {
    // A parent that draws beneath its children has been here already.
    if (parent_ != nullptr && !parent_->DrawsBeneathChildren()) {
        DrawParentBehind(area);
    }
}

void CPane::DrawParentBehind(const CDrawArea& area) {
    if (parent_ != nullptr) {
        DrawAncestorBehind(*parent_, area);
    }
}

void CPane::DrawWindowBehind(const CDrawArea& area) {
    if (context_ != nullptr) {
        DrawAncestorBehind(*context_, area);
    }
}

void CPane::DrawAncestorBehind(CView& ancestor, const CDrawArea& area) const {
    // This is the pane's origin in the ancestor's coordinates. With port origins of (30, 20) for
    // the pane and (10, 5) for the ancestor it is (20, 15), so the pane's (0, 0) is the ancestor's
    // (20, 15), and the region moves by the same amount.
    const CDoublePoint offset = GetPortOrigin() - ancestor.GetPortOrigin();
    const CDrawArea behind(area, area.GetRegion() + offset);
    // The caller goes on drawing in the pane's coordinates, so the origin and clip changed below
    // must be restored afterwards.
    const CSavedPortState saved(area.GetPort());
    area.GetPort().OffsetOrigin(offset);
    // The clip keeps the ancestor from painting beyond the requested area, over siblings or the
    // rest of this pane.
    area.GetPort().SetClip(behind.GetRegion());
    ancestor.DrawSelf(behind);
}

}  // namespace Welkin
