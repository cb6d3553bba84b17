// A pane's life in its parent, its shortcut key, and the input that it passes on.
#include "welkin/views/core/CPane.h"

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/layout/attributes/ViewAttributes.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CBorder.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

ViewSetup ReadViewSetup(const CView* parent, UlxGeneratorContext& context) {
    return {.frame = ReadFrameInterior(context, parent),
            .options = ReadViewOptions(context, 0),
            .binding = ReadViewBinding(context, 0),
            .id = ReadViewId(context, CObjID()),
            .imageSize = CDoublePoint(ReadViewBoundsWidth(context, 0.0), ReadViewBoundsHeight(context, 0.0))};
}

CPane::CPane(CView* parent, UlxGeneratorContext& context) : CPane(parent, context, ReadViewSetup(parent, context)) {}

CPane::CPane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup) : CPane(parent, setup) {
    // The tips are applied last, when the delegated constructor has already attached the pane.
    ApplyViewTips(context, *this);
}

// Delegating makes the destructor run, and so detach the pane, if attaching it throws.
CPane::CPane(CView* parent, const ViewSetup& setup) : CPane(setup) {
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

// The base gets a null parent because attaching is left to AddChild, which can only run on a pane
// whose CPane members exist.
CPane::CPane(const ViewSetup& setup) : CView(nullptr, setup) {}

CPane::~CPane() {
    // The qualified name states what happens anyway: in a destructor, virtual calls no longer
    // reach a subclass. That is why each subclass calls Dispose in its own.
    CPane::Dispose();
}

void CPane::Dispose() {
    // The message goes first, while the supervisor, the children and the parent are all still in
    // place for whoever receives it.
    PassCommandUp(CCommandMessage(this, kMessageDisposePane));
    DeleteChildren();
    SetFrameBorder(nullptr, false);
    // Clearing the key takes the pane off the context's list of shortcut views, so this has to
    // come before the pane leaves its parent.
    SetShortcutKey(0);
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
}

void CPane::SetParent(CView* parent) {
    SetSupervisor(parent);
    // The new parent must be stored before InheritFromParent, which reads everything from parent_.
    parent_ = parent;
    InheritFromParent();
    if (parent != nullptr) {
        ParentResized({});
        InvalidateIfVisible();
    }
}

// Runs no state hooks. The children come along, or they would keep drawing into the former window.
void CPane::InheritFromParent() {
    const bool attached = parent_ != nullptr;
    const char32_t key = shortcutKey_;
    // The key is cleared while context_ is still the old one, and set again below under the new
    // one. This moves the registration between contexts; without it the old context would keep a
    // pointer to this pane.
    CPane::SetShortcutKey(0);
    context_ = attached ? parent_->GetContext() : nullptr;
    port_ = context_;
    CPane::SetShortcutKey(key);

    parentVisible_ = attached && parent_->IsVisible();
    parentEnabled_ = attached && parent_->IsEnabled();
    active_ = attached && parent_->IsActive();
    sizeState_ = attached ? parent_->sizeState_ : SizeState::kNormal;
    UpdateTargetability();
    // The children come last because each of them copies from this pane, whose own state must be
    // up to date by then.
    ForEachChild([](CPane& child) { child.InheritFromParent(); });
}

void CPane::ParentDeleted(const CView* view) {
    if (view == parent_) {
        SetParent(nullptr);
    }
}

std::size_t CPane::GetIndexInParent() const {
    return parent_ != nullptr ? parent_->IndexOfChild(this) : 0;
}

CDoublePoint CPane::GetPortOrigin() const {
    return parent_ != nullptr ? parent_->GetPortOrigin() + GetLocalOrigin() : CDoublePoint();
}

CDoubleRect CPane::GetContainerRect() const {
    return parent_ != nullptr ? parent_->GetContentRect() : CDoubleRect();
}

void CPane::SetShortcutKey(char32_t key) {
    // Only a change between no key and some key touches the context's list. Going from 'a' to 'b'
    // keeps the one registration, and without a context the key is merely stored until
    // InheritFromParent registers it.
    if (context_ != nullptr && (key != 0) != HasShortcutKey()) {
        key != 0 ? context_->AddShortcutView(this) : context_->RemoveShortcutView(this);
    }
    shortcutKey_ = key;
}

bool CPane::ShortcutKeyPressed(const CKeyboardMessage&) {
    if (!IsVisible() || !IsActive() || !IsEnabled()) {
        return false;
    }
    // A pane that is not ready, or that already is the target, reports the key as dealt with and
    // leaves the target alone. Otherwise the answer is whether the target was taken.
    return !IsReady() || IsCurrentTarget() || TakeTargetAndNotify(GetSuppressSurrenders());
}

CView* CPane::FindNextTabTarget(const CView* from, bool forward) {
    if (CView* found = FindTabTargetWithin(from, forward)) {
        return found;
    }
    // The parent goes on from this pane rather than from `from`, so the search climbs one level at
    // a time and ends at a pane without a parent.
    return parent_ != nullptr ? parent_->FindNextTabTarget(this, forward) : nullptr;
}

bool CPane::InteriorContains(CDoublePoint point) const {
    // Flooring also holds for negative values: (3.9, -0.2) tests the unit at (3, -1).
    return GetInteriorRegion().ContainsPoint(CDoublePoint::FloorDoublePoint(point));
}

bool CPane::BoundsContain(CDoublePoint point) const {
    return GetBoundsRegion().ContainsPoint(CDoublePoint::FloorDoublePoint(point));
}

CView* CPane::FindViewAt(CDoublePoint point) {
    // A point outside the bounds is taken to be on the border, which belongs to the pane itself
    // and not to a child.
    return BoundsContain(point) ? CView::FindViewAt(point) : this;
}

void CPane::ReceiveMouseMove(const CPointerEvent& event) {
    if (BoundsContain(event.position)) {
        DispatchMouseMove(event);
    } else {
        SetRolloverView(this, event);
        SetArrowCursor(event);
    }
}

void CPane::SetArrowCursor(const CPointerEvent&) {
    GetArrowCursor().Set();
}

void CPane::ReceiveMouseDown(const CMouseEvent& event) {
    ReceiveButton(event, &CView::DispatchMouseDown, &CPane::MouseDownOutside);
}

void CPane::ReceiveMouseUp(const CMouseEvent& event) {
    ReceiveButton(event, &CView::DispatchMouseUp, &CPane::MouseUpOutside);
}

void CPane::ReceiveButton(const CMouseEvent& event, ButtonHandler inside, ButtonEntry outside) {
    // Both branches change the clip, and this restores the port on every way out.
    const CSavedPortState saved(port_);
    if (BoundsContain(event.position)) {
        port_->SetClip(port_->GetClip() & GetBoundsRegion());
        (this->*inside)(event);
        return;
    }
    // Handlers for the border may not draw over the content, just as those above may not draw over
    // the border.
    port_->SetClip(port_->GetClip() - GetBoundsRegion());
    // If the pane could take the target but fails to, the press or release is dropped and
    // `outside` is not called.
    if (!IsReady() || IsCurrentTarget() || TakeTarget()) {
        // A click on the border must not count towards a double click in the content.
        ResetClickHistory();
        (this->*outside)(event);
    }
}

CView* CPane::FindDropTarget(CDrop& drop) {
    return parent_ != nullptr ? parent_->FindDropTarget(drop) : nullptr;
}

bool CPane::DispatchWheel(const CPointerEvent& event, WheelAxis axis, double amount) {
    // The pane and its content come first; the parent is asked only if they decline. The point is
    // converted at each level, so every ancestor sees it in its own coordinates.
    return CView::DispatchWheel(event, axis, amount) ||
           (parent_ != nullptr && parent_->DispatchWheel(EventAt(event, LocalToParent(event.position)), axis, amount));
}

bool CPane::DispatchScrollDelta(const CPointerEvent& event, CDoublePoint delta) {
    return CView::DispatchScrollDelta(event, delta) ||
           (parent_ != nullptr && parent_->DispatchScrollDelta(EventAt(event, LocalToParent(event.position)), delta));
}

}  // namespace Welkin
