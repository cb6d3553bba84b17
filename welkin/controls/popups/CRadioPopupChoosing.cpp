// How the user chooses in a radio popup: the native list's notifications, and the keys that it gets.
#include "welkin/controls/popups/CRadioPopup.h"

#include <algorithm>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/CKeyboardMessage.h"

namespace Welkin {

namespace {

CDoubleRect GetScreenPixels(HWND window) {
    RECT pixels{};
    ::GetWindowRect(window, &pixels);
    return CDoubleRect(FromRECT(pixels));
}

}  // namespace

bool CRadioPopup::HandleNotification(std::uint16_t code) {
    switch (code) {
        case CBN_SETFOCUS: TakeTarget(); break;
        case CBN_DROPDOWN: choice_ = {.valueWhenDropped = GetValue()}; break;
        case CBN_SELCHANGE: SelectionMoved(); break;
        case CBN_SELENDOK: SelectionConfirmed(); break;
        case CBN_SELENDCANCEL: SelectionCancelled(); break;
        case CBN_CLOSEUP: ListClosed(); break;
        default: break;
    }
    return false;
}

bool CRadioPopup::IsRefused(std::uint32_t number) const {
    return GetItem(number) != nullptr && !IsItemSelectable(number);
}

// Goes on from `number` in the direction that led there, and back to `from` when nothing selectable lies beyond.
std::uint32_t CRadioPopup::SkipToSelectable(std::uint32_t number, std::uint32_t from) const {
    const bool forward = from < number;
    while (IsRefused(number)) {
        number = forward ? number + 1 : number - 1;
    }
    return GetItem(number) != nullptr ? number : from;
}

void CRadioPopup::SelectionMoved() {
    if (!IsDropped()) {
        return;
    }
    std::uint32_t number = GetNativeSelection();
    if (IsRefused(number)) {
        number = SkipToSelectable(number, choice_.anchor != 0 ? choice_.anchor : GetValue());
        SetNativeSelection(number, true);
    }
    choice_.anchor = number;
}

void CRadioPopup::SelectionConfirmed() {
    std::uint32_t number = GetNativeSelection();
    if (IsRefused(number)) {
        number = IsDropped() ? GetValue() : SkipToSelectable(number, GetValue());
        SetNativeSelection(number, true);
    }
    Choose(number);
    choice_.cancelled = false;
    choice_.anchor = 0;
}

void CRadioPopup::SelectionCancelled() {
    if (GetNativeSelection() != GetValue()) {
        SyncNativeSelection(true);
    }
    choice_.cancelled = true;
    choice_.anchor = 0;
}

void CRadioPopup::ListClosed() {
    if (const Choice choice = std::exchange(choice_, {}); choice.cancelled) {
        SetNativeSelection(choice.valueWhenDropped, true);
        Choose(choice.valueWhenDropped);
    }
    RefreshOwn(false);
}

void CRadioPopup::Choose(std::uint32_t number) {
    const std::uint32_t old = GetValue();
    SetValue(number);
    RefreshOwn(false);
    if (number != old || (radioOptions_ & kRadio_ReportAll) != 0) {
        NotifyValueChanged({.start = old, .previous = old, .value = number});
    }
}

void CRadioPopup::NotifyValueChanged(const ChoiceChange& change) {
    if (change.value != change.previous || (radioOptions_ & kRadio_ReportAll) != 0) {
        ReportChoice(*this, change);
    }
}

// The Return or Escape that closed the list must not go on to press one of the window's buttons.
bool CRadioPopup::IsWindowKey(const CKeyboardMessage& message) const {
    if (message.GetModifiers().HasCommand()) {
        return true;
    }
    const CKeyCode& key = message.GetKeyCode();
    return message.IsKeyChar() && !IsDropped() && !droppedAtKeyDown_ &&
           (key.IsPrintable() || key.character == '\t' || key.IsEnter() || key.IsEscape());
}

LRESULT CRadioPopup::HandleKeyMessage(const NativeMessage& message) {
    const bool forWindow = IsWindowKey(CKeyboardMessage(message.id, message.wParam, message.lParam));
    droppedAtKeyDown_ = message.id == WM_KEYDOWN && IsDropped();
    return forWindow ? CSystemControl::HandleKeyMessage(message) : PassKeyToNative(message);
}

LRESULT CRadioPopup::HandleNativeMessage(const NativeMessage& message) {
    // The first that is heard of the list after the system has placed it.
    if (message.id == WM_CTLCOLORLISTBOX) {
        KeepListOnMonitor(reinterpret_cast<HWND>(message.lParam));
    }
    // Not every system's list drops for the second of two quick presses.
    if (message.id == WM_LBUTTONDBLCLK) {
        return HandleLeftButtonDown({WM_LBUTTONDOWN, message.wParam, message.lParam});
    }
    return CSystemControl::HandleNativeMessage(message);
}

void CRadioPopup::KeepListOnMonitor(HWND list) const {
    const CDoubleRect limit = GetDesktop()->GetMonitorForRect(GetScreenPixels(GetNativeHandle())).GetBounds();
    const CDoubleRect rect = GetScreenPixels(list);
    const double left = std::max(std::min(rect.left, limit.right - rect.Width()), limit.left);
    if (left != rect.left) {
        ::SetWindowPos(list, HWND_TOP, static_cast<int>(left), static_cast<int>(rect.top), 0, 0,
                       SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace Welkin
