// The tips and help texts that a view carries.
#include <ranges>

#include "welkin/views/core/CView.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {

void CView::AddTip(const CUtf8String& text, ETipKind kind) {
    AttachTip(std::make_unique<CTip>(this, text, kind));
}

void CView::AddTipForRect(const CUtf8String& text, const CDoubleRect& rect, ETipKind kind) {
    AttachTip(std::make_unique<CTip>(this, text, rect, kind));
}

void CView::AddPlacedTip(const CUtf8String& text, ETipPlacement placement, ETipKind kind) {
    AttachTip(std::make_unique<CTip>(this, text, CDoubleRect(), placement, kind));
}

void CView::AttachTip(std::unique_ptr<CTip> tip) {
    if (tip != nullptr) {
        tips_.push_back(std::move(tip));
    }
}

void CView::DeleteTips() {
    // A tip that goes may call back into its view, which must not find it any more.
    std::vector<std::unique_ptr<CTip>> leaving;
    leaving.swap(tips_);
}

// The newest tip of the kind wins, even over newer ones of the fallback kind. Otherwise the scan
// from the back ends on the oldest fallback: with fallback tips A and then B added, it answers A.
// Without a fallback the second comparison is never true.
CTip* CView::FindTip(ETipKind kind, std::optional<ETipKind> fallback) const {
    CTip* oldestFallback = nullptr;
    for (const auto& tip : tips_ | std::views::reverse) {
        if (tip->GetKind() == kind) {
            return tip.get();
        }
        if (tip->GetKind() == fallback) {
            oldestFallback = tip.get();
        }
    }
    return oldestFallback;
}

void CView::ShowTip(const CPointerEvent& event) {
    // A disabled view looks only for its disabled tip; an enabled one falls back on its newest
    // plain tip.
    CTip* tip = FindTip(IsEnabled() ? ETipKind::kTipEnabled : ETipKind::kTipDisabled);
    if (tip == nullptr && IsEnabled()) {
        tip = FindTip(ETipKind::kTip);
    }
    if (tip == nullptr && GetParent() != nullptr) {
        // The parent searches by its own enabled state, with the point in its coordinates. At the
        // root, SetActiveTip gets null when nothing was found.
        GetParent()->ShowTip(EventAt(event, LocalToParent(event.position)));
    } else {
        CTip::SetActiveTip(tip);
    }
}

void CView::ShowHelp(const CPointerEvent& event) {
    // Plain help serves disabled views too, unlike the plain tip in ShowTip.
    if (CTip* help = FindTip(IsEnabled() ? ETipKind::kHelpEnabled : ETipKind::kHelpDisabled, ETipKind::kHelp)) {
        CTip::ShowHelpText(help);
    } else if (CView* parent = GetParent()) {
        parent->ShowHelp(EventAt(event, LocalToParent(event.position)));
    } else {
        CTip::ClearHelpText();
    }
}

}  // namespace Welkin
