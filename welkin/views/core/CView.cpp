// A view's place in the tree and the state that passes down it.
#include "welkin/views/core/CView.h"

#include <algorithm>
#include <utility>

#include "welkin/views/core/CContext.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/interaction/CTip.h"

namespace Welkin {

namespace {

std::uint32_t WithImpliedTargetBits(std::uint32_t options) {
    // The order matters: a tab stop sets the bullseye bit, which the next test turns into the
    // target bit, so kView_TabStop alone yields all three.
    if ((options & kView_TabStop) != 0) {
        options |= kView_Bullseye;
    }
    if ((options & kView_Bullseye) != 0) {
        options |= kView_Target;
    }
    return options;
}

}  // namespace

// The frame is split into a place and an extent: one from (10, 20) to (110, 70) gives that corner
// as location_ and bounds of 100 by 50 at zero. contentRect_ copies imageRect_, which must
// therefore be declared before it. Invisible and disabled become flags of their own and are kept
// out of options_.
CView::CView(CMessenger* supervisor, const ViewSetup& setup)
    : location_(setup.frame.TopLeft()),
      bounds_(setup.frame.MovedTo({})),
      imageRect_(CDoubleRect::FromOriginAndSize({}, setup.imageSize.value_or(setup.frame.Size()))),
      contentRect_(imageRect_),
      binding_(setup.binding),
      options_(WithImpliedTargetBits(setup.options) & ~(kView_Invisible | kView_Disabled)),
      shown_((setup.options & kView_Invisible) == 0),
      enabled_((setup.options & kView_Disabled) == 0) {
    SetSupervisor(supervisor);
    CMessenger::SetID(setup.id);
    CView::RecomputeContentRect();
}

CView::~CView() {
    // Comes first, so that the shared mouse state does not point to a view that is being taken
    // apart.
    ForgetInMouseState();
    DeleteTips();
    DeleteChildren();
}

CWindow* CView::GetWindow() const {
    return context_ != nullptr ? context_->AsWindow() : nullptr;
}

std::size_t CView::IndexOfChild(const CView* child) const {
    return static_cast<std::size_t>(std::ranges::find(children_, child) - children_.begin());
}

void CView::InsertChild(std::size_t index, CPane* child) {
    if (child == nullptr) {
        return;
    }
    if (CView* former = child->GetParent()) {
        former->RemoveChild(child);
    }
    // The index is limited only now, because removing the child from this same view shortens the
    // list: moving the first of three children to index 3 finds two left and appends.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    child->SetParent(this);
}

void CView::RemoveChild(CPane* child) {
    if (child == nullptr) {
        return;
    }
    // Targeting is withdrawn and the area invalidated while the child still has its parent; once
    // detached, it could no longer reach the port through it.
    child->SetTargetable(false);
    child->SetAcceptsTarget(false);
    if (child->IsVisible()) {
        child->Invalidate();
    }
    child->ParentDeleted(this);
    std::erase(children_, child);
}

void CView::DeleteChildren() {
    // Looks at the list afresh each time, since a deletion shortens it and may take other children
    // along.
    while (!children_.empty()) {
        CPane* child = children_.back();
        // Deleting takes it off the list, unless SetParent has already detached it.
        if (child->GetParent() != this) {
            children_.pop_back();
        }
        delete child;
    }
}

CView* CView::FindAncestorByID(CObjID id, bool deep) const {
    CView* parent = GetParent();
    if (parent == nullptr || parent->GetID() == id) {
        return parent;
    }
    // Without `deep` only the parent itself is tested.
    return deep ? parent->FindAncestorByID(id) : nullptr;
}

CView* CView::FindChildViewByID(CObjID id, bool deep) const {
    if (const auto match = std::ranges::find(children_, id, &CPane::GetID); match != children_.end()) {
        return *match;
    }
    if (deep) {
        for (const CPane* child : children_) {
            if (CView* found = child->FindChildViewByID(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

CMessenger* CView::FindChildByID(CObjID id) {
    for (CPane* child : children_) {
        if (CMessenger* found = child->FindByID(id)) {
            return found;
        }
    }
    return nullptr;
}

void CView::FinishCreateAll() {
    // Runs even when this view is already created, so that children added since then are finished
    // by a later call.
    ForEachChildFromLast([](CView& child) { child.FinishCreateAll(); });
    if (!created_) {
        FinishCreate();
        // Set after the hook, in which IsCreated is therefore still false.
        created_ = true;
    }
}

// Leaves the target chain before the flags are cleared. It runs none of the Did... hooks, and
// keeps the children, the binding and the colours.
void CView::ResetState() {
    SetTargetable(false);
    SetAcceptsTarget(false);
    ForgetTarget(GetSubTarget());
    if (CMessenger* supervisor = GetSupervisor()) {
        supervisor->ForgetTarget(this);
    }
    options_ = 0;
    shown_ = parentVisible_ = enabled_ = parentEnabled_ = active_ = false;
    created_ = drawsBeneathChildren_ = wantsTrackerIdle_ = false;
    sizeState_ = SizeState::kNormal;
    location_ = {};
    bounds_ = imageRect_ = contentRect_ = {};
}

ScrollModes CView::GetScrollModes() const {
    return {.entire = HasOption(kView_EntireScroll), .chunky = HasOption(kView_ChunkyScroll)};
}

void CView::SetScrollModes(ScrollModes modes) {
    SetOption(kView_EntireScroll, modes.entire);
    SetOption(kView_ChunkyScroll, modes.chunky);
}

void CView::SetTargetOptions(TargetOptions options) {
    SetOption(kView_Target, options.target);
    SetOption(kView_Bullseye, options.bullseye);
    SetOption(kView_TabStop, options.tabStop);
    // Implied bits win over the request: asking for a tab stop that is no target still makes it
    // one.
    options_ = WithImpliedTargetBits(options_);
    UpdateTargetability();
}

void CView::Show() {
    // Under a hidden parent only the wish is recorded; SetParentVisible does the rest when the
    // parent appears.
    if (std::exchange(shown_, true) || !parentVisible_) {
        return;
    }
    UpdateTargetability();
    DidShow();
    Invalidate();
    ForEachChild([](CView& child) { child.SetParentVisible(true); });
}

void CView::Hide() {
    if (!shown_ || !parentVisible_) {
        shown_ = false;
        return;
    }
    // Children go first, and shown_ stays true until DidHide has run, so that the invalidation and
    // the hooks still find a visible view. Targetability is updated after the flag, because it
    // depends on it.
    ForEachChild([](CView& child) { child.SetParentVisible(false); });
    ForgetAsRolloverView();
    Invalidate();
    DidHide();
    shown_ = false;
    UpdateTargetability();
}

// Works by comparing visibility before and after. A view that is itself hidden is invisible both
// times, so it runs no hook, but it remembers the parent's state for a later Show.
void CView::SetParentVisible(bool visible) {
    const bool before = IsVisible();
    parentVisible_ = visible;
    const bool after = IsVisible();
    if (after && !before) {
        UpdateTargetability();
        DidShow();
    }
    // The children get this view's resulting visibility, not the parent's: below a hidden view it
    // stays false. They come after DidShow but before DidHide, so a parent appears before its
    // children and vanishes after them.
    ForEachChild([after](CView& child) { child.SetParentVisible(after); });
    if (before && !after) {
        ForgetAsRolloverView();
        DidHide();
        UpdateTargetability();
    }
}

void CView::Enable() {
    // As in Show, a view under a disabled parent only records the wish.
    if (std::exchange(enabled_, true) || !parentEnabled_) {
        return;
    }
    UpdateTargetability();
    DidEnable();
    InvalidateIfVisible();
    ForEachChild([](CView& child) { child.SetParentEnabled(true); });
}

void CView::Disable() {
    // Unlike in Hide, the flag is already cleared when the children and DidDisable run, so
    // IsEnabled answers false there.
    if (!std::exchange(enabled_, false) || !parentEnabled_) {
        return;
    }
    ForEachChild([](CView& child) { child.SetParentEnabled(false); });
    InvalidateIfVisible();
    DidDisable();
    UpdateTargetability();
}

// Follows the pattern of SetParentVisible, with no invalidation: Enable or Disable has marked the
// area of the view where the change began.
void CView::SetParentEnabled(bool enabled) {
    const bool before = IsEnabled();
    parentEnabled_ = enabled;
    const bool after = IsEnabled();
    if (after && !before) {
        UpdateTargetability();
        DidEnable();
    }
    ForEachChild([after](CView& child) { child.SetParentEnabled(after); });
    if (before && !after) {
        DidDisable();
        UpdateTargetability();
    }
}

void CView::Activate() {
    if (std::exchange(active_, true)) {
        return;
    }
    if (HasOption(kView_InvalidOnActivate)) {
        InvalidateIfVisible();
    }
    DidActivate();
    // active_ is already set here, so the keyboard target learns of its gain as part of an active
    // view, and before its children are activated.
    if (IsCurrentTarget()) {
        OnCurrentTargetGained();
    }
    ForEachChild([](CView& child) { child.Activate(); });
}

void CView::Deactivate() {
    if (!std::exchange(active_, false)) {
        return;
    }
    if (HasOption(kView_InvalidOnActivate)) {
        InvalidateIfVisible();
    }
    // The reverse of Activate: the children are deactivated before this view's own hook runs.
    ForEachChild([](CView& child) { child.Deactivate(); });
    ForgetAsRolloverView();
    DidDeactivate();
}

void CView::SetNormalSize() {
    // A view already in this state stops the descent, so children in another state below it are
    // not reached. The same holds for the two methods that follow.
    if (std::exchange(sizeState_, SizeState::kNormal) != SizeState::kNormal) {
        DidRestore();
        ForEachChild([](CView& child) { child.SetNormalSize(); });
    }
}

void CView::SetMinimized() {
    if (std::exchange(sizeState_, SizeState::kMinimized) != SizeState::kMinimized) {
        // Minimizing runs the children's hooks before the parent's; restoring and maximizing run
        // the parent's first.
        ForEachChild([](CView& child) { child.SetMinimized(); });
        DidMinimize();
    }
}

void CView::SetMaximized() {
    if (std::exchange(sizeState_, SizeState::kMaximized) != SizeState::kMaximized) {
        DidMaximize();
        ForEachChild([](CView& child) { child.SetMaximized(); });
    }
}

}  // namespace Welkin
