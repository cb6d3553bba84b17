#include "standin/WindowWatcher.h"

#include <algorithm>

#include "standin/PictureLimits.h"
#include "standin/Text.h"

namespace StandIn {
namespace {

constexpr UINT kMillisecondsBetweenLooks = 20;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr uint32_t kOldestVersionThatRunsTheFilter = 13 << 16 | 1 << 8;

WindowWatcher* current = nullptr;

BOOL CALLBACK CollectVisible(HWND window, LPARAM list) {
    if (::IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

bool HasStyle(HWND window, LONG style) {
    return (::GetWindowLongW(window, GWL_STYLE) & style) == style;
}

std::wstring TextOf(HWND window) {
    std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// A system message box is searched by identifier, because its buttons speak the system's language.
HWND FindButton(HWND alert, int id, std::wstring_view label) {
    if (::GetDlgItem(alert, kMessageBoxTextId)) {
        HWND button = ::GetDlgItem(alert, id);
        return ::IsWindowVisible(button) ? button : nullptr;
    }
    std::vector<HWND> children;
    ::EnumChildWindows(alert, CollectVisible, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        std::wstring text = TextOf(child);
        std::erase(text, L'&');
        if (text == label) {
            return child;
        }
    }
    return nullptr;
}

void Answer(HWND alert, bool yes) {
    for (HWND button : {yes ? FindButton(alert, IDYES, L"Yes") : FindButton(alert, IDNO, L"No"),
                        FindButton(alert, IDCANCEL, L"Cancel"), FindButton(alert, IDOK, L"OK")}) {
        if (button) {
            ::PostMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
            return;
        }
    }
    ::PostMessageW(alert, WM_CLOSE, 0, 0);
}

}  // namespace

WindowWatcher::WindowWatcher(const Services& services, const Document& document, HWND mainWindow, Person person)
    : services_(services),
      options_(services.options),
      document_(document),
      mainWindow_(mainWindow),
      person_(person),
      timer_(::SetTimer(nullptr, 0, kMillisecondsBetweenLooks, OnTimer)),
      hook_(::SetWindowsHookExW(WH_CBT, OnWindowEvent, nullptr, ::GetCurrentThreadId())) {
    current = this;
}

WindowWatcher::~WindowWatcher() {
    ::UnhookWindowsHookEx(hook_);
    ::KillTimer(nullptr, timer_);
    current = nullptr;
}

void CALLBACK WindowWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) noexcept {
    if (current) {
        current->Look();
    }
}

LRESULT CALLBACK WindowWatcher::OnWindowEvent(int event, WPARAM window, LPARAM details) {
    if (event == HCBT_ACTIVATE && !current->dialog_ && current->IsDialog(reinterpret_cast<HWND>(window))) {
        current->dialog_ = reinterpret_cast<HWND>(window);
    }
    // A posted tick is served ahead of any answer to the new window.
    if (event == HCBT_CREATEWND && !HasStyle(reinterpret_cast<HWND>(window), WS_CHILD)) {
        ::PostMessageW(nullptr, WM_TIMER, current->timer_, reinterpret_cast<LPARAM>(&OnTimer));
    }
    return ::CallNextHookEx(nullptr, event, window, details);
}

// Of a filter's windows only its dialog can be resized.
bool WindowWatcher::IsDialog(HWND window) const {
    return person_ == Person::Present && window != mainWindow_ && HasStyle(window, WS_CAPTION | WS_THICKFRAME);
}

void WindowWatcher::Look() {
    if (dialog_ && ::IsWindowVisible(dialog_)) {
        return;
    }
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectVisible, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (window == mainWindow_ || !HasStyle(window, WS_CAPTION)) {
            continue;
        }
        if (IsDialog(window)) {
            dialog_ = window;
            return;
        }
        if (noted_.insert(window).second) {
            NoteAlert(window);
        }
    }
}

void WindowWatcher::NoteAlert(HWND alert) {
    alertFollowedDialog_ = DialogRan();
    alerts_.push_back(WordingOf(alert));
    if (options_.onAlert) {
        options_.onAlert(alerts_.back());
    }
    if (person_ == Person::Absent) {
        Answer(alert, options_.answersYes);
    }
}

// The filter draws the text of its own alerts, so the host must tell from their buttons and the picture what they say.
std::string WindowWatcher::WordingOf(HWND alert) const {
    if (HWND label = ::GetDlgItem(alert, kMessageBoxTextId)) {
        std::wstring text = TextOf(label);
        std::erase(text, L'\r');
        std::ranges::replace(text, L'\n', L' ');
        text.erase(std::unique(text.begin(), text.end(), [](wchar_t a, wchar_t b) { return a == L' ' && b == L' '; }),
                   text.end());
        return ToUtf8(text);
    }
    if (FindButton(alert, IDNO, L"No")) {
        return "The descriptor was recorded on a picture of another size.";
    }
    // The filter looks at the host's version before the picture's size.
    if (services_.versionTold && static_cast<uint32_t>(*services_.versionTold) < kOldestVersionThatRunsTheFilter) {
        return "The filter does not run in this version of the host.";
    }
    if (std::min(document_.width, document_.height) < kSmallestSide) {
        return TooSmallLine();
    }
    return "The filter showed a message that the host cannot read.";
}

}  // namespace StandIn
