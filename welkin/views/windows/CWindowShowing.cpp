// Opening, showing and hiding a window; modality, activation and full screen.
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

namespace {

constexpr UINT kShowQuietly = SWP_SHOWWINDOW | SWP_NOSENDCHANGING;

// Only the first ordinary window is shown as the process was asked to start.
std::optional<int> TakeStartupShowCommand(const CWindow& window) {
    static bool taken = false;
    if (window.HasState(WindowState::kPopup | WindowState::kModal | WindowState::kFloating) ||
        std::exchange(taken, true)) {
        return std::nullopt;
    }
    return GetProcess()->GetInitialShowCommand();
}

bool ShowsWithoutActivating(std::optional<int> command) {
    return command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE || command == SW_SHOWNA;
}

bool IsPopup(const CWindow* window) {
    return window != nullptr && window->HasState(WindowState::kPopup);
}

}  // namespace

void CWindow::OnOpen() {
    try {
        EnsureNativeWindow();
        if (!IsCreated()) {
            FinishCreateAll();
        }
        if (const CWindow* owner = HasState(WindowState::kFloating) ? GetOwnerFrameworkWindow() : nullptr) {
            SetKeyboardCues(owner->ShowsKeyboardCues());
        }
        if ((features_ & kWin_OpenHidden) == 0) {
            ShowAndFocus();
        }
    } catch (...) {
        OnClose();
        throw;
    }
}

void CWindow::ShowAndFocus() {
    showCommand_ = TakeStartupShowCommand(*this);
    if (ShowsWithoutActivating(showCommand_)) {
        Show();
        Update();
    } else {
        Activate();
        Show();
        BringToFront();
        Update();
        if (IsPrimaryWindow() && IsEnabled()) {
            if (CView* first = FindFirstTarget()) {
                first->BecomeTarget();
            } else if (IsReady()) {
                TakeTarget();
            }
        }
    }
    showCommand_.reset();
}

void CWindow::BringToFront() {
    if (handle_ == nullptr) {
        return;
    }
    if (!IsVisible()) {
        Show();
    }
    if (HasState(WindowState::kMDIChild)) {
        ::SendMessageW(ownerHandle_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(handle_), 0);
    } else {
        ::BringWindowToTop(handle_);
    }
    Enable();
    Activate();
}

void CWindow::ActivateAndTarget() {
    Activate();
    if (IsPrimaryWindow() && IsVisible() && IsEnabled()) {
        TakeTargetForChild();
    }
}

int CWindow::ChooseShowCommand() const {
    if (showCommand_ >= SW_SHOWNORMAL) {
        return *showCommand_;
    }
    if (placement_.state == kWinState_Minimized) {
        return SW_SHOWMINIMIZED;
    }
    if (placement_.state == kWinState_Maximized) {
        return SW_SHOWMAXIMIZED;
    }
    return ::IsWindowEnabled(handle_) ? SW_SHOW : SW_SHOWNOACTIVATE;
}

void CWindow::Show() {
    if (handle_ == nullptr) {
        return;
    }
    if (HasState(WindowState::kModal) && !HasState(WindowState::kInModalNesting)) {
        SetState(WindowState::kInModalNesting, true);
        GetDesktop()->EnterModal();
    }
    if (HasState(WindowState::kDisablesOwner)) {
        DisableOwner();
    }
    if (placement_.state == kWinState_FullScreen) {
        EnterFullScreen();
    }
    if (!::IsWindowVisible(handle_)) {
        ::ShowWindow(handle_, ChooseShowCommand());
    }
    CView::Show();
    SyncNativeControls();
}

void CWindow::Hide() {
    // The owner is enabled first, or the system would pass the activation to another application.
    RestoreOwner();
    SetTargetable(false);
    SetAcceptsTarget(false);
    SavePlacement();
    if (::IsWindowVisible(handle_)) {
        if (!HasState(WindowState::kMDIChild) && IsActive() && IsEnabled() && ownerHandle_ != nullptr) {
            ::SetActiveWindow(ownerHandle_);
        }
        ::ShowWindow(handle_, SW_HIDE);
    }
    CView::Hide();
    Deactivate();
    ExitFullScreen();
    if (HasState(WindowState::kInModalNesting)) {
        SetState(WindowState::kInModalNesting, false);
        GetDesktop()->ExitModal();
    }
}

void CWindow::DisableOwner() {
    if (HasState(WindowState::kOwnerHandled)) {
        return;
    }
    const bool disables = ownerHandle_ != nullptr && ::IsWindowEnabled(ownerHandle_);
    SetState(WindowState::kOwnerHandled, true);
    SetState(WindowState::kDisabledOwner, disables);
    if (disables) {
        ::EnableWindow(ownerHandle_, FALSE);
    }
}

void CWindow::RestoreOwner() {
    const bool enables = HasState(WindowState::kDisabledOwner);
    SetState(WindowState::kOwnerHandled | WindowState::kDisabledOwner, false);
    if (enables) {
        ::EnableWindow(ownerHandle_, TRUE);
    }
}

void CWindow::Enable() {
    ::EnableWindow(handle_, TRUE);
    CView::Enable();
}

void CWindow::Disable() {
    CView::Disable();
    ::EnableWindow(handle_, FALSE);
}

void CWindow::Activate() {
    DrawFrameActive(true);
    CView::Activate();
    Update();
    if (IsFullScreen()) {
        SetTopmost(true, kShowQuietly);
    }
}

void CWindow::Deactivate() {
    CView::Deactivate();
    DrawFrameActive(false);
    Update();
    if (IsFullScreen()) {
        // This also runs on the way to hiding the window, and must neither show nor activate it again.
        SetTopmost(false, SWP_NOSENDCHANGING | SWP_NOACTIVATE);
    }
}

void CWindow::DrawFrameActive(bool active) {
    if (::IsWindowVisible(handle_)) {
        ::SendMessageW(handle_, WM_NCACTIVATE, active, 0);
    }
}

void CWindow::SetTopmost(bool on, UINT extraFlags) {
    ::SetWindowPos(handle_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | extraFlags);
}

bool CWindow::IsFloaterOf(const CWindow* owner) const {
    return owner != nullptr && HasState(WindowState::kFloating) && FromHWND(ownerHandle_) == owner;
}

// A window and its floating windows are a family, which is active as one.
const CWindow* CWindow::GetFamilyHead() const {
    return HasState(WindowState::kFloating) ? FromHWND(ownerHandle_) : this;
}

void CWindow::UpdateOwnedWindows(bool enable) {
    AnyThreadWindow([&](CWindow& window) {
        if (window.IsFloaterOf(this)) {
            ::EnableWindow(window.handle_, enable);
        }
        return false;
    });
}

void CWindow::BroadcastActivation(const NativeMessage& message) {
    const bool activating = LOWORD(message.wParam) != WA_INACTIVE;
    CWindow* other = FromHWND(reinterpret_cast<HWND>(message.lParam));
    const ActivationChange change{.activated = activating ? this : other,
                                  .deactivated = activating ? other : this,
                                  .activating = activating,
                                  .click = LOWORD(message.wParam) == WA_CLICKACTIVE};
    CatchAndReport([&] {
        AnyThreadWindow([&](CWindow& window) {
            window.UpdateActivation(change);
            return false;
        });
    });
}

void CWindow::UpdateActivation(const ActivationChange& change) {
    if (!change.activating) {
        UpdateForDeactivation(change.activated, *change.deactivated);
        return;
    }
    const CWindow& activated = *change.activated;
    const bool enabled = ::IsWindowEnabled(activated.handle_);
    if (this == &activated) {
        if (type_ == kWin_Alert && HasState(WindowState::kModal)) {
            SetTopmost(false);
        }
        SetActive(enabled);
    } else if (this != change.deactivated && enabled &&
               (IsFloaterOf(&activated) || activated.IsFloaterOf(GetFamilyHead()))) {
        Activate();
    }
}

// Popups never take the activation from the window below them, and a family keeps it among its members.
void CWindow::UpdateForDeactivation(const CWindow* activated, const CWindow& deactivated) {
    const bool staysInFamily = deactivated.IsFloaterOf(activated) ||
                               (activated != nullptr && activated->IsFloaterOf(deactivated.GetFamilyHead()));
    const bool keep =
        IsPopup(activated) || IsPopup(&deactivated) || (::IsWindowEnabled(deactivated.handle_) && staysInFamily);
    if (this == &deactivated) {
        SetActive(keep);
    } else if (this != activated && !keep && (IsFloaterOf(&deactivated) || deactivated.IsFloaterOf(GetFamilyHead()))) {
        Deactivate();
    }
}

void CWindow::OnSuspend() {
    if (handle_ == nullptr || HasState(WindowState::kTopmostPalette)) {
        return;
    }
    SetState(WindowState::kActiveWhenSuspended, IsActive());
    Deactivate();
    if (HasState(WindowState::kFloating)) {
        SetState(WindowState::kVisibleWhenSuspended, IsVisible());
        Hide();
    }
}

void CWindow::OnResume() {
    const bool wasVisible = HasState(WindowState::kVisibleWhenSuspended);
    const bool wasActive = HasState(WindowState::kActiveWhenSuspended);
    SetState(WindowState::kVisibleWhenSuspended | WindowState::kActiveWhenSuspended, false);
    if (wasVisible) {
        Show();
    }
    if (wasActive) {
        Activate();
    }
}

void CWindow::EnterFullScreen(bool desktopFlag) {
    if (handle_ == nullptr || HasState(WindowState::kFullScreen | WindowState::kMDIChild)) {
        return;
    }
    SetTopmost(true, SWP_NOSENDCHANGING);
    frameBeforeFullScreen_ = GetClientFrame();
    GetDesktop()->UpdateMonitors();
    const CDoubleRect monitor = GetMonitorBounds();
    SetState(WindowState::kInTopmostNesting, true);
    GetDesktop()->AddTopmostWindow(desktopFlag);
    SetClientFrame(monitor);
    SetState(WindowState::kFullScreen, true);
}

void CWindow::ExitFullScreen() {
    if (!IsFullScreen()) {
        return;
    }
    SetState(WindowState::kFullScreen, false);
    SetTopmost(false, SWP_NOSENDCHANGING | SWP_NOACTIVATE);
    SetClientFrame(frameBeforeFullScreen_);
    if (HasState(WindowState::kInTopmostNesting)) {
        SetState(WindowState::kInTopmostNesting, false);
        GetDesktop()->RemoveTopmostWindow();
    }
}

void CWindow::ToggleFullScreen(bool desktopFlag) {
    IsFullScreen() ? ExitFullScreen() : EnterFullScreen(desktopFlag);
}

void CWindow::Maximize() {
    ExitFullScreen();
    ::ShowWindow(handle_, SW_MAXIMIZE);
}

void CWindow::Minimize() {
    ExitFullScreen();
    ::ShowWindow(handle_, SW_SHOWMINIMIZED);
}

void CWindow::Restore() {
    ExitFullScreen();
    ::ShowWindow(handle_, SW_SHOWNORMAL);
}

LRESULT CWindow::OnShowWindow(const NativeMessage& message) {
    const bool causedByOwner = message.lParam != 0;
    if (causedByOwner) {
        return DefaultWindowProc(message);
    }
    if (message.wParam != FALSE) {
        CView::Show();
    } else {
        Deactivate();
        CView::Hide();
    }
    return 0;
}

LRESULT CWindow::OnEnable(const NativeMessage& message) {
    const bool leadsFamily = !HasState(WindowState::kFloating);
    const bool enabling = message.wParam != FALSE;
    if (leadsFamily && !enabling) {
        UpdateOwnedWindows(false);
    }
    const LRESULT result = DefaultWindowProc(message);
    if (leadsFamily && enabling) {
        UpdateOwnedWindows(true);
    }
    return result;
}

LRESULT CWindow::OnMDIActivate(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    if (HasState(WindowState::kMDIChild)) {
        if (reinterpret_cast<HWND>(message.wParam) == handle_) {
            Deactivate();
        }
        if (reinterpret_cast<HWND>(message.lParam) == handle_) {
            Activate();
        }
        SyncClientSize();
    }
    return result;
}

LRESULT CWindow::OnSetFocus(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    // A pane without a native window puts the focus here as it takes the target, and must keep the target.
    if (IsPrimaryWindow() && IsEnabled() && ::GetFocus() == handle_) {
        TakeTargetForChild();
    }
    return result;
}

}  // namespace Welkin
