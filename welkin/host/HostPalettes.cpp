#include "welkin/host/HostPalettes.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "welkin/runtime/process/CReporter.h"

namespace Welkin {
namespace {

constexpr std::wstring_view kPaletteClass = L"KVFLOATC";
constexpr std::wstring_view kBarClass = L"QORVABARWCLASS";

bool IsOfClass(HWND window, std::wstring_view upperCaseName) {
    wchar_t name[256]{};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return ::CharUpperW(name) == upperCaseName;
}

bool IsPalette(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId() && IsOfClass(window, kPaletteClass);
}

bool IsBar(HWND window) {
    return IsOfClass(window, kBarClass);
}

template <bool (*matches)(HWND)>
BOOL CALLBACK HideIfVisible(HWND window, LPARAM hiddenWindows) {
    if (matches(window) && ::IsWindowVisible(window)) {
        CatchAndReport([&] {
            reinterpret_cast<std::vector<HWND>*>(hiddenWindows)->push_back(window);
            ::ShowWindow(window, SW_HIDE);
        });
    }
    return TRUE;
}

}  // namespace

void HostPalettes::Hide(HWND mainWindow) {
    const auto hiddenWindows = reinterpret_cast<LPARAM>(&hidden_);
    ::EnumWindows(HideIfVisible<IsPalette>, hiddenWindows);
    if (mainWindow) {
        ::EnumChildWindows(mainWindow, HideIfVisible<IsBar>, hiddenWindows);
    }
}

void HostPalettes::Restore() {
    for (const HWND window : std::exchange(hidden_, {})) {
        // The host may have destroyed it meanwhile.
        if ((IsPalette(window) || IsBar(window)) && !::IsWindowVisible(window)) {
            ::ShowWindow(window, SW_SHOW);
        }
    }
}

}  // namespace Welkin
