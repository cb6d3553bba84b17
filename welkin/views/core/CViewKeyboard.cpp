// Which views can hold the keyboard target, and the order in which Tab visits them.
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

void CView::UpdateTargetability() {
    const bool usable = IsVisible() && IsEnabled();
    SetTargetable(usable && IsTarget());
    SetAcceptsTarget(usable && IsBullseye());
}

bool CView::CanTabTo() const {
    return IsTabStop() && IsReady();
}

CView* CView::FindFirstTabTarget() {
    if (!IsTargetable()) {
        return nullptr;
    }
    if (CanTabTo()) {
        return IsVisible() ? this : nullptr;
    }
    return FindTabTargetAfter(nullptr);
}

CView* CView::FindLastTabTarget() {
    if (!IsTargetable()) {
        return nullptr;
    }
    if (CView* found = FindTabTargetBefore(children_.size())) {
        return found;
    }
    return CanTabTo() && IsVisible() ? this : nullptr;
}

CView* CView::FindNextTabTarget(const CView* from, bool forward) {
    if (!IsTargetable()) {
        return nullptr;
    }
    if (CView* found = FindTabTargetWithin(from, forward)) {
        return found;
    }
    return forward ? FindFirstTabTarget() : FindLastTabTarget();
}

// The next stop that lies in this view's own tree, without wrapping around.
CView* CView::FindTabTargetWithin(const CView* from, bool forward) {
    if (forward) {
        return FindTabTargetAfter(from);
    }
    if (from == nullptr) {
        return nullptr;
    }
    const std::size_t index = IndexOfChild(from);
    if (CView* found = FindTabTargetBefore(index < children_.size() ? index : 0)) {
        return found;
    }
    return CanTabTo() ? this : nullptr;
}

CView* CView::FindTabTargetAfter(const CView* child) const {
    for (std::size_t index = child != nullptr ? IndexOfChild(child) + 1 : 0; index < children_.size(); ++index) {
        if (CView* found = children_[index]->FindFirstTabTarget()) {
            return found;
        }
    }
    return nullptr;
}

CView* CView::FindTabTargetBefore(std::size_t index) const {
    while (index > 0) {
        if (CView* found = children_[--index]->FindLastTabTarget()) {
            return found;
        }
    }
    return nullptr;
}

void CView::BecomeTarget() {
    TakeTargetAndNotify();
}

void CView::TargetFirstTabStop(bool forward) {
    if (CView* stop = FindNextTabTarget(nullptr, forward)) {
        stop->TakeTargetAndNotify();
    }
}

bool CView::HandleKey(const CKeyboardMessage& message) {
    const CModifierKeys modifiers = message.GetModifiers();
    const bool navigates = IsVisible() && IsActive() && IsEnabled() && !GetNoTabNavigate();
    if (!navigates || !message.IsChar(U'\t') ||
        modifiers.HasAny(CModifierKeys::kControl | CModifierKeys::kAlt | CModifierKeys::kCommand)) {
        return false;
    }
    CView* next = FindNextTabTarget(nullptr, !modifiers.HasShift());
    if (next != nullptr && CanResignTarget(false)) {
        next->Reveal();
        next->BecomeTarget();
    }
    return true;
}

}  // namespace Welkin
