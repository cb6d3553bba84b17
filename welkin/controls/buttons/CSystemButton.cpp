/*
 * Joins a native BUTTON window to the framework's targets, commands and painting. Clicks from the
 * system arrive as notifications, those from shortcut keys or code through Click, and both end in
 * the virtual Clicked with the current modifiers and message time. Painting, whether asked for by
 * WM_PAINT or by an owner-draw request, ends in the subclass's DrawFace, which can read the
 * enabled, pressed and focused state back from the native window. Messages that would let the
 * native procedure paint a face of its own are intercepted.
 */
#include "welkin/controls/buttons/CSystemButton.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/panes/SpaceKeyGuard.h"
#include "welkin/views/windows/CWindow.h"

namespace Welkin {

CSystemButton::CSystemButton(CView* parent, UlxGeneratorContext& context, const CFontState& font, EButtonKind kind,
                             const CDoubleRect& margins)
    : CSystemControl(parent, context, AsTabStop(ReadViewSetup(parent, context)), font, margins), CButtonControl(kind) {}

CSystemButton::CSystemButton(CView* parent, const ViewSetup& setup, const CFontState& font, EButtonKind kind,
                             const CDoubleRect& margins)
    : CSystemControl(parent, AsTabStop(setup), font, margins), CButtonControl(kind) {}

void CSystemButton::CreateButtonWindow(const CUtf8String& label) {
    if (GetContext() == nullptr) {
        return;
    }
    // BS_OWNERDRAW leaves the face to DrawItem, and BS_NOTIFY is what makes the system send
    // BN_SETFOCUS, which HandleNotification relies on. The owner-draw type takes the place of the
    // native check and radio types, so a subclass with an on state must keep it itself.
    CreateControlWindow(
        {.className = L"BUTTON", .style = BS_NOTIFY | BS_MULTILINE | BS_OWNERDRAW, .rect = GetNativeRect()});
    CSystemButton::SetText(label);
    SyncNativeState();
}

void CSystemButton::SetText(const CUtf8String& text) {
    const CUtf8String label = Localized(text);
    // The mnemonic is taken from the localized label, so the shortcut key matches the letter the
    // user sees underlined and not one from the untranslated text.
    SetShortcutKey(label.GetMnemonic());
    CSystemControl::SetText(label);
}

CView* CSystemButton::FindFirstTabTarget() {
    return IsRadioButton() && !IsOn() ? nullptr : CSystemControl::FindFirstTabTarget();
}

bool CSystemButton::Click() {
    if (!IsVisible() || !IsActive() || !IsEnabled()) {
        return false;
    }
    // The target moves before the click runs. If it cannot be taken, the click is dropped and the
    // caller gets false. A button that is not ready skips this step and is clicked without
    // becoming the target.
    if (IsReady() && !IsCurrentTarget() && !TakeTarget(GetSuppressSurrenders())) {
        return false;
    }
    ClickNow();
    return true;
}

void CSystemButton::ClickNow() {
    Clicked(GetProcess()->GetCurrentModifiers(), GetProcess()->GetCurrentMessageTime());
}

bool CSystemButton::HandleNotification(std::uint16_t code) {
    if (code == BN_CLICKED) {
        ClickNow();
        return true;
    }
    // The native window can gain the focus on its own, as by a mouse press, and the framework's
    // target then follows it. The check avoids taking the target again when this button already
    // has it.
    if (code == BN_SETFOCUS && !IsCurrentTarget()) {
        TakeTarget();
    }
    return false;
}

LRESULT CSystemButton::HandleLeftDoubleClick(const NativeMessage& message) {
    // An owner-drawn button answers a double click with BN_DOUBLECLICKED instead of a second
    // press. Resending it as a plain button-down makes two quick clicks count as two BN_CLICKED.
    return SendNativeMessage(WM_LBUTTONDOWN, message.wParam, message.lParam);
}

LRESULT CSystemButton::HandleKeyMessage(const NativeMessage& message) {
    const CKeyCode key = CKeyCode::FromKeyMessage(message.id, message.wParam, message.lParam);
    // The native button turns the space bar into its pressed look and a BN_CLICKED, which returns
    // through HandleNotification. While the space key is suspended it takes the ordinary key path
    // below.
    if (key.virtualKey == VK_SPACE && !IsButtonSpaceKeySuspended()) {
        return PassKeyToNative(message);
    }
    // The window has had this Return as a key-down, and would press the default button once more.
    if (message.id == WM_CHAR && key.IsEnter()) {
        return 0;
    }
    return CSystemControl::HandleKeyMessage(message);
}

WidgetState CSystemButton::GetNativeState() const {
    // BM_GETSTATE returns several flags at once, so the pushed bit is masked out: pushed with
    // focus is 0x0C, and 0x0C & 0x04 is nonzero, while focus alone, 0x08, gives 0.
    return {.enabled = ::IsWindowEnabled(GetNativeHandle()) != FALSE,
            .pressed = (SendNativeMessage(BM_GETSTATE) & BST_PUSHED) != 0,
            .focused = ::GetFocus() == GetNativeHandle()};
}

TextOptions CSystemButton::GetLabelOptions() const {
    return kText_Mnemonic | GetCueOptions(*this);
}

LRESULT CSystemButton::HandlePaint(const NativeMessage&) {
    PaintFaceOnPaint([this](CSystemPort& port, const CDoubleRect& face) { DrawFace(port, face); });
    return 0;
}

LRESULT CSystemButton::DrawItem(const DRAWITEMSTRUCT& item) {
    PaintFace(item.hDC, [this](CSystemPort& port, const CDoubleRect& face) { DrawFace(port, face); });
    return TRUE;
}

LRESULT CSystemButton::HandleOtherMessage(const NativeMessage& message) {
    switch (message.id) {
        // Claims the background is already erased, so the system does not fill it before the face
        // is painted, which would flicker.
        case WM_ERASEBKGND: return TRUE;
        // For these the native procedure would paint its own face, and not through WM_PAINT.
        case WM_ENABLE:
        case WM_UPDATEUISTATE: ::InvalidateRect(GetNativeHandle(), nullptr, FALSE); return 0;
        // Goes straight to the default window procedure, which stores the text without the native
        // button redrawing itself.
        case WM_SETTEXT: return ::DefWindowProcW(GetNativeHandle(), message.id, message.wParam, message.lParam);
        default: return CSystemControl::HandleOtherMessage(message);
    }
}

}  // namespace Welkin
