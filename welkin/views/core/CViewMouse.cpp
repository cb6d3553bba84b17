// Routing the mouse down the view tree, the view under the pointer, and the counting of clicks.
#include <array>
#include <cmath>

#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CMouseWait.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/interaction/CTip.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

namespace {

// A press continues a multiple click only when it is nearer than this to the last one, on both axes.
constexpr double kClickDistance = 3.0;
// Counting at the release allows for the time that the button is down.
constexpr double kReleaseAllowanceSeconds = 0.2;

struct ClickHistory {
    const CView* view = nullptr;
    CObjID button{};
    std::uint32_t count = 0;
    double time = 0.0;
    CDoublePoint position{};

    [[nodiscard]] bool IsContinuedBy(const CView* clicked, const CMouseEvent& event, double allowance) const {
        return view == clicked && button == event.button && event.time - time <= GetDoubleClickSeconds() + allowance;
    }
};

ClickHistory clicks;
CView* rolloverView = nullptr;
CView* dropTargetView = nullptr;

struct ButtonHooks {
    const CObjID* button;
    void (CView::*down)(const CMouseEvent&);
    void (CView::*up)(const CMouseEvent&);
    bool (CView::*multiClick)(const CMouseEvent&, std::uint32_t);
};

constexpr std::array<ButtonHooks, 5> kButtonHooks{{
    {&kMouseButtonPrimary, &CView::LeftMouseDown, &CView::LeftMouseUp, &CView::LeftMultiClick},
    {&kMouseButtonContext, &CView::RightMouseDown, &CView::RightMouseUp, &CView::RightMultiClick},
    {&kMouseButtonTertiary, &CView::MiddleMouseDown, &CView::MiddleMouseUp, &CView::MiddleMultiClick},
    {&kMouseButtonBackward, &CView::X1MouseDown, &CView::X1MouseUp, &CView::X1MultiClick},
    {&kMouseButtonForward, &CView::X2MouseDown, &CView::X2MouseUp, &CView::X2MultiClick},
}};

// A count above 1 is offered to the button's multi-click hook first.
void RunButtonHooks(CView& view, const CMouseEvent& event, std::uint32_t count,
                    decltype(ButtonHooks::down) ButtonHooks::*plain) {
    for (const ButtonHooks& hooks : kButtonHooks) {
        if (*hooks.button == event.button) {
            if (count <= 1 || !(view.*hooks.multiClick)(event, count)) {
                (view.*(hooks.*plain))(event);
            }
            return;
        }
    }
}

}  // namespace

CView* CView::GetRolloverView() {
    return rolloverView;
}

void CView::SetRolloverView(CView* view, const CPointerEvent& event) {
    if (view == rolloverView) {
        return;
    }
    CTip::DeactivateTips();
    CTip::ClearHelpText();
    if (CView* former = std::exchange(rolloverView, nullptr)) {
        former->MouseLeave();
    }
    rolloverView = view;
    if (view != nullptr) {
        view->MouseEnter(event);
    }
}

void CView::ForgetRolloverView() {
    SetRolloverView(nullptr, {});
}

void CView::ForgetAsRolloverView() const {
    if (rolloverView == this) {
        ForgetRolloverView();
    }
}

CView* CView::GetDropTargetView() {
    return dropTargetView;
}

void CView::SetDropTargetView(CView* view) {
    dropTargetView = view;
}

void CView::ForgetInMouseState() const {
    if (rolloverView == this) {
        rolloverView = nullptr;
    }
    if (dropTargetView == this) {
        dropTargetView = nullptr;
    }
    if (clicks.view == this) {
        ResetClickHistory();
    }
}

CPane* CView::FindChildAt(CDoublePoint point, bool (*admits)(const CPane&)) const {
    const auto found = std::ranges::find_if(children_, [&](const CPane* child) {
        return child->IsVisible() && admits(*child) && child->InteriorContains(child->ParentToLocal(point));
    });
    return found != children_.end() ? *found : nullptr;
}

CView* CView::FindViewAt(CDoublePoint point) {
    CPane* child = FindChildAt(point, [](const CPane&) { return true; });
    return child != nullptr ? child->FindViewAt(child->ParentToLocal(point)) : this;
}

void CView::DispatchMouseMove(const CPointerEvent& event) {
    const auto takesMoves = [](const CPane& child) { return child.AcceptsMouse() && child.IsEnabled(); };
    if (CPane* child = FindChildAt(event.position, takesMoves)) {
        child->ReceiveMouseMove({child->ParentToLocal(event.position), event.modifiers, event.time});
        return;
    }
    SetRolloverView(this, event);
    MouseMoveWithin(event);
}

void CView::MouseMoveWithin(const CPointerEvent& event) {
    AdjustCursor(event);
    ShowHelp(event);
    ShowTip(event);
    MouseMove(event);
}

void CView::AdjustCursor(const CPointerEvent&) {
    GetArrowCursor().Set();
}

void CView::AdjustDragCursor(const CPointerEvent&) {
    GetCellDragCursor().Set();
}

void CView::DispatchMouseDown(const CMouseEvent& event) {
    const CMouseEvent press(event, event.button, kMessageMouseDown);
    DispatchButton(event, press, &CPane::ReceiveMouseDown, &CView::HandleMouseDown);
}

void CView::DispatchMouseUp(const CMouseEvent& event) {
    const CMouseEvent release(event.position, event.modifiers, event.time, event.button, event.kind);
    DispatchButton(event, release, &CPane::ReceiveMouseUp, &CView::HandleMouseUp);
}

// The receiver finds the port focused on itself and clipped to what the views in front of it leave open. It may delete
// this view, so nothing follows the call.
void CView::DispatchButton(const CMouseEvent& event, const CMouseEvent& forChildren, ButtonEntry entry,
                           ButtonHandler handler) {
    if (children_.empty()) {
        (this->*handler)(event);
        return;
    }
    const CSavedPortState saved(port_);
    CPane* child = FindChildAt(event.position, [](const CPane& pane) { return pane.AcceptsMouse(); });
    CRegion open = port_->GetClip();
    ExcludeChildren(open, child);
    if (child == nullptr) {
        port_->SetClip(open);
        (this->*handler)(event);
        return;
    }
    FocusPortOnChild(*child);
    port_->SetClip(child->ParentToLocalRegion(std::move(open)) & child->GetInteriorRegion());
    (child->*entry)(EventAt(forChildren, child->ParentToLocal(event.position)));
}

bool CView::DispatchWheel(const CPointerEvent& event, WheelAxis axis, double amount) {
    return AcceptsMouse() && HandleWheel(event, axis, amount);
}

bool CView::DispatchScrollDelta(const CPointerEvent& event, CDoublePoint delta) {
    return AcceptsMouse() && HandleScrollDelta(event, delta);
}

void CView::HandleMouseDown(const CMouseEvent& event) {
    if (SettleTargetForClick()) {
        CountPress(event);
        RunButtonHooks(*this, event, HasOption(kView_MultiOnMouseUp) ? 1 : clicks.count, &ButtonHooks::down);
    }
}

// False when the keyboard target will not let go, such as a field that holds an invalid entry.
bool CView::SettleTargetForClick() {
    if (!GetNoFocusOnClick() && IsReady()) {
        return IsCurrentTarget() || TakeTargetAndNotify(GetSuppressSurrenders());
    }
    return GetSuppressSurrenders() || CanCurrentTargetResign(false);
}

void CView::CountPress(const CMouseEvent& event) {
    const CDoublePoint distance = event.position - clicks.position;
    const bool isNear = std::abs(distance.x) < kClickDistance && std::abs(distance.y) < kClickDistance;
    if (!isNear || !clicks.IsContinuedBy(this, event, 0.0)) {
        StartClickCount(event);
    } else if (!HasOption(kView_MultiOnMouseUp)) {
        clicks.time = event.time;
        clicks.position = event.position;
        ++clicks.count;
    }
}

void CView::HandleMouseUp(const CMouseEvent& event) {
    const bool countsReleases = HasOption(kView_MultiOnMouseUp);
    std::uint32_t releases = 1;
    if (!clicks.IsContinuedBy(this, event, countsReleases ? kReleaseAllowanceSeconds : 0.0)) {
        ResetClickHistory();
    } else if (countsReleases) {
        // The first press has already counted one.
        releases = clicks.count++;
        if (releases > 1) {
            clicks.time = event.time;
        }
    }
    RunButtonHooks(*this, event, releases, &ButtonHooks::up);
}

void CView::ResetClickCount() {
    if (HasOption(kView_MultiOnMouseUp)) {
        ResetClickHistory();
    } else {
        clicks.count = 1;
    }
}

void CView::StartClickCount(const CMouseEvent& event) {
    clicks = {.view = this, .button = event.button, .count = 1, .time = event.time, .position = event.position};
}

void CView::ResetClickHistory() {
    clicks = {};
}

bool CView::WaitForDrag(const CMouseEvent& event, CDoublePoint distance) {
    return CMouseWait(this).WaitDistance(event, distance);
}

}  // namespace Welkin
