// Notes the windows to which the window manager has offered the focus. It focuses a new top-level window once more a
// moment after it shows, which takes the activation from any window opened meanwhile; wait for that offer first.
// Wine passes the offer on as WM_MOUSEACTIVATE. One instance at a time, on the user-interface thread.
#pragma once

#include <set>

#include "welkin/runtime/base/Win32.h"

namespace Testing {

class FocusOffers {
public:
    FocusOffers() : hook_(::SetWindowsHookExW(WH_CALLWNDPROC, Note, nullptr, ::GetCurrentThreadId())) {}
    ~FocusOffers() {
        ::UnhookWindowsHookEx(hook_);
        offered_.clear();
    }
    FocusOffers(const FocusOffers&) = delete;
    FocusOffers& operator=(const FocusOffers&) = delete;

    [[nodiscard]] bool WasOfferedTo(HWND window) const { return offered_.contains(window); }

private:
    static LRESULT CALLBACK Note(int code, WPARAM wParam, LPARAM lParam) {
        if (const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam); sent->message == WM_MOUSEACTIVATE) {
            offered_.insert(sent->hwnd);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::set<HWND> offered_;
    HHOOK hook_;
};

}  // namespace Testing
