// What a view draws with: its port, and the colours and fonts that it inherits from its ancestors.
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/core/CView.h"

namespace Welkin {

// Aims a view's port at its own coordinates and clip, and works out the colours and fonts it draws
// with. Colour lookups take the nearest value set, from the view upwards; font lookups pass
// straight to the parent. At the root, draw tools supply the background and fonts, and a default
// CPenState the pen. Lookups here store no result, so setters need only record the value and
// refresh.
void CView::FocusPort() const {
    port_->SetOrigin(GetNegatedPortOrigin());
}

// Shifts the port's current origin instead of replacing it, so focus the port on this view first.
void CView::FocusPortOnChild(const CView& child) const {
    port_->UnoffsetOrigin(child.GetLocalOrigin());
}

void CView::ClipToVisible() const {
    port_->SetClip(GetVisibleRegion());
}

void CView::ClipToOwnVisible() const {
    port_->SetClip(GetOwnVisibleRegion());
}

void CView::ClipToContent() const {
    port_->SetClip(GetOwnVisibleRegion() & GetContentRegion());
}

ViewBackground CView::GetBackgroundPaint() const {
    // Each ancestor reached tests its own IsActive(), not that of the view that asked.
    if (const auto& own = GetOwnColors(IsActive()).background) {
        return {*own};
    }
    const CView* parent = GetParent();
    return parent != nullptr ? parent->GetBackgroundPaint() : ViewBackground{GetDrawTools()->GetFacePaint()};
}

CPenState CView::GetForegroundPen() const {
    if (const auto& own = GetOwnColors(IsActive()).foreground) {
        return *own;
    }
    const CView* parent = GetParent();
    return parent != nullptr ? parent->GetForegroundPen() : CPenState();
}

void CView::ApplyBackground() const {
    const ViewBackground background = GetBackgroundPaint();
    port_->SetPatternOrigin(background.patternOrigin.x, background.patternOrigin.y);
    port_->SetBackPaint(background.paint);
}

void CView::SetBackgroundPaint(const CPaintState& paint, bool active) {
    (active ? activeColors_ : inactiveColors_).background = paint;
    Refresh(true);
}

void CView::SetForegroundPen(const CPenState& pen, bool active) {
    (active ? activeColors_ : inactiveColors_).foreground = pen;
    Refresh(true);
}

// Unlike GetBackgroundPaint(), carries one activity state up the whole chain. False means that
// only the draw tools' face paint is left for that state.
bool CView::HasBackgroundPaint(bool active) const {
    return GetOwnColors(active).background || (GetParent() != nullptr && GetParent()->HasBackgroundPaint(active));
}

bool CView::HasForegroundPen(bool active) const {
    return GetOwnColors(active).foreground || (GetParent() != nullptr && GetParent()->HasForegroundPen(active));
}

CFontState CView::GetTextFont() const {
    return GetParent() != nullptr ? GetParent()->GetTextFont() : GetDrawTools()->GetUIFont();
}

CFontState CView::GetBoldTextFont() const {
    return GetParent() != nullptr ? GetParent()->GetBoldTextFont() : GetDrawTools()->GetUIBoldFont();
}

CFontState CView::GetControlFont() const {
    return GetParent() != nullptr ? GetParent()->GetControlFont() : GetDrawTools()->GetUIFont();
}

// Shares its root fallback with GetControlFont(), but climbs through its own method.
CFontState CView::GetSecondaryFont() const {
    return GetParent() != nullptr ? GetParent()->GetSecondaryFont() : GetDrawTools()->GetUIFont();
}

}  // namespace Welkin
