#include "welkin/views/interaction/CTip.h"

#include <string>
#include <utility>

#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/runtime/base/ActivationContext.h"
#include "welkin/runtime/base/CService.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/Environment.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Language.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/core/CContext.h"
#include "welkin/views/windows/NativeWindows.h"

#include <commctrl.h>

namespace Welkin {

namespace {

constexpr LPARAM kMaximumTipWidth = 300;
constexpr double kTipFontSize = 10.0;
constexpr double kLargestUnscaledFontScale = 1.01;
constexpr double kShortestDisplayTime = 0.5;
// For this many seconds after a tip has given way, the next one needs no delay.
constexpr double kFollowOnTime = 1.0;

CTip* activeTip = nullptr;
CTip* helpTextTip = nullptr;
bool tipsEnabled = true;
std::optional<double> recentHidingTime;

HFONT GetTipFont(double scale) {
    static CServiceT<CFontState> font([] {
        return std::make_unique<CFontState>(GetDefaultUIFontName(),
                                            static_cast<int>(AdjustFontSizeForLanguage(kTipFontSize)));
    });
    return font.Get(true)->GetHFONT(scale > kLargestUnscaledFontScale ? scale : 1.0);
}

UniqueWindow CreateTooltipWindow(double scale) {
    const ScopedActivationContext commonControls;
    UniqueWindow window(GetSDKWrapper().CreateWindowEx(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                                       GetApplicationInstance(), nullptr));
    if (window) {
        ::SetWindowPos(window.Get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        ::SendMessageW(window.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(GetTipFont(scale)), FALSE);
        ::SendMessageW(window.Get(), TTM_SETMAXTIPWIDTH, 0, kMaximumTipWidth);
    }
    return window;
}

void SetTooltipTime(HWND tooltip, WPARAM which, double seconds) {
    ::SendMessageW(tooltip, TTM_SETDELAYTIME, which, static_cast<LPARAM>(seconds * 1000.0));
}

bool DismissesTips(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_LBUTTONDOWN && message <= WM_MOUSEHWHEEL);
}

}  // namespace

CTip::CTip(CView* view, CUtf8String text, const CDoubleRect& rect, ETipPlacement placement, ETipKind kind)
    : view_(view), kind_(kind), text_(std::move(text)), rect_(rect), placement_(placement) {}

CTip::~CTip() {
    if (activeTip == this) {
        DeactivateTips();
    }
    if (helpTextTip == this) {
        ClearHelpText();
    }
}

void CTip::Show(bool withoutDelay) {
    recentHidingTime.reset();
    window_.Reset();
    const CContext* context = view_ != nullptr ? view_->GetContext() : nullptr;
    const HWND parent = context != nullptr ? context->GetHWND() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const CDoubleRect rect = view_->LocalToPortRect(rect_.IsEmpty() ? view_->GetTipArea(*this) : rect_);
    if (rect.IsEmpty()) {
        return;
    }
    window_ = CreateTooltipWindow(GetSDKWrapper().GetScaleForWindow(parent));
    if (window_) {
        AddTool(parent, rect);
        SetTimes(withoutDelay);
    }
}

void CTip::AddTool(HWND parent, const CDoubleRect& portRect) {
    std::wstring text = Localized(text_).ToWString();
    // The later, longer form of the record is refused by older versions of the common controls.
    TOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE,
                   .uFlags = TTF_TRANSPARENT,
                   .hwnd = parent,
                   .uId = static_cast<UINT_PTR>(kind_),
                   .rect = GetSDKWrapper().ScaleRectToWindow(parent, CDoubleRect(CIntRect(portRect))),
                   .lpszText = text.empty() ? LPSTR_TEXTCALLBACKW : text.data()};
    // Over a native control the pointer's messages go to the control's own window.
    if (const HWND control = view_->GetNativeWindow(); control != nullptr && control != parent) {
        tool.uFlags |= TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
    }
    ::SendMessageW(window_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CTip::SetTimes(bool withoutDelay) {
    if (displayTime_ > kShortestDisplayTime) {
        SetTooltipTime(window_.Get(), TTDT_AUTOPOP, *displayTime_);
    }
    // A tip without a delay of its own shows at once, as does one that follows another.
    const double delay = withoutDelay ? 0.0 : std::max(initialDelay_.value_or(0.0), 0.0);
    SetTooltipTime(window_.Get(), TTDT_INITIAL, delay);
}

void CTip::Hide() {
    recentHidingTime.reset();
    if (window_) {
        ::SendMessageW(window_.Get(), TTM_POP, 0, 0);
        window_.Reset();
    }
}

void CTip::Deactivate() {
    if (IsShowing()) {
        Hide();
    } else if (activeTip == this) {
        DeactivateTips();
    }
}

void CTip::RelayMouseMessage(const MSG& message) {
    if (window_ && message.message == WM_MOUSEMOVE && BelongsToThisProcess(message.hwnd)) {
        ::SendMessageW(window_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    }
}

bool CTip::IsShowing() const {
    return window_ && ::IsWindowVisible(window_.Get());
}

CTip* CTip::GetActiveTip() {
    return activeTip;
}

void CTip::SetActiveTip(CTip* tip) {
    if (!tipsEnabled) {
        tip = nullptr;
    }
    if (tip == activeTip) {
        return;
    }
    if (activeTip != nullptr) {
        const bool wasShowing = activeTip->IsShowing();
        activeTip->Hide();
        if (wasShowing) {
            recentHidingTime = GetTickSeconds();
        }
    }
    activeTip = tip;
    if (tip != nullptr) {
        tip->Show(tip->mayShowAtOnce_ && recentHidingTime && GetTickSeconds() - *recentHidingTime <= kFollowOnTime);
    }
}

void CTip::EnableTips(bool on) {
    if (!on) {
        DeactivateTips();
    }
    tipsEnabled = on;
}

void CTip::RelayMessage(const MSG& message) {
    if (activeTip != nullptr) {
        activeTip->RelayMouseMessage(message);
    }
    if (activeTip != nullptr && DismissesTips(message.message)) {
        activeTip->Deactivate();
    }
}

void CTip::GetDisplayText(NMHDR& notification) {
    const CTip* tip = activeTip;
    if (tip == nullptr || tip->view_ == nullptr) {
        return;
    }
    CUtf8String text;
    tip->view_->GetTipText(*tip, text);
    if (text.IsEmpty() || activeTip != tip) {
        return;
    }
    // The tooltip reads it after this has returned.
    static std::wstring heldText;
    heldText = Localized(text).ToWString();
    ::SendMessageW(notification.hwndFrom, TTM_SETMAXTIPWIDTH, 0, kMaximumTipWidth);
    auto& request = reinterpret_cast<NMTTDISPINFOW&>(notification);
    request.lpszText = heldText.data();
    request.uFlags |= TTF_DI_SETITEM;
}

void CTip::ShowHelpText(CTip* tip) {
    if (std::exchange(helpTextTip, tip) == tip) {
        return;
    }
    CUtf8String text = tip != nullptr ? tip->text_ : CUtf8String();
    CView* view = tip != nullptr ? tip->view_ : nullptr;
    LocalizeString(text);
    if (text.IsEmpty() && view != nullptr) {
        view->AdjustHelpText(*tip, text);
    }
    if (CProcess* process = GetProcess()) {
        process->ShowHelpText(text, view);
    }
}

}  // namespace Welkin
