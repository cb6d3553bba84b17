#include "welkin/controls/native/CNativePane.h"

#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/views/windows/CWindow.h"
#include "welkin/views/windows/NativeWindows.h"

namespace Welkin {

namespace {

constexpr CDoublePoint kParkingPlace{4096.0, 4096.0};

}  // namespace

CNativePane::CNativePane(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CPane(parent, context, setup) {}

CNativePane::CNativePane(CView* parent, const ViewSetup& setup) : CPane(parent, setup) {}

void CNativePane::Dispose() {
    DestroyNativeWindow();
    CPane::Dispose();
}

HWND CNativePane::GetNativeWindow() const {
    return handle_ ? handle_.Get() : CPane::GetNativeWindow();
}

void CNativePane::CreateChildWindow(const NativeWindowSetup& setup, EWindowObjectKind kind) {
    const CIntRect pixels = FromRECT(ToNativePixels(LocalToPortRect(setup.rect)));
    const auto controlId = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(GetKindCode(kind)));
    // Our manifest selects the control classes that do all their painting in WM_PAINT.
    const ScopedActivationContext manifest;
    handle_.Reset(ThrowIfNullHandle(::CreateWindowExW(setup.extendedStyle, setup.className, nullptr,
                                                      WS_CHILD | WS_CLIPSIBLINGS | setup.style, pixels.left, pixels.top,
                                                      pixels.Width(), pixels.Height(), GetContext()->GetHWND(),
                                                      controlId, GetApplicationInstance(), nullptr)));
}

void CNativePane::InstallWindowProc(WNDPROC procedure) {
    SetNativeControl(handle_.Get(), this);
    nativeProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(handle_.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    if (CWindow* window = GetWindow()) {
        window->AddSystemControl(this);
    }
}

void CNativePane::DestroyNativeWindow() {
    // Given up first: destroying it moves the focus, and nobody may hand the focus back to it.
    const UniqueWindow doomed = std::move(handle_);
    if (!doomed || nativeProc_ == nullptr) {
        return;
    }
    if (CWindow* window = GetWindow()) {
        window->RemoveSystemControl(this);
    }
    SetNativeControl(doomed.Get(), nullptr);
    ::SetWindowLongPtrW(doomed.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProc_));
}

void CNativePane::SyncNativeState() const {
    ShowNativeWindow(IsVisible());
    EnableNativeWindow(IsActive() && IsEnabled());
}

void CNativePane::ShowNativeWindow(bool show) const {
    if (handle_) {
        ::ShowWindow(handle_.Get(), show ? SW_SHOW : SW_HIDE);
    }
}

void CNativePane::EnableNativeWindow(bool enable) const {
    if (handle_) {
        ::EnableWindow(handle_.Get(), enable);
    }
}

RECT CNativePane::ToNativePixels(const CDoubleRect& rect) const {
    return ToRECT(ToNativeEdges(ScaleRectRounded(rect, GetScaleFactor())));
}

void CNativePane::MoveNativeWindow(const CDoubleRect& rect, bool repaint) const {
    const CView* parent = GetParent();
    const bool inSight = parent != nullptr && ParentToLocalRect(parent->GetBounds()).Intersects(rect);
    const CDoublePoint corner = inSight ? LocalToPortRect(rect).TopLeft() : kParkingPlace;
    const CDoublePoint size(std::max(rect.Width(), 0.0), std::max(rect.Height(), 0.0));
    const CIntRect pixels = FromRECT(ToNativePixels(CDoubleRect::FromOriginAndSize(corner, size)));
    ::MoveWindow(handle_.Get(), pixels.left, pixels.top, pixels.Width(), pixels.Height(), repaint);
}

void CNativePane::SetNativeClip(const RECT& pixels) const {
    RECT present{};
    if (::GetWindowRgnBox(handle_.Get(), &present) != ERROR && ::EqualRect(&present, &pixels)) {
        return;
    }
    UniqueRegion region(::CreateRectRgnIndirect(&pixels));
    if (::SetWindowRgn(handle_.Get(), region.Get(), TRUE) != 0) {
        region.Release();
    }
}

LRESULT CNativePane::SendNativeMessage(UINT id, WPARAM wParam, LPARAM lParam) const {
    return handle_ ? ::SendMessageW(handle_.Get(), id, wParam, lParam) : 0;
}

LRESULT CNativePane::HandleNativeMessage(const NativeMessage& message) {
    switch (message.id) {
        case WM_SETFOCUS: return HandleSetFocus(message);
        case WM_KILLFOCUS: return HandleKillFocus(message);
        case WM_PAINT: return HandlePaint(message);
        case WM_CANCELMODE: return HandleCancelMode(message);
        case WM_SETCURSOR: return HandleSetCursor(message);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_DEADCHAR: return HandleKeyMessage(message);
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_SYSDEADCHAR: return HandleSysKeyMessage(message);
        case WM_LBUTTONDOWN: return HandleLeftButtonDown(message);
        case WM_LBUTTONUP: return HandleLeftButtonUp(message);
        case WM_LBUTTONDBLCLK: return HandleLeftDoubleClick(message);
        case WM_RBUTTONDOWN: return HandleRightButtonDown(message);
        case WM_RBUTTONUP: return HandleRightButtonUp(message);
        case WM_RBUTTONDBLCLK: return HandleRightDoubleClick(message);
        case WM_DPICHANGED: return 0;
        case WM_NCDESTROY:
            // The parent window goes before the pane does, and the handle may then be given to another window.
            return ::CallWindowProcW(nativeProc_, handle_.Release(), message.id, message.wParam, message.lParam);
        default: return HandleOtherMessage(message);
    }
}

LRESULT CNativePane::CallNativeProc(const NativeMessage& message) {
    return handle_ ? ::CallWindowProcW(nativeProc_, handle_.Get(), message.id, message.wParam, message.lParam) : 0;
}

bool CNativePane::MayTakeMouse() const {
    return IsCurrentTarget() || CanCurrentTargetResign(GetSuppressSurrenders());
}

void CNativePane::ResetKeyRepeat() {
    CWindow::ResetKeyRepeat();
}

LRESULT CNativePane::PassKeyToNative(const NativeMessage& message) {
    const LRESULT result = CallNativeProc(message);
    ResetKeyRepeat();
    return result;
}

LRESULT CNativePane::HandleKeyMessage(const NativeMessage& message) {
    if (CWindow* window = GetWindow()) {
        window->HandleNativeKey(message, KeySource::kNativeControl);
    }
    return 0;
}

LRESULT CNativePane::HandleSysKeyMessage(const NativeMessage& message) {
    if (CWindow* window = GetWindow()) {
        if (message.id == WM_SYSKEYDOWN) {
            window->SetKeyboardCues(true);
        }
        if (window->HandleNativeKey(message, KeySource::kWindow)) {
            return 0;
        }
    }
    return CallNativeProc(message);
}

LRESULT CNativePane::HandleSetFocus(const NativeMessage& message) {
    const LRESULT result = CallNativeProc(message);
    if (::GetFocus() == handle_.Get() && !IsCurrentTarget()) {
        TakeTarget();
    }
    if (CWindow* window = GetWindow()) {
        window->SetFocusCues(true);
    }
    return result;
}

void CNativePane::DidHide() {
    ShowNativeWindow(false);
    CPane::DidHide();
}

void CNativePane::DidEnable() {
    CPane::DidEnable();
    EnableNativeWindow(IsActive());
}

void CNativePane::DidDisable() {
    EnableNativeWindow(false);
    CPane::DidDisable();
}

void CNativePane::DidActivate() {
    CPane::DidActivate();
    EnableNativeWindow(IsEnabled());
}

void CNativePane::DidDeactivate() {
    EnableNativeWindow(false);
    CPane::DidDeactivate();
}

bool CNativePane::InvalidateIfNativeControl() {
    if (IsVisible()) {
        Invalidate();
    }
    return IsVisible();
}

}  // namespace Welkin
