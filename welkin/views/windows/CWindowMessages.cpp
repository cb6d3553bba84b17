// The window procedure, and the messages about the application, menus and native controls.
#include "welkin/views/windows/CWindow.h"

#include <commctrl.h>

#include "welkin/graphics/ports/CDesktopPort.h"
#include "welkin/graphics/ports/CWrapperPort.h"
#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/views/interaction/CTip.h"
#include "welkin/views/windows/CPopup.h"

namespace Welkin {

namespace {

constexpr int kUsualMenuItemWidth = 200;

bool applicationDeactivated = false;
bool themeChanged = false;

LRESULT HandleSafely(CWindow& window, const NativeMessage& message) {
    return CatchAndReport([&] { return window.HandleWindowMessage(message); }, 0);
}

NativeControl* FindSendingControl(const NativeMessage& message) {
    return FindNativeControl(reinterpret_cast<HWND>(message.lParam));
}

}  // namespace

LRESULT CALLBACK WelkinWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindow* window = CWindow::FromHWND(handle);
    return window != nullptr ? HandleSafely(*window, {message, wParam, lParam})
                             : ::DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT CALLBACK MDIChildWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindow* window = CWindow::FromHWND(handle);
    return window != nullptr ? HandleSafely(*window, {message, wParam, lParam})
                             : ::DefMDIChildProcW(handle, message, wParam, lParam);
}

CWindow::MessageHandler CWindow::FindHandler(UINT message) {
    struct Entry {
        UINT message;
        MessageHandler handler;
    };
    static constexpr Entry kHandlers[] = {
        {WM_MOUSEMOVE, &CWindow::OnMouseMove},
        {WM_SETCURSOR, &CWindow::OnSetCursor},
        {WM_PAINT, &CWindow::OnPaint},
        {WM_ERASEBKGND, &CWindow::OnEraseBackground},
        {WM_MOUSEWHEEL, &CWindow::OnMouseWheel},
        {WM_LBUTTONDOWN, &CWindow::OnLeftButtonDown},
        {WM_LBUTTONUP, &CWindow::OnLeftButtonUp},
        {WM_LBUTTONDBLCLK, &CWindow::OnLeftButtonDoubleClick},
        {WM_RBUTTONDOWN, &CWindow::OnRightButtonDown},
        {WM_RBUTTONUP, &CWindow::OnRightButtonUp},
        {WM_RBUTTONDBLCLK, &CWindow::OnRightButtonDoubleClick},
        {WM_MBUTTONDOWN, &CWindow::OnMiddleButtonDown},
        {WM_MBUTTONUP, &CWindow::OnMiddleButtonUp},
        {WM_MBUTTONDBLCLK, &CWindow::OnMiddleButtonDoubleClick},
        {WM_XBUTTONDOWN, &CWindow::OnExtraButtonDown},
        {WM_XBUTTONUP, &CWindow::OnExtraButtonUp},
        {WM_XBUTTONDBLCLK, &CWindow::OnExtraButtonDoubleClick},
        {WM_POINTERDOWN, &CWindow::OnPointerButton},
        {WM_POINTERUP, &CWindow::OnPointerButton},
        {WM_CANCELMODE, &CWindow::OnCancelMode},
        {WM_KEYDOWN, &CWindow::OnKey},
        {WM_KEYUP, &CWindow::OnKey},
        {WM_CHAR, &CWindow::OnKey},
        {WM_DEADCHAR, &CWindow::OnKey},
        {WM_SYSKEYDOWN, &CWindow::OnSysKey},
        {WM_SYSKEYUP, &CWindow::OnSysKey},
        {WM_SYSCHAR, &CWindow::OnSysKey},
        {WM_SYSDEADCHAR, &CWindow::OnSysKey},
        {WM_SETFOCUS, &CWindow::OnSetFocus},
        {WM_KILLFOCUS, &CWindow::OnKillFocus},
        {WM_CHANGEUISTATE, &CWindow::OnChangeUIState},
        {WM_UPDATEUISTATE, &CWindow::OnUpdateUIState},
        {WM_CLOSE, &CWindow::OnCloseRequest},
        {WM_SHOWWINDOW, &CWindow::OnShowWindow},
        {WM_ENABLE, &CWindow::OnEnable},
        {WM_ACTIVATE, &CWindow::OnActivate},
        {WM_ACTIVATEAPP, &CWindow::OnActivateApp},
        {WM_NCACTIVATE, &CWindow::OnNcActivate},
        {WM_MOUSEACTIVATE, &CWindow::OnMouseActivate},
        {WM_MDIACTIVATE, &CWindow::OnMDIActivate},
        {WM_MOVE, &CWindow::OnMove},
        {WM_MOVING, &CWindow::OnMoving},
        {WM_SIZE, &CWindow::OnSize},
        {WM_SIZING, &CWindow::OnSizing},
        {WM_ENTERSIZEMOVE, &CWindow::OnEnterSizeMove},
        {WM_EXITSIZEMOVE, &CWindow::OnExitSizeMove},
        {WM_WINDOWPOSCHANGED, &CWindow::OnWindowPosChanged},
        {WM_GETMINMAXINFO, &CWindow::OnGetMinMaxInfo},
        {WM_DPICHANGED, &CWindow::OnDpiChanged},
        {WM_SETTINGCHANGE, &CWindow::OnSettingChange},
        {WM_DISPLAYCHANGE, &CWindow::OnSettingChange},
        {WM_THEMECHANGED, &CWindow::OnThemeChanged},
        {WM_COMMAND, &CWindow::OnCommand},
        {WM_NOTIFY, &CWindow::OnNotify},
        {WM_NOTIFYFORMAT, &CWindow::OnNotifyFormat},
        {WM_HSCROLL, &CWindow::OnScroll},
        {WM_VSCROLL, &CWindow::OnScroll},
        {WM_CTLCOLOREDIT, &CWindow::OnControlColor},
        {WM_CTLCOLORBTN, &CWindow::OnControlColor},
        {WM_CTLCOLORSTATIC, &CWindow::OnControlColor},
        {WM_MEASUREITEM, &CWindow::OnMeasureItem},
        {WM_DRAWITEM, &CWindow::OnDrawItem},
        {WM_INITMENU, &CWindow::OnInitMenu},
        {WM_INITMENUPOPUP, &CWindow::OnInitMenuPopup},
        {WM_MENUSELECT, &CWindow::OnMenuSelect},
        {WM_DROPFILES, &CWindow::OnDropFiles},
    };
    const Entry* entry = std::ranges::find(kHandlers, message, &Entry::message);
    return entry != std::end(kHandlers) ? entry->handler : &CWindow::OnDefault;
}

LRESULT CWindow::HandleWindowMessage(const NativeMessage& message) {
    pen_.FilterPenMessage(message);
    return (this->*FindHandler(message.id))(message);
}

LRESULT CWindow::DefaultWindowProc(const NativeMessage& message) {
    if (HasState(WindowState::kMDIFrame) && mdiClient_ != nullptr) {
        return ::DefFrameProcW(handle_, mdiClient_, message.id, message.wParam, message.lParam);
    }
    if (HasState(WindowState::kMDIChild)) {
        return ::DefMDIChildProcW(handle_, message.id, message.wParam, message.lParam);
    }
    return ::DefWindowProcW(handle_, message.id, message.wParam, message.lParam);
}

void CWindow::ResumeApplication() {
    applicationDeactivated = false;
    GetProcess()->Resume();
    RepaintIfThemeChanged();
}

void CWindow::RepaintIfThemeChanged() {
    if (std::exchange(themeChanged, false)) {
        ResetDrawTools();
        // Whatever has been painted since the change still used the former theme.
        AnyThreadWindow([](CWindow& window) {
            window.Invalidate();
            return false;
        });
        RepaintAllWindows();
    }
}

LRESULT CWindow::OnActivate(const NativeMessage& message) {
    if (LOWORD(message.wParam) == WA_INACTIVE) {
        BroadcastActivation(message);
        return DefaultWindowProc(message);
    }
    const LRESULT result = DefaultWindowProc(message);
    BroadcastActivation(message);
    if (applicationDeactivated) {
        ResumeApplication();
    }
    return result;
}

LRESULT CWindow::OnNcActivate(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    if (message.wParam != FALSE && applicationDeactivated) {
        ResumeApplication();
    }
    return result;
}

LRESULT CWindow::OnActivateApp(const NativeMessage& message) {
    applicationDeactivated = message.wParam == FALSE;
    if (applicationDeactivated) {
        // The default procedure comes first, since this window may be one of the popups.
        const LRESULT result = DefaultWindowProc(message);
        CPopup::CloseAllPopups(Repaint::kNow);
        GetProcess()->Suspend();
        return result;
    }
    const LRESULT result = DefaultWindowProc(message);
    ResumeApplication();
    return result;
}

LRESULT CWindow::OnCloseRequest(const NativeMessage&) {
    SendCloseBox();
    return 0;
}

LRESULT CWindow::OnUpdateUIState(const NativeMessage& message) {
    const LRESULT result = DefaultWindowProc(message);
    RefreshVisible(false);
    return result;
}

LRESULT CWindow::OnSettingChange(const NativeMessage& message) {
    GetDesktop()->UpdateMonitors();
    Invalidate();
    return DefaultWindowProc(message);
}

LRESULT CWindow::OnThemeChanged(const NativeMessage& message) {
    themeChanged = true;
    Invalidate();
    return DefaultWindowProc(message);
}

LRESULT CWindow::OnInitMenu(const NativeMessage&) {
    RefreshMenuBar();
    return 0;
}

LRESULT CWindow::OnCommand(const NativeMessage& message) {
    bool handled = false;
    if (const auto control = reinterpret_cast<HWND>(message.lParam)) {
        handled = ForwardControlNotification(control, HIWORD(message.wParam));
    } else if (menuBar_ != nullptr) {
        handled = menuBar_->ChooseItem(LOWORD(message.wParam), GetProcess()->GetCurrentModifiers(), GetTickSeconds());
    }
    return handled ? 0 : DefaultWindowProc(message);
}

LRESULT CWindow::OnScroll(const NativeMessage& message) {
    NativeControl* bar = FindSendingControl(message);
    const bool handled = bar != nullptr && bar->HandleScrollCode(LOWORD(message.wParam), HIWORD(message.wParam));
    return handled ? 0 : DefaultWindowProc(message);
}

LRESULT CWindow::OnControlColor(const NativeMessage& message) {
    NativeControl* control = FindSendingControl(message);
    const HBRUSH brush = control != nullptr ? control->HandleCtlColor(reinterpret_cast<HDC>(message.wParam)) : nullptr;
    return brush != nullptr ? reinterpret_cast<LRESULT>(brush) : OnDefault(message);
}

LRESULT CWindow::OnNotify(const NativeMessage& message) {
    auto* notification = reinterpret_cast<NMHDR*>(message.lParam);
    if (notification != nullptr && notification->code == TTN_GETDISPINFOW) {
        CTip::GetDisplayText(*notification);
        return 0;
    }
    return OnDefault(message);
}

LRESULT CWindow::OnNotifyFormat(const NativeMessage& message) {
    return message.lParam == NF_QUERY ? NFR_UNICODE : OnDefault(message);
}

LRESULT CWindow::OnMeasureItem(const NativeMessage& message) {
    auto& request = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
    if (request.CtlType != ODT_MENU) {
        return DefaultWindowProc(message);
    }
    auto* item = reinterpret_cast<OwnerDrawnMenuItem*>(request.itemData);
    if (item == nullptr) {
        return FALSE;
    }
    CIntPoint size(kUsualMenuItemWidth, ::GetSystemMetrics(SM_CYMENU));
    CDesktopPort port;
    item->MeasureItem(port, size);
    request.itemWidth = static_cast<UINT>(size.x);
    request.itemHeight = static_cast<UINT>(size.y);
    return TRUE;
}

LRESULT CWindow::OnDrawItem(const NativeMessage& message) {
    const auto& request = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (request.CtlType != ODT_MENU) {
        NativeControl* control = FindNativeControl(request.hwndItem);
        return control != nullptr ? control->DrawItem(request) : DefaultWindowProc(message);
    }
    auto* item = reinterpret_cast<OwnerDrawnMenuItem*>(request.itemData);
    if (item == nullptr) {
        return FALSE;
    }
    CWrapperPort port(request.hDC);
    item->DrawItem(port, FromRECT(request.rcItem));
    return TRUE;
}

}  // namespace Welkin
