/*
 * Keeps a page's tab data for the frame, namely its place, hit region and tip, and hides the page
 * when its tab leaves the bar.
 */
#include "welkin/controls/tabs/CTabbedPane.h"

#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {

CTabbedPane::CTabbedPane(CView* parent, UlxGeneratorContext& context)
    : CCasePane(parent, context), icon_(ReadIcon(context)) {
    if (FindTip(ETipKind::kTip) == nullptr && FindTip(ETipKind::kTipEnabled, ETipKind::kTipDisabled) == nullptr) {
        AddTip(CCasePane::GetTitle(), ETipKind::kTip);
    }
}

void CTabbedPane::ResetTip() {
    DeleteTips();
    AddTip(GetTitle(), ETipKind::kTip);
}

void CTabbedPane::SetTabShown(bool shown) {
    // Hides only on the change from shown to not shown; a repeated false does nothing.
    if (std::exchange(tabShown_, shown) && !shown) {
        Hide();
    }
}

void CTabbedPane::PlaceTab(const CDoubleRect& rect, CRegion hitRegion) {
    tabRect_ = rect;
    tabRegion_ = std::move(hitRegion);
}

void CTabbedPane::ShowTip(const CPointerEvent&) {
    CTip::DeactivateTips();
}

}  // namespace Welkin
