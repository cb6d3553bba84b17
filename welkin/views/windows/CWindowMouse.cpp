// Turns a window's mouse messages into the events of its views, or of the tracker that is running.
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/interaction/StandardCursors.h"
#include "welkin/views/windows/CPopup.h"
#include "welkin/views/windows/CWindow.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

constexpr std::uint32_t kMousePointerId = 0;
constexpr UINT kUsualWheelLines = 3;

CPointerEvent MakeEvent(CDoublePoint position) {
    return {position, GetProcess()->GetCurrentModifiers(), GetProcess()->GetCurrentMessageTime()};
}

CObjID GetExtraButton(const NativeMessage& message) {
    return GET_XBUTTON_WPARAM(message.wParam) == XBUTTON1 ? kMouseButtonBackward : kMouseButtonForward;
}

UINT GetWheelLines() {
    UINT lines = 0;
    return ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) ? lines : kUsualWheelLines;
}

}  // namespace

CMouseEvent CWindow::MakeButtonEvent(const NativeMessage& message, CObjID button, CObjID kind) const {
    const CDoublePoint position = PortToLocal(DeviceToLogical(PointFromLParam(message.lParam)));
    CPointerEvent sample;
    if (kind == kMessageMouseDown && ArePenSamplesPending() && PopPenSample(sample)) {
        return {EventAt(sample, position), button, kind};
    }
    return {MakeEvent(position), button, kind};
}

void CWindow::DispatchButtonEvent(const CMouseEvent& event, void (CView::*dispatch)(const CMouseEvent&)) {
    if (IsVisible() && AcceptsMouse() &&
        GetVisibleRegion().ContainsPoint(CDoublePoint::FloorDoublePoint(event.position))) {
        const CSavedPortState saved(GetWindowPort());
        FocusAndClip();
        (this->*dispatch)(event);
    }
}

LRESULT CWindow::HandlePress(const NativeMessage& message, CObjID button) {
    const CMouseEvent press = MakeButtonEvent(message, button, kMessageMouseDown);
    CTracker* tracker = GetCurrentTracker();
    if (tracker == nullptr) {
        DispatchButtonEvent(press, &CView::DispatchMouseDown);
    } else if (tracker->IsTracking() && tracker->WantsOtherButtons()) {
        const CDoublePoint pixel = LocalToScreen(press.position);
        const CView* view = tracker->GetView();
        tracker->DispatchOtherButton(
            EventAt(press, view != nullptr ? view->ScreenToLocal(pixel) : DeviceToLogical(pixel)));
    }
    return 0;
}

LRESULT CWindow::HandleRelease(const NativeMessage& message, CObjID button) {
    CTracker* tracker = GetCurrentTracker();
    if (tracker == nullptr) {
        DispatchButtonEvent(MakeButtonEvent(message, button, kMessageMouseUp), &CView::DispatchMouseUp);
    } else if (tracker->GetTrackedButton() == button) {
        tracker->StopLoop();
    }
    return 0;
}

LRESULT CWindow::OnLeftButtonDown(const NativeMessage& message) {
    pressedByPen_ = pen_.IsInContact();
    if (!pressedByPen_) {
        GetProcess()->PointerHook(kMousePointerId);
    }
    return HandlePress(message, kMouseButtonPrimary);
}

LRESULT CWindow::OnLeftButtonUp(const NativeMessage& message) {
    if (!std::exchange(pressedByPen_, false)) {
        GetProcess()->EndPointerCapture(kMousePointerId);
    }
    return HandleRelease(message, kMouseButtonPrimary);
}

LRESULT CWindow::OnRightButtonDown(const NativeMessage& message) {
    return HandlePress(message, kMouseButtonContext);
}

LRESULT CWindow::OnRightButtonUp(const NativeMessage& message) {
    return HandleRelease(message, kMouseButtonContext);
}

LRESULT CWindow::OnMiddleButtonDown(const NativeMessage& message) {
    return HandlePress(message, kMouseButtonTertiary);
}

LRESULT CWindow::OnMiddleButtonUp(const NativeMessage& message) {
    return HandleRelease(message, kMouseButtonTertiary);
}

LRESULT CWindow::OnExtraButtonDown(const NativeMessage& message) {
    return HandlePress(message, GetExtraButton(message));
}

LRESULT CWindow::OnExtraButtonUp(const NativeMessage& message) {
    return HandleRelease(message, GetExtraButton(message));
}

LRESULT CWindow::OnPointerButton(const NativeMessage& message) {
    if (pen_.IsInContact()) {
        CProcess& process = *GetProcess();
        message.id == WM_POINTERDOWN ? process.PointerHook(pen_.pointerId) : process.EndPointerCapture(pen_.pointerId);
    }
    return OnDefault(message);
}

void CWindow::DispatchPointer(const CPointerEvent& event) {
    if (IsActive() && AcceptsMouse()) {
        DispatchMouseMove(event);
    } else {
        GetArrowCursor().Set();
        ForgetRolloverView();
    }
}

LRESULT CWindow::OnMouseMove(const NativeMessage& message) {
    if (GetCurrentTracker() == nullptr) {
        DispatchPointer(MakeEvent(PortToLocal(DeviceToLogical(PointFromLParam(message.lParam)))));
    }
    return 0;
}

LRESULT CWindow::OnSetCursor(const NativeMessage& message) {
    if (GetCurrentTracker() != nullptr) {
        return TRUE;
    }
    if (reinterpret_cast<HWND>(message.wParam) != handle_ || LOWORD(message.lParam) != HTCLIENT) {
        return DefaultWindowProc(message);
    }
    DispatchPointer(MakeEvent(ScreenToLocal(GetMouseLocation())));
    return TRUE;
}

LRESULT CWindow::OnMouseWheel(const NativeMessage& message) {
    const CDoublePoint screenPoint = PointFromLParam(message.lParam);
    CView* view = FindViewAt(ScreenToLocal(screenPoint));
    view = view != nullptr ? view : this;

    const WORD keys = GET_KEYSTATE_WPARAM(message.wParam);
    CPointerEvent event = MakeEvent(view->ScreenToLocal(screenPoint));
    event.modifiers.SetShift((keys & MK_SHIFT) != 0);
    event.modifiers.SetCommand((keys & MK_CONTROL) != 0);

    UINT lines = GetWheelLines();
    if (lines == WHEEL_PAGESCROLL || event.modifiers.HasCommand()) {
        lines = 1;
        event.modifiers.SetExtra(true);
    }
    const std::int64_t amount = -(std::int64_t{lines} * GET_WHEEL_DELTA_WPARAM(message.wParam)) / WHEEL_DELTA;
    const WheelAxis axis = event.modifiers.HasShift() ? WheelAxis::kHorizontal : WheelAxis::kVertical;
    return view->DispatchWheel(event, axis, static_cast<double>(amount)) ? 0 : DefaultWindowProc(message);
}

LRESULT CWindow::OnCancelMode(const NativeMessage& message) {
    if (CTracker* tracker = GetCurrentTracker()) {
        GetProcess()->EndPointerCapture(pen_.pointerId);
        pen_.Cancel();
        tracker->EndTracking();
    }
    CPopup::HideAllPopups();
    CPopup::RequestCloseAllPopups();
    EndSizeMove();
    return DefaultWindowProc(message);
}

}  // namespace Welkin
