/*
 * Connects the process's loop and the desktop to the windows and views. Calls come in through the
 * WindowSystem interface and go on to the desktop, to the view under a screen point, or to the
 * popups, tips and floating windows. Pointer positions arrive in screen coordinates and are made
 * local to the receiving window or view. InstallViewWindowSystem puts both the object and the
 * desktop's lookup function in place.
 */
#include "welkin/views/windows/ViewWindowSystem.h"

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/WindowSystem.h"
#include "welkin/views/core/CButtonControl.h"
#include "welkin/views/core/CPane.h"
#include "welkin/views/interaction/CTip.h"
#include "welkin/views/windows/CPopup.h"

namespace Welkin {

namespace {

// Null unless an active window's client area lies under the point.
CView* FindActiveViewAt(CDoublePoint screenPoint) {
    CView* view = CView::FindViewAtScreenPoint(screenPoint);
    return view != nullptr && view->GetWindow()->IsActive() ? view : nullptr;
}

class ViewWindowSystem final : public WindowSystem {
public:
    void EnterModal() override { GetDesktop()->EnterModal(); }
    void ExitModal() override { GetDesktop()->ExitModal(); }
    bool IsModal() const override { return GetDesktop()->IsModal(); }
    void SetAppActive(bool active) override { GetDesktop()->SetAppActive(active); }

    // With no active window under the pointer, the view that had the rollover loses it. The window
    // being dragged gets no pointer events from here, and its rollover is left alone.
    void RoutePointer(const CPointerEvent& event) override {
        const CView* view = FindActiveViewAt(event.position);
        if (view == nullptr) {
            ForgetRolloverView();
        } else if (CWindow* window = view->GetWindow(); window != GetDesktop()->GetDragWindow()) {
            window->DispatchPointer(EventAt(event, window->ScreenToLocal(event.position)));
        }
    }

    void ForgetRolloverView() override { CView::ForgetRolloverView(); }

    void ForwardToWindowAt(const CDoublePoint& screenPoint, EPointRequest request) override {
        CView* view = FindActiveViewAt(screenPoint);
        if (view == nullptr || !view->GetWindow()->AcceptsMouse()) {
            return;
        }
        // The event is built from the cursor and the present modifiers, then moved to the
        // requested point, since the request brings no event of its own.
        const CPointerEvent event =
            EventAt(CPointerEvent::AtCursor(GetModifierState(true)), view->ScreenToLocal(screenPoint));
        switch (request) {
            case EPointRequest::kAdjustCursor: view->AdjustCursor(event); break;
            case EPointRequest::kUpdateRollover: CView::SetRolloverView(view, event); break;
            case EPointRequest::kShowTip: view->ShowTip(event); break;
        }
    }

    bool IsPenInContact() const override { return ArePenSamplesPending(); }
    void PumpPointerMessages() override { Welkin::PumpPointerMessages(); }

    void RelayToTips(const MSG& message) override { CTip::RelayMessage(message); }

    void ShowHelpText(const CUtf8String& text, CView* view) override {
        if (CWindow* window = view != nullptr ? view->GetWindow() : nullptr) {
            window->ShowHelpText(text);
        }
    }

    bool AnyPopupOpen() const override { return CPopup::AnyPopupOpen(); }

    bool ClosePopupsForPress(const MSG& press) override {
        // The press may have landed on a native child, so the search goes up from its handle to
        // the window that contains it.
        return CPopup::ClosePopupsForPress(CWindow::FromHWNDOrAncestor(press.hwnd), CDoublePoint(FromPOINT(press.pt)));
    }

    // Applies only to a pane in a floating window; any other target returns false and leaves the
    // key to the caller.
    bool ActivateDefaultElement(CMessenger& target) override {
        const auto* pane = dynamic_cast<CPane*>(&target);
        const CWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
        if (window == nullptr || !window->HasState(WindowState::kFloating)) {
            return false;
        }
        // The target is given up before the click, so the button's action runs with the target
        // already moved on.
        target.PassTargetUp();
        if (CButtonControl* button = window->GetDefaultButton()) {
            button->Click();
        }
        // Handled even when the floating window has no default button.
        return true;
    }

    bool OfferShortcutToFloaters(const CKeyboardMessage& key) override { return CWindow::OfferShortcutToFloaters(key); }
};

// Handles that belong to no CWindow give nullopt, so the desktop can tell them from ours. Any one
// of the three states is enough to defer to the owner.
std::optional<DesktopWindowInfo> DescribeForDesktop(HWND handle) {
    const CWindow* window = CWindow::FromHWND(handle);
    if (window == nullptr) {
        return std::nullopt;
    }
    return DesktopWindowInfo{
        .owner = window->GetOwnerHandle(),
        .defersToOwner = window->HasState(WindowState::kPopup | WindowState::kFloating | WindowState::kTopmostPalette),
        .screenBounds = window->GetScreenBounds(),
        .scale = window->GetScaleFactor()};
}

}  // namespace

// Repeated calls are harmless: the object is made once, lives as long as the process, and the same
// pointer and function are set again.
void InstallViewWindowSystem() {
    static ViewWindowSystem system;
    SetWindowSystem(&system);
    SetDesktopWindowLookup(DescribeForDesktop);
}

}  // namespace Welkin
